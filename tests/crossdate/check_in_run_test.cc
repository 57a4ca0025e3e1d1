/*
 * These tests check runCheckLines, which turns a RunCheck (a series, the file or chronology it is
 * compared with, and its SeriesCheck result) into indented lines of at most 80 columns. They also
 * check checkInRun on generated widths, and chooseRunCheck and readRunFile on real files. example
 * builds one fixed RunCheck, and each case changes only what its verdict needs. tOf and segment
 * build the smaller parts. siteWidths gives repeatable widths, so a series dated wrong by a known
 * number of years should be found at that shift.
 */
#include "crossdate/check_in_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "crossdate/series_reader.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

// Every line from runCheckLines starts with these 14 spaces. The cases list their text without
// them and add them before comparing.
const std::string s14(14, ' ');

// Only defined and t are set. A default Correlation, which is not defined, prints as "-" (see the
// no-match case).
Correlation tOf(double t) {
  Correlation c;
  c.defined = true;
  c.t = t;
  return c;
}

// A check of ABC01, 1850 to 2016, against site.raw of 12 series, tested at
// its years with the figures of the first example lines.
RunCheck example() {
  RunCheck check;
  check.seriesId = "ABC01";
  check.firstYear = 1850;
  check.years = 167;
  check.masterName = "site.raw";
  check.masterSeries = 12;
  SeriesCheck& c = check.result;
  c.tested = true;
  c.overlap = 160;
  c.tbp = tOf(6.3);
  c.tho = tOf(5.8);
  // The last field is the number of stars printed: 3 gives "***", 1 gives "*" and 0 gives none, as
  // the cases show.
  c.glk = {true, 159, 71.2, 3};
  c.verdict.kind = VerdictKind::AtItsYears;
  c.lags.shifts.resize(21);
  // k - 10 gives shifts -10 to +10, so index 0 is shift -10 and index 9 is shift -1.
  for (int k = 0; k < 21; ++k) c.lags.shifts[static_cast<size_t>(k)].shift = k - 10;
  return check;
}

// Each segment spans fifty years: a first year of 1900 prints as "1900 to 1949".
SegmentResult segment(int first, int shift, SegmentMark mark) {
  SegmentResult s;
  s.firstYear = first;
  s.lastYear = first + 49;
  s.bestShift = shift;
  s.mark = mark;
  return s;
}

const std::string heading1 = "Crossdating ABC01, 1850 to 2016 (167 years),";
const std::string statistics = "tBP 6.3   tHO 5.8   Glk 71.2 % ***   160 years shared";

