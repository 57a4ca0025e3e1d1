/*
 * Drives deleteYears through a scripted terminal that answers, in turn, the count of years, the
 * first year of the range and a true/false confirmation. Each test checks the exact prompts and
 * notices. It also checks that widths, yearCount, readingCount and positions change only after
 * confirmation. In reverse mode years count down from startYear, so year y sits at index startYear
 * - y + 1. In early/late mode each deleted year takes two readings with it.
 */
#include <gtest/gtest.h>

#include "edit/edit_commands.h"
#include "edit/series_fixture.h"
#include "support/script_terminal.h"

namespace rwm {
namespace {

// Each width equals its index, so after a delete the vector shows directly which indices moved.
const std::vector<float> tenYears = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

TEST(DeleteYears, ForwardRangeScreenAndMoves) {
  auto series = plainSeries(1950, tenYears);
  ScriptTerminal terminal({"2", "1952", "t"});
  Dialogue dialogue(terminal);
  deleteYears(dialogue, *series, optionsFor(false));

  EXPECT_EQ(
      "\n"
      "              Enter number of YEARS to delete.\n"
      "               (zer[0] to quit) >> \n"
      "              Enter FIRST year of delete range >> \n"
      "              Deleting    2 Annual Measurement(s) \n"
      "              1952 -- 1953\n"
      "\n"
      "              OK?  (t)rue (f)alse     >> ",
      terminal.screen());
  EXPECT_EQ(8, series->yearCount);
  EXPECT_EQ(8, series->readingCount);
  // 1952 and 1953 are indices 3 and 4; indices 5 to 10 slide down two places and the last two
  // slots become 0.
  EXPECT_EQ((std::vector<float>{1, 2, 5, 6, 7, 8, 9, 10, 0, 0}), ringWidths(*series, 1, 10));
  EXPECT_EQ(0.0f, series->positions(8));  // the next reading is measured from 0
  // Positions are not recomputed: 28 is the old running sum at index 7, not the sum of the
  // remaining widths 1+2+5+6+7+8+9 = 38.
  EXPECT_EQ(28.0f, series->positions(7));
}

TEST(DeleteYears, ReverseRangeRemovesTheIndicesOfThoseYears) {
  struct ReverseCase {
    int first;
    std::vector<float> after;
  };
  // The range runs downward from the first year typed: with startYear 2005, first year 2001 gives
  // indices 2005-2001+1 = 5 and 6, and 1997 gives 9 and 10.
  const ReverseCase cases[] = {
      {2001, {1, 2, 3, 4, 7, 8, 9, 10, 0, 0}},  // 2001 and 2000: indices 5 and 6
      {1997, {1, 2, 3, 4, 5, 6, 7, 8, 0, 0}},   // down to the last year, 1996
  };
  for (const ReverseCase& c : cases) {
    auto series = plainSeries(2005, tenYears);
    ScriptTerminal terminal({"2", std::to_string(c.first), "t"});
    Dialogue dialogue(terminal);
    deleteYears(dialogue, *series, optionsFor(true));
    EXPECT_EQ(c.after, ringWidths(*series, 1, 10)) << c.first;
    EXPECT_EQ(8, series->yearCount) << c.first;
    // The first year stays 2005 because only later indices are removed.
    EXPECT_EQ(2005, series->startYear) << c.first;
  }
}

TEST(DeleteYears, RangesOutsideTheSeriesAreRefused) {
  struct RefusedCase {
    bool reverse;
    int startYear;
    std::string count;
    std::string first;
    std::string message;
  };
  // Forward, 3 years from 1958 would reach 1960 and 11 years cannot fit ten. Reverse, 2 years from
  // 1996 would run past the last year, and 2006 lies before the start.
  const RefusedCase cases[] = {
      {false, 1950, "3", "1958", "              You must enter a year between 1950 - 1959"},
      {false, 1950, "1", "1949", "              You must enter a year between 1950 - 1959"},
      {false, 1950, "11", "1950", "              You must enter a year between 1950 - 1959"},
      {true, 2005, "2", "1996", "              You must enter a range between 2005 - 1996"},
      {true, 2005, "1", "2006", "              You must enter a range between 2005 - 1996"},
      // A first year so large that the last one would not fit a 32-bit number.
      {false, 1950, "2147483647", "2147483647", "              You must enter a year between 1950 - 1959"},
  };
  for (const RefusedCase& c : cases) {
    auto series = plainSeries(c.startYear, tenYears);
    ScriptTerminal terminal({c.count, c.first, "anything"});
    Dialogue dialogue(terminal);
    deleteYears(dialogue, *series, optionsFor(c.reverse));
    std::vector<std::string> lines = terminal.lines();
    // A refusal ends the output with the notice, two blank lines and the pause prompt, and no
    // confirmation is asked.
    ASSERT_GE(lines.size(), 4u) << c.first;
    EXPECT_EQ(c.message, lines[lines.size() - 4]) << c.first;
    EXPECT_EQ("", lines[lines.size() - 3]);
    EXPECT_EQ("", lines[lines.size() - 2]);
    EXPECT_EQ("             Hit return to CONTINUE   ", lines.back());
    // The third reply is used up by the pause, not by a confirmation question.
    EXPECT_EQ(0u, terminal.repliesLeft()) << "the pause is read";
    EXPECT_EQ(tenYears, ringWidths(*series, 1, 10)) << c.first;
    EXPECT_EQ(10, series->yearCount);
    EXPECT_EQ(10, series->readingCount);
  }
}

TEST(DeleteYears, OneYearIsAskedForByItself) {
  auto series = plainSeries(1950, tenYears);
  // The confirmation accepts ".true." as well as "t".
  ScriptTerminal terminal({"1", "1959", ".true."});
  Dialogue dialogue(terminal);
  deleteYears(dialogue, *series, optionsFor(false));
  // With a count of 1 the single prompt "Enter year to delete" takes the place of the range
  // prompts, and the range shown is one year wide.
  EXPECT_NE(std::string::npos, terminal.screen().find("\n              Enter year to delete   >> \n"));
  EXPECT_NE(std::string::npos, terminal.screen().find("              1959 -- 1959\n"));
  EXPECT_EQ((std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}), ringWidths(*series, 1, 10));
  EXPECT_EQ(9, series->yearCount);
}

TEST(DeleteYears, NothingChangesWithoutConfirmationOrACount) {
  // Each script is exactly as long as the dialogue needs, so repliesLeft of 0 shows that nothing
  // more was asked after the refusal or the zero.
  const std::vector<std::vector<std::string>> scripts = {
      {"2", "1952", "f"},  // the "Deleting" lines are shown, then false
      {"0"},
      {"-3"},  // a negative count would move values from before the series
  };
  for (const auto& script : scripts) {
    auto series = plainSeries(1950, tenYears);
    ScriptTerminal terminal(script);
    Dialogue dialogue(terminal);
    deleteYears(dialogue, *series, optionsFor(false));
    EXPECT_EQ(0u, terminal.repliesLeft()) << script[0];
    EXPECT_EQ(tenYears, ringWidths(*series, 1, 10)) << script[0];
    EXPECT_EQ(10, series->yearCount);
    EXPECT_EQ(10, series->readingCount);
    // 55 is 1+2+...+10, the untouched running sum at the last index.
    EXPECT_EQ(55.0f, series->positions(10));
  }
}

TEST(DeleteYears, DeletingEveryYearEmptiesTheSeries) {
  auto series = plainSeries(1950, tenYears);
  ScriptTerminal terminal({"10", "1950", "t"});
  Dialogue dialogue(terminal);
  deleteYears(dialogue, *series, optionsFor(false));
  EXPECT_EQ(0, series->yearCount);
  EXPECT_EQ(0, series->readingCount);
  EXPECT_EQ(std::vector<float>(10, 0.0f), ringWidths(*series, 1, 10));
}

// Deleting 1951 (index 2) removes its two readings: years go from 4 to 3 and readings from 9 to 7.
// The slot after the last kept reading is zeroed, and 1952's parts move down to index 2.
TEST(DeleteYears, EarlyLateRemovesTwoReadingsAYearAndKeepsTheRingInProgress) {
  // Four years and the earlywood of the fifth: readingCount 9.
  auto series = earlyLateSeries(1950, {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}, {0.7f, 0.8f}}, 0.9f);
  ScriptTerminal terminal({"1", "1951", "t"});
  Dialogue dialogue(terminal);
  deleteYears(dialogue, *series, optionsFor(false, true));
  EXPECT_EQ(3, series->yearCount);
  EXPECT_EQ(7, series->readingCount);
  EXPECT_EQ(0.0f, series->positions(7));
  EXPECT_EQ(0.5f, series->earlyWidth(2));
  EXPECT_EQ(0.6f, series->lateWidth(2));
  EXPECT_FLOAT_EQ(1.1f, series->totalWidth(2));
  EXPECT_EQ(0.8f, series->lateWidth(3));
  // The earlywood already read for the ring in progress moves with it.
  EXPECT_EQ(0.9f, series->earlyWidth(4));
  EXPECT_EQ(0.0f, series->earlyWidth(5));
}

}  // namespace
}  // namespace rwm
