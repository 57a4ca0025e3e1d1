/*
 * Tests the crossdate tool's command-line parser. parseCrossdateArgs fills a CrossdateOptions and
 * a problem string and returns Run, Refused, OneFileTwice or Help. The first test lists accepted
 * lines and the settings they give, with the lag settings kept in options.lags. The second lists
 * refused lines with the exact message for each.
 */
#include "crossdate/crossdate_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rwm {
namespace {

TEST(CrossdateOptions, AcceptedCommandLines) {
  struct Case {
    std::vector<std::string> args;
    std::string file, master;
    int lags, segment;
    bool csv;
    // Defaults let a case leave out --min-t, --html and --indices. The expected defaults are 10
    // lags, segments of 50 years, a minimum t of 3.5 and no CSV.
    double minimumT = 3.5;
    std::string html = "", indices = "";
  };
  // Options come before or after the file, with a space or with "=". After "--" a name starting
  // with dashes is the file, "-" is accepted as a name, and a trailing point as in "20." is a
  // valid minimum t.
  const Case cases[] = {
      {{"site.rwl"}, "site.rwl", "", 10, 50, false},
      {{"--csv", "site.rwl", "--master", "tn.crn", "--lags", "3", "--segment", "40"}, "site.rwl", "tn.crn", 3, 40, true},
      {{"--lags=0", "--segment=1000", "--master=a b.crn", "site.rwl"}, "site.rwl", "a b.crn", 0, 1000, false},
      {{"--lags", "100", "--segment", "20", "--", "--odd name"}, "--odd name", "", 100, 20, false},
      {{"-"}, "-", "", 10, 50, false},
      {{"site.rwl", "--min-t", "4"}, "site.rwl", "", 10, 50, false, 4},
      {{"--min-t=2.75", "site.rwl"}, "site.rwl", "", 10, 50, false, 2.75},
      {{"--min-t", "1", "site.rwl"}, "site.rwl", "", 10, 50, false, 1},
      {{"--min-t", "20.", "site.rwl"}, "site.rwl", "", 10, 50, false, 20},
      {{"site.rwl", "--html", "site.html", "--indices=site.csv"}, "site.rwl", "", 10, 50, false, 3.5, "site.html",
       "site.csv"},
      {{"--html=r.html", "--csv", "site.rwl"}, "site.rwl", "", 10, 50, true, 3.5, "r.html", ""},
  };
  for (const Case& c : cases) {
    CrossdateOptions options;
    std::string problem;
    // ASSERT stops at the first refused case and prints the parser's reason.
    ASSERT_EQ(ParsedArgs::Run, parseCrossdateArgs(c.args, &options, &problem)) << problem;
    EXPECT_EQ(c.file, options.file);
    EXPECT_EQ(c.master, options.master);
    EXPECT_EQ(c.minimumT, options.lags.minimumT);
    EXPECT_EQ(c.lags, options.lags.lags);
    EXPECT_EQ(c.segment, options.lags.segmentLength);
    EXPECT_EQ(c.csv, options.csv);
    EXPECT_EQ(c.html, options.html);
    EXPECT_EQ(c.indices, options.indices);
  }
}

TEST(CrossdateOptions, RefusedCommandLinesSayWhy) {
  struct Case {
    std::vector<std::string> args;
    std::string problem;
  };
  // The accepted ranges read off the messages: lags 0 to 100; segment an even number of years from
  // 20 to 1000; min-t from 1 to 20 in plain decimal, with no exponent or second point. A number
  // too large for an int gets the range message too. An option at the end "needs a value", while
  // an empty value after "=" needs a file name.
  const Case cases[] = {
      {{}, "no file named"},
      {{"--csv"}, "no file named"},
      {{"a.rwl", "b.rwl"}, "one file at a time: \"a.rwl\" and \"b.rwl\""},
      {{"a.rwl", "--lag", "3"}, "unknown option \"--lag\""},
      {{"a.rwl", "--lags"}, "--lags needs a value"},
      {{"a.rwl", "--master"}, "--master needs a value"},
      {{"a.rwl", "--master="}, "--master needs a file name"},
      {{"a.rwl", "--lags", "-1"}, "--lags takes a number of years from 0 to 100, not \"-1\""},
      {{"a.rwl", "--lags", "101"}, "--lags takes a number of years from 0 to 100, not \"101\""},
      {{"a.rwl", "--lags=3x"}, "--lags takes a number of years from 0 to 100, not \"3x\""},
      {{"a.rwl", "--lags", "99999999999999999999"},
       "--lags takes a number of years from 0 to 100, not \"99999999999999999999\""},
      {{"a.rwl", "--segment", "51"}, "--segment takes an even number of years from 20 to 1000, not \"51\""},
      {{"a.rwl", "--segment", "18"}, "--segment takes an even number of years from 20 to 1000, not \"18\""},
      {{"a.rwl", "--segment", ""}, "--segment takes an even number of years from 20 to 1000, not \"\""},
      {{"a.rwl", "--min-t", "0.5"}, "--min-t takes a tBP from 1 to 20, not \"0.5\""},
      {{"a.rwl", "--min-t", "20.5"}, "--min-t takes a tBP from 1 to 20, not \"20.5\""},
      {{"a.rwl", "--min-t", "-3"}, "--min-t takes a tBP from 1 to 20, not \"-3\""},
      {{"a.rwl", "--min-t", "3.5.1"}, "--min-t takes a tBP from 1 to 20, not \"3.5.1\""},
      {{"a.rwl", "--min-t", "."}, "--min-t takes a tBP from 1 to 20, not \".\""},
      {{"a.rwl", "--min-t", "4e1"}, "--min-t takes a tBP from 1 to 20, not \"4e1\""},
      {{"a.rwl", "--min-t"}, "--min-t needs a value"},
      {{"a.rwl", "--html"}, "--html needs a value"},
      {{"a.rwl", "--indices="}, "--indices needs a file name"},
  };
  for (const Case& c : cases) {
    CrossdateOptions options;
    std::string problem;
    EXPECT_EQ(ParsedArgs::Refused, parseCrossdateArgs(c.args, &options, &problem));
    EXPECT_EQ(c.problem, problem);
  }
  // Well formed, but one file for both: refused without the usage.
  CrossdateOptions options;
  std::string problem;
  // The same name for both output files is well formed, so it gets its own result, and the caller
  // can refuse it without printing the usage.
  EXPECT_EQ(ParsedArgs::OneFileTwice,
            parseCrossdateArgs({"a.rwl", "--html", "r", "--indices", "r"}, &options, &problem));
  EXPECT_EQ("--html and --indices name the same file \"r\"", problem);
  CrossdateOptions forHelp;
  // --help after a file still gives Help rather than Run.
  EXPECT_EQ(ParsedArgs::Help, parseCrossdateArgs({"a.rwl", "--help"}, &forHelp, &problem));
}

}  // namespace
}  // namespace rwm