TEST(RunCheckLines, EachVerdictInItsWords) {
  struct Case {
    const char* name;
    // A function pointer, so each case's captureless lambda converts to it.
    void (*change)(RunCheck&);
    std::vector<std::string> lines;  // without the indent
  };
  const Case cases[] = {
      {"at its years", [](RunCheck&) {},
       {heading1, "against site.raw (12 series):", statistics, "dates at its years"}},
      {"one year off, with segments marked",
       [](RunCheck& c) {
         c.result.verdict = {VerdictKind::DatesBetter, -1};
         // Index 9 is shift -1, the shift this verdict names. Figures print to one decimal: 7.14
         // as 7.1 and 68.55 as 68.5.
         c.result.lags.shifts[9].tbp = tOf(7.14);
         c.result.lags.shifts[9].glk = {true, 159, 68.55, 3};
         c.result.lags.shifts[9].overlap = 160;
         c.result.tbp = tOf(2.25);
         // Only the BetterElsewhere segments are listed; those marked None or NoSignificantShift
         // are left out.
         c.result.lags.segments = {segment(1850, 0, SegmentMark::None),
                                   segment(1900, 1, SegmentMark::BetterElsewhere),
                                   segment(1925, 1, SegmentMark::BetterElsewhere),
                                   segment(1950, 0, SegmentMark::NoSignificantShift)};
       },
       {heading1, "against site.raw (12 series):", "tBP 2.2   tHO 5.8   Glk 71.2 % ***   160 years shared",
        "dates better at -1 year: look for a missed or doubled ring",
        "tBP 7.1 against 2.2 at its years, Glk 68.5 % *** over 160 years",
        "segments at another shift: 1900 to 1949 at +1, 1925 to 1974 at +1"}},
      {"weak: its strength whole, the segments left out",
       [](RunCheck& c) {
         c.result.verdict = {VerdictKind::DatesBetter, -1};
         c.result.lags.shifts[9].tbp = tOf(4.61);
         // With one star and 44 years shared, the line ends with ";", a "weak" line follows, and
         // the segment is not shown.
         c.result.lags.shifts[9].glk = {true, 43, 63.95, 1};
         c.result.lags.shifts[9].overlap = 44;
         c.result.tbp = tOf(0.25);
         c.result.lags.segments = {segment(1900, -1, SegmentMark::BetterElsewhere)};
       },
       {heading1, "against site.raw (12 series):", "tBP 0.2   tHO 5.8   Glk 71.2 % ***   160 years shared",
        "dates better at -1 year: look for a missed or doubled ring",
        "tBP 4.6 against 0.2 at its years, Glk 64.0 % * over 44 years;", "weak: Glk only *, 44 years"}},
      {"a break, with its parts",
       [](RunCheck& c) {
         c.result.verdict = {VerdictKind::Break, 0, false, 1904, 0, 1};
         RingBreak& b = c.result.ringBreak;
         b.found = true;
         b.year = 1904;
         // The before part's r of 0.861 prints as 0.86 at shift 0. The after part's 0.9449 prints
         // as 0.94 at +1, its third field.
         b.before = {1850, 1903, 0, {true, 52, 0.861, 7}, {}, {}, {}};
         b.after = {1904, 2016, 1, {true, 111, 0.9449, 9}, {}, {}, {}};
         // Its last field, 18.44, is the tBP shown as 18.4, while breakGlk and breakOverlap give
         // "86.2 % *** over 167 years".
         b.mended = {true, 163, 0.8, 18.44};
         c.result.breakGlk = {true, 160, 86.25, 3};
         c.result.breakOverlap = 167;
         c.result.tbp = tOf(11.7);
       },
       {heading1, "against site.raw (12 series):", "tBP 11.7   tHO 5.8   Glk 71.2 % ***   160 years shared",
        "a ring missed near 1904", "tBP 18.4 against 11.7 at its years, Glk 86.2 % *** over 167 years",
        "1850 to 1903 r 0.86 at 0, 1904 to 2016 r 0.94 at +1"}},
      {"no match anywhere, Glk not significant and a t that rounds to 0",
       [](RunCheck& c) {
         c.result.verdict.kind = VerdictKind::NoConvincingMatch;
         c.result.glk = {true, 159, 52.5, 0};
         // A tHO of -0.04 prints as 0.0 with no minus sign. The undefined tBP prints "-", and a
         // Glk with 0 stars prints no mark.
         c.result.tho = tOf(-0.04);
         c.result.tbp = Correlation();
       },
       {heading1, "against site.raw (12 series):", "tBP -   tHO 0.0   Glk 52.5 %   160 years shared",
        "no convincing match at shifts -10 to +10"}},
      {"too short",
       [](RunCheck& c) {
         c.result.tested = false;
         // With the series untested, only the shared years are reported, against the 30 needed.
         c.result.overlap = 12;
         c.result.verdict.kind = VerdictKind::TooShort;
       },
       {heading1, "against site.raw (12 series):", "too short to test (12 years shared, 30 needed)"}},
      {"the first series of the file",
       [](RunCheck& c) {
         // No other series and a fresh result give "nothing to compare with yet" in place of the
         // figures.
         c.masterSeries = 0;
         c.result = SeriesCheck();
       },
       {heading1, "against site.raw (no other series):", "nothing to compare with yet"}},
      {"a chronology, and a heading that fits one line",
       [](RunCheck& c) {
         c.chronology = true;
         c.masterName = "a.crn";
         c.masterSeries = 0;
         // A single year prints as "1 year". With the short id and name, the whole heading fits
         // one line.
         c.years = 1;
         c.seriesId = "A";
       },
       {"Crossdating A, 1850 to 1850 (1 year), against a.crn (chronology):", statistics,
        "dates at its years"}},
      {"nothing measured yet",
       [](RunCheck& c) {
         // Zero years prints no year range in the heading.
         c.years = 0;
         c.result.tested = false;
         c.result.overlap = 0;
         c.result.verdict.kind = VerdictKind::TooShort;
       },
       {"Crossdating ABC01 (no years yet), against site.raw (12 series):",
        "too short to test (0 years shared, 30 needed)"}},
      {"the file cannot be read",
       [](RunCheck& c) {
         c.masterSeries = 0;
         // The problem text takes the place of the result lines.
         c.problem = "cannot read site.raw: Input/output error";
       },
       {heading1, "against site.raw (no other series):", "cannot read site.raw: Input/output error"}},
  };
  for (const Case& c : cases) {
    RunCheck check = example();
    c.change(check);
    std::vector<std::string> expected;
    for (const std::string& line : c.lines) expected.push_back(s14 + line);
    EXPECT_EQ(expected, runCheckLines(check)) << c.name;
  }
}

