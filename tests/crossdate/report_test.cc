#include "crossdate/report.h"

#include "crossdate/check_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rwm {
namespace {

// A defined correlation over a fixed 100 pairs, so only r and t vary between callers.
Correlation stat(double r, double t) {
  Correlation c;
  c.defined = true;
  c.n = 100;
  c.r = r;
  c.t = t;
  return c;
}

// Lays out 21 shift results from -10 to +10, so shift k sits at index k + 10. Shift 0 gets the
// overlap and tbp. The best shift then gets tBP bestT with r 0.5 and a one-star Glk of 61.25 %
// over overlap - 1 years. When bestShift is 0, this overwrites what was just stored at index 10.
SeriesCheck tested(const std::string& id, int first, int last, int overlap, Correlation tbp, double tho,
                   double glk, int stars, int bestShift, double bestT, Verdict verdict) {
  SeriesCheck c;
  c.id = id;
  c.firstYear = first;
  c.lastYear = last;
  c.overlap = overlap;
  c.tested = true;
  c.tbp = tbp;
  c.tho = stat(0.5, tho);
  c.glk.defined = true;
  c.glk.percent = glk;
  c.glk.stars = stars;
  c.lags.shifts.resize(21);
  for (int k = 0; k < 21; ++k) c.lags.shifts[k].shift = k - 10;
  c.lags.shifts[10].overlap = overlap;
  c.lags.shifts[10].tbp = tbp;
  c.lags.hasBest = true;
  c.lags.bestShift = bestShift;
  c.lags.bestT = bestT;
  // bestShift must lie in -10..+10; for example, -3 picks index 7.
  ShiftResult& best = c.lags.shifts[static_cast<size_t>(bestShift + 10)];
  best.overlap = overlap;
  best.tbp = stat(0.5, bestT);
  best.glk = {true, overlap - 1, 61.25, 1};
  c.verdict = verdict;
  return c;
}

// A 50-year segment starting at first. An undefined one is given n 12 and no best shift, and the
// CSV writes it with n 12 and every statistic left empty.
SegmentResult segment(int first, bool defined, double r, int bestShift, double bestR,
                      SegmentMark mark = SegmentMark::None) {
  SegmentResult s;
  s.firstYear = first;
  s.lastYear = first + 49;
  s.atZero = stat(r, 0);
  s.atZero.n = defined ? 50 : 12;
  s.atZero.defined = defined;
  s.hasBest = defined;
  s.bestShift = bestShift;
  s.bestR = bestR;
  s.mark = mark;
  return s;
}

// Dates at its own years, with shift 0.
const Verdict dated{VerdictKind::AtItsYears, 0};

// Series a dates at its years and has segments marked better elsewhere, undefined, and matching at
// no shift. Series b dates better at -3 and has two sameAs entries. Series c has no convincing
// match. Series d stays a default SeriesCheck that is never tested, so it is reported as too
// short.
std::vector<SeriesCheck> fourChecks() {
  SeriesCheck a = tested("641114", 1270, 1963, 694, stat(0.8812, 46.94), 48.01, 84.12, 3, 0, 46.94, dated);
  a.lags.segments = {segment(1275, true, 0.96, 0, 0.96),
                     segment(1300, true, 0.5, -1, 0.61, SegmentMark::BetterElsewhere),
                     segment(1325, true, 0.93, 0, 0.93), segment(1350, false, 0, 0, 0),
                     segment(1914, true, 0.12, 3, 0.2, SegmentMark::NoSignificantShift)};
  a.lags.segments.back().lastYear = 1963;
  SeriesCheck b = tested("642143", 1204, 1963, 760, stat(0.15, 2.1), 1.2, 52.0, 0, -3, 11.2,
                         {VerdictKind::DatesBetter, -3});
  // The first entry is in the same file with the same widths. The second is in site.rwl with r
  // 0.99512, which the table shows as 0.995.
  b.sameAs = {{"642143B", "", true, 760, 1}, {"X9", "site.rwl", false, 120, 0.99512}};
  SeriesCheck c = tested("712041", 1722, 1983, 209, stat(-0.06, -0.9), 0.1, 47.6, 0, 2, 2.4,
                         {VerdictKind::NoConvincingMatch, 0});
  SeriesCheck d;
  d.id = "EARLY";
  d.firstYear = 1150;
  d.lastYear = 1200;
  d.overlap = 25;
  return {a, b, c, d};
}

// Shows rounding at work: tBP 46.94 prints as 46.9, and the Glk of 61.25 % prints as 61.2. The
// sharedIds entry is what produces the closing line about ID 642143.
TEST(ReportTable, HeadingRowsVerdictsNotesSegmentsAndSummaryInTheirColumns) {
  ReportHeading heading;
  heading.fileName = "site.rwl";
  heading.seriesCount = 4;
  heading.firstYear = 1150;
  heading.lastYear = 1983;
  heading.sharedIds = {{"642143", 2}};
  heading.masterName = "site.rwl";  // as if: a file checked against itself
  heading.masterSeries = 4;
  heading.masterFirstYear = 1150;
  heading.masterLastYear = 1983;
  // Long notes wrap onto continuation lines with a deeper indent, as in the weak-match note and
  // the look-at list.
  const ScreenLines expected{
      "Crossdating check of site.rwl: 4 series, 1150 to 1983",
      "Master: the mean indices of the 4 series of site.rwl, 1150 to 1983",
      "Shifts -10 to +10 years; segments of 50 years overlapping by 25",
      "A match: tBP 3.5 or more with Glk significant (p < 0.05)",
      "",
      "                                                           at best shift",
      "Series    First   Last     n    tBP    tHO   Glk          r shift    tBP verdict",
      "641114     1270   1963   694   46.9   48.0  84.1 ***   0.88     0   46.9 dated",
      "          1 segment dates better at another shift",
      "          1 segment matches at no shift",
      "642143     1204   1963   760    2.1    1.2  52.0       0.15    -3   11.2 -3",
      "          dates better at -3 years: look for a missed or doubled ring",
      "          tBP 11.2 against 2.1 at its years, Glk 61.2 % * over 760 years; weak:",
      "            Glk only *",
      "          same as 642143B (same widths, 760 years): left out of its master",
      "          same as X9 of site.rwl (r 0.995, 120 years): left out of the master",
      "712041     1722   1983   209   -0.9    0.1  47.6      -0.06     2    2.4 none",
      "          no convincing match: tBP below 3.5 at every shift",
      "EARLY      1150   1200    25  too short to test",
      "",
      "Segments of 50 years from the year shown: r at shift 0 and the best shift",
      "\"!\": r at the best shift significant (p < 0.01) and 0.20 or more above shift 0",
      "\"?\": r significant at no shift",
      "641114      1275   0.96    0      1300   0.50   -1 !    1325   0.93    0",
      "            1350      -    -      1914   0.12    3 ?",
      "",
      "3 series tested, 1 too short to test",
      "1 at their years, 1 dated better at another shift, 1 with no convincing match",
      "1 with segments dated better at another shift",
      "1 with segments that match at no shift",
      "1 series each the same as another: neither is in the other's master",
      "1 series is also in site.rwl: left out of the master",
      "The ID 642143 is used by 2 series",
      "To look at, strongest first:",
      "  642143    dates better at -3 years (tBP 11.2, weak): look for a missed or",
      "            doubled ring",
      "  712041    no convincing match",
      "  641114    1 segment marked !, 1 marked ?",
  };
  EXPECT_EQ(expected, reportTable(heading, fourChecks()));
}

// Each case changes only tBP at shift 0, tBP at +1 and the Glk stars at +1, against the default
// threshold of 3.5. For example, 3.7 against 3.2 is a gap of 0.5, short of 1.0, and 4.1 at +1
// clears 3.5 but not 4.2.
TEST(ReportTable, WhyNoShiftConvinces) {
  // tBP at 0 and at +1, Glk stars at +1: what the note says
  struct Case {
    double atZero, atOne;
    int starsAtOne;
    std::string note;
  };
  const Case cases[] = {
      {2.0, 3.4, 3, "no convincing match: tBP below 3.5 at every shift"},
      {2.0, 4.1, 0, "no convincing match: Glk not significant where tBP reaches 3.5"},
      {3.2, 3.7, 1, "no convincing match: +1 matches (tBP 3.7) but not 1.0 above 0 (3.2)"},
      {0.5, 4.1, 1, "no convincing match: +1 matches (tBP 4.1), below 4.2 for a shift"},
  };
  for (const Case& c : cases) {
    SeriesCheck s = tested("S", 1, 100, 100, stat(0.3, c.atZero), 1, 50, 0, 1, c.atOne,
                           {VerdictKind::NoConvincingMatch, 0});
    // Index 11 is shift +1. Setting its stars here replaces the one star that tested gave the best
    // shift.
    s.lags.shifts[11].glk.stars = c.starsAtOne;
    const ScreenLines lines = reportTable(ReportHeading(), {s});
    // Guards the lines[8] lookup.
    ASSERT_LE(9u, lines.size());
    EXPECT_EQ("          " + c.note, lines[8]) << c.atOne;
  }
}

// A minimumT of 4.25 prints as 4.2, and the segment overlap shown is half the segment length (100
// gives 50). The master line names a chronology when chronologyId is set, and otherwise the mean
// of masterSeries series.
TEST(ReportTable, TheMastersNamedInTheHeadingWithTheThresholdAndLags) {
  ReportHeading heading;
  heading.fileName = "gbr.rwl";
  heading.seriesCount = 1;
  heading.firstYear = -20;
  heading.lastYear = 40;
  heading.masterName = "tn013.crn";
  heading.chronologyId = "STNDRD";
  heading.masterFirstYear = 1641;
  heading.masterLastYear = 1930;
  heading.options.lags = 3;
  heading.options.segmentLength = 100;
  heading.options.minimumT = 4.25;
  ScreenLines lines = reportTable(heading, {});
  ASSERT_LE(4u, lines.size());
  EXPECT_EQ("Crossdating check of gbr.rwl: 1 series, -20 to 40", lines[0]);
  EXPECT_EQ("Master: chronology STNDRD of tn013.crn, 1641 to 1930", lines[1]);
  EXPECT_EQ("Shifts -3 to +3 years; segments of 100 years overlapping by 50", lines[2]);
  EXPECT_EQ("A match: tBP 4.2 or more with Glk significant (p < 0.05)", lines[3]);
  heading.masterName = "site.rwl";
  heading.masterSeries = 20;
  heading.masterFirstYear = 1176;
  lines = reportTable(heading, {});
  EXPECT_EQ("Master: the mean indices of the 20 series of site.rwl, 1176 to 1930", lines[1]);
}

// An infinite t fills its six-wide field with asterisks. An undefined tHO or Glk shows as "-",
// with the stars column left blank.
TEST(ReportTable, UndefinedStatisticsAndInfiniteT) {
  SeriesCheck c = tested("X1", -5, 60, 66, stat(1, 1.0 / 0.0), 0, 0, 0, 0, 1.0 / 0.0, dated);
  c.tho.defined = false;
  c.glk.defined = false;
  ReportHeading heading;
  const ScreenLines lines = reportTable(heading, {c});
  EXPECT_EQ("X1           -5     60    66 ******      -     -       1.00     0 ****** dated", lines[7]);
}

// An escape byte in an ID or sameAs name shows as "?" in the table, while the CSV keeps the raw
// bytes.
TEST(ReportTable, AnIdFromTheFileDrivesNoTerminal) {
  SeriesCheck c = tested("\x1b[2JAB", -5, 60, 66, stat(1, 1.0 / 0.0), 0, 0, 0, 0, 1.0 / 0.0, dated);
  c.sameAs = {{"\x1b]0;", "", true, 66, 1}};
  const ScreenLines lines = reportTable(ReportHeading(), {c});
  EXPECT_EQ("?[2JAB       -5     60    66", lines[7].substr(0, 28));
  EXPECT_EQ("          same as ?]0; (same widths, 66 years): left out of its master", lines[8]);
  EXPECT_EQ("series,\x1b[2JAB", reportCsv({c})[1].substr(0, 13)) << "data keeps its bytes";
}

TEST(ReportTable, NoNegativeZero) {
  // each a value that rounds to 0 from below, in every field it can stand in
  SeriesCheck c = tested("Z", 1, 100, 100, stat(-0.00004, -0.0003), -0.0002, 50, 0, 0, -0.0001, dated);
  c.lags.segments = {segment(25, true, -0.00001, 0, -0.00001)};
  // Because bestShift is 0, tested overwrote index 10 with r 0.5. This puts shift 0's own tbp
  // back.
  c.lags.shifts[10].tbp = c.tbp;
  c.verdict = {VerdictKind::NoConvincingMatch, 0};
  const ScreenLines lines = reportTable(ReportHeading(), {c});
  EXPECT_EQ("Z             1    100   100    0.0    0.0  50.0       0.00     0    0.0 none", lines[7]);
  // The segment row follows the blank and the three legend lines that come after the series rows.
  EXPECT_EQ("Z             25   0.00    0", lines[13]);
  const ScreenLines csv = reportCsv({c});
  EXPECT_EQ("series,Z,1,100,100,0.000,0.000,50.00,,0.0000,0,0.000,no convincing match,no convincing match,,,", csv[1]);
  EXPECT_EQ("segment,Z,25,74,50,,,,,0.0000,0,0.0000,,,,,", csv[2]);
  // a table field keeps its width; what is no negative zero stays as it is
  struct Case {
    std::string text, table, csv;
  };
  // The "-0.0" in "-0.0,x" loses its sign, showing only a leading zero in the text is affected.
  // -0.01, -10.0, -inf and the asterisks are not zero, so they keep their signs.
  for (const Case& k : {Case{"-0.00", " 0.00", "0.00"}, Case{"-0", " 0", "0"}, Case{"-0.0,x", " 0.0,x", "0.0,x"},
                        Case{"-0.01", "-0.01", "-0.01"}, Case{"-10.0", "-10.0", "-10.0"}, Case{"-inf", "-inf", "-inf"},
                        Case{"******", "******", "******"}}) {
    std::string table = "  " + k.text, csvText = k.text;
    // The table form turns the sign into a space to keep the field width; the CSV form drops it.
    dropNegativeZero(table, 0, true);
    dropNegativeZero(csvText, 0, false);
    EXPECT_EQ("  " + k.table, table) << k.text;
    EXPECT_EQ(k.csv, csvText) << k.text;
  }
}

// An ID containing a comma and quotes is enclosed in quotes, with each inner quote doubled. The
// sameAs notes join the verdict in the flag column, separated by "; ".
TEST(ReportCsv, OneRowPerSeriesAndPerSegmentWithItsVerdict) {
  std::vector<SeriesCheck> checks = fourChecks();
  checks[1].id = "AB,\"C\"";
  const ScreenLines expected{
      "kind,series,first,last,n,tbp,tho,glk,glk_stars,r,best_shift,best_value,flag,verdict,break_year,shift_before,"
      "shift_after",
      "series,641114,1270,1963,694,46.940,48.010,84.12,***,0.8812,0,46.940,,dates at its years,,,",
      "segment,641114,1275,1324,50,,,,,0.9600,0,0.9600,,,,,",
      "segment,641114,1300,1349,50,,,,,0.5000,-1,0.6100,best at -1,,,,",
      "segment,641114,1325,1374,50,,,,,0.9300,0,0.9300,,,,,",
      "segment,641114,1350,1399,12,,,,,,,,,,,,",
      "segment,641114,1914,1963,50,,,,,0.1200,3,0.2000,matches at no shift,,,,",
      "series,\"AB,\"\"C\"\"\",1204,1963,760,2.100,1.200,52.00,,0.1500,-3,11.200,"
      "dates better at -3 years; same as 642143B; same as X9 of site.rwl,dates better at -3 years,,,",
      "series,712041,1722,1983,209,-0.900,0.100,47.60,,-0.0600,2,2.400,no convincing match,no convincing match,,,",
      "series,EARLY,1150,1200,25,,,,,,,,too short to test,too short to test,,,",
  };
  EXPECT_EQ(expected, reportCsv(checks));
}

}  // namespace
}  // namespace rwm