// Whatever the names and the marks, six lines of 80 columns at most.
TEST(RunCheckLines, LongNamesAndManyMarksAreCutToFit) {
  RunCheck check = example();
  // The escape character prints as "?".
  check.seriesId = "ID\x1b[2J";
  // The last year is -12345 + 5000 - 1 = -7346.
  check.firstYear = -12345;
  check.years = 5000;
  // A name too long for the line is cut from its left behind "...", leaving the second line
  // exactly 80 columns.
  check.masterName = "/home/lab/measurements/2026/site-with-a-long-name/all-cores-so-far.raw";
  check.result.verdict = {VerdictKind::DatesBetter, -10};
  check.result.lags.shifts[0].tbp = tOf(12.34);
  check.result.lags.shifts[0].glk = {true, 4999, 70, 3};
  check.result.lags.shifts[0].overlap = 5000;
  // Twenty segments, far more than one line holds, so the list is cut off with "...".
  for (int first = 1000; first < 1500; first += 25)
    check.result.lags.segments.push_back(segment(first, -10, SegmentMark::BetterElsewhere));
  const ScreenLines lines = runCheckLines(check);
  ASSERT_EQ(6u, lines.size());
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(s14, line.substr(0, 14)) << line;
  }
  EXPECT_EQ(s14 + "Crossdating ID?[2J, -12345 to -7346 (5000 years),", lines[0]);
  EXPECT_EQ(s14 + "against ...site-with-a-long-name/all-cores-so-far.raw (12 series):", lines[1]);
  EXPECT_EQ(80u, lines[1].size());
  EXPECT_EQ(s14 + "segments at another shift: 1000 to 1049 at -10, ...", lines[5]);
}

// Widths of an irregular signal, the same on every run, for `core` of a site.
std::vector<double> siteWidths(int first, int last, int core) {
  std::vector<double> w;
  for (int y = first; y <= last; ++y)
    w.push_back(1 + 0.5 * std::sin(y * 1.7) + 0.3 * std::sin(y * 0.37 + 1) + 0.1 * std::sin(y * 2.9 + core));
  return w;
}

TEST(CheckInRun, AgainstTheOtherSeriesOfAFile) {
  MasterFile master;
  master.kind = MasterFile::Kind::RingWidths;
  master.name = "site.raw";
  for (int core = 1; core <= 3; ++core)
    master.series.push_back({"C" + std::to_string(core), {1800, siteWidths(1800, 1950, core)}});
  // measured three rings short at its start: its widths dated three years early
  const RingSeries late{"NEW", {1850, siteWidths(1853, 1952, 4)}};
  // The widths of 1853 to 1952 are labelled from 1850, so the check should find them best at shift
  // 3.
  const RunCheck check = checkInRun(late, master);
  EXPECT_EQ("NEW", check.seriesId);
  EXPECT_EQ(1850, check.firstYear);
  EXPECT_EQ(100, check.years);
  EXPECT_EQ(3, check.masterSeries);
  EXPECT_EQ(VerdictKind::DatesBetter, check.result.verdict.kind);
  EXPECT_EQ(3, check.result.verdict.shift);
  const RingSeries right{"NEW", {1853, siteWidths(1853, 1952, 4)}};
  EXPECT_EQ(VerdictKind::AtItsYears, checkInRun(right, master).result.verdict.kind);

  // With no other series, nothing is tested and masterSeries is 0.
  master.series.clear();
  const RunCheck alone = checkInRun(right, master);
  EXPECT_EQ(0, alone.masterSeries);
  EXPECT_FALSE(alone.result.tested);
}

TEST(RunMasters, AFileThatCannotBeUsedSaysWhyInOneLine) {
  ScopedTempDir dir;
  dir.write("empty.raw", "");
  dir.write("words.txt", "no tree-ring lines here\nnor here\n");
  struct Case {
    std::string path;
    std::string why;
  };
  const Case cases[] = {
      {"missing.crn", "cannot open missing.crn: No such file or directory"},
      {"empty.raw", "empty.raw holds neither ring widths nor a chronology."},
      {"words.txt", "words.txt holds neither ring widths nor a chronology."},
  };
  for (const Case& c : cases) {
    RunCheckChoice choice;
    std::string why;
    EXPECT_FALSE(chooseRunCheck({c.path}, &choice, &why)) << c.path;
    EXPECT_EQ(c.why, why);
  }
}

TEST(RunMasters, AChronologyOrRingWidthsOrTheRunsOwnFile) {
  // The test data is found through the source tree path given by RWM_SOURCE_DIR.
  const std::string data = std::string(RWM_SOURCE_DIR) + "/tests/data/";
  RunCheckChoice choice;
  std::string why;
  ASSERT_TRUE(chooseRunCheck({data + "tn013.crn"}, &choice, &why)) << why;
  EXPECT_TRUE(choice.on);
  EXPECT_EQ(MasterFile::Kind::Chronology, choice.master.kind);
  EXPECT_EQ(1641, choice.master.chronology.widths.firstYear);
  ASSERT_TRUE(chooseRunCheck({data + "wa082.rwl"}, &choice, &why)) << why;
  EXPECT_EQ(MasterFile::Kind::RingWidths, choice.master.kind);
  EXPECT_EQ(23u, choice.master.series.size());
  // An empty list of paths still succeeds: the check stays on, with Kind::None, to use the run's
  // own file.
  ASSERT_TRUE(chooseRunCheck({}, &choice, &why));
  EXPECT_TRUE(choice.on);
  EXPECT_EQ(MasterFile::Kind::None, choice.master.kind);

  // A file whose only series is one line long: no two lines continue each
  // other, yet it holds ring widths.
  ScopedTempDir lone;
  // The series has three widths, as size() below shows; the 999 that ends it is not counted.
  lone.write("one.rwl", "A HEADING\nAAA01   1995   100   110   120   999\n");
  ASSERT_TRUE(chooseRunCheck({"one.rwl"}, &choice, &why)) << why;
  EXPECT_EQ(MasterFile::Kind::RingWidths, choice.master.kind);
  ASSERT_EQ(1u, choice.master.series.size());
  EXPECT_EQ("AAA01", choice.master.series[0].id);
  EXPECT_EQ(3, choice.master.series[0].widths.size());

  // The run's own file: none yet is no series, not a failure.
  ScopedTempDir dir;
  // readRunFile on a file that does not exist returns true and empties the vector, dropping "OLD".
  // Reading wa082.rwl then gives its 23 series.
  std::vector<RingSeries> series{{"OLD", {}}};
  std::string error;
  EXPECT_TRUE(readRunFile("site.raw", &series, &error));
  EXPECT_TRUE(series.empty());
  EXPECT_TRUE(readRunFile(data + "wa082.rwl", &series, &error));
  EXPECT_EQ(23u, series.size());
}

}  // namespace
}  // namespace rwm
