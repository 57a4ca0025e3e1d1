#include "crossdate/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rwm {
namespace {

Correlation stat(double r, double t) {
  Correlation c;
  c.defined = true;
  c.n = 100;
  c.r = r;
  c.t = t;
  return c;
}

SeriesCheck tested(const std::string& id, int first, int last, int overlap, Correlation tbp, double tho,
                   double glk, int stars, int bestShift, double bestT) {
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
  return c;
}

SegmentResult segment(int first, bool defined, double r, int bestShift, double bestR) {
  SegmentResult s;
  s.firstYear = first;
  s.lastYear = first + 49;
  s.atZero = stat(r, 0);
  s.atZero.n = defined ? 50 : 12;
  s.atZero.defined = defined;
  s.hasBest = defined;
  s.bestShift = bestShift;
  s.bestR = bestR;
  return s;
}

std::vector<SeriesCheck> threeSeries() {
  SeriesCheck a = tested("641114", 1270, 1963, 694, stat(0.8812, 46.94), 48.01, 84.12, 3, 0, 46.94);
  a.lags.segments = {segment(1275, true, 0.96, 0, 0.96), segment(1300, true, 0.5, -1, 0.61),
                     segment(1325, true, 0.93, 0, 0.93), segment(1350, false, 0, 0, 0)};
  SeriesCheck b = tested("642143", 1204, 1963, 760, stat(0.15, 2.1), 1.2, 52.0, 0, -3, 11.2);
  SeriesCheck c;
  c.id = "EARLY";
  c.firstYear = 1150;
  c.lastYear = 1200;
  c.overlap = 25;
  return {a, b, c};
}

TEST(ReportTable, HeadingRowsFlagsSegmentsAndSummaryInTheirColumns) {
  ReportHeading heading;
  heading.fileName = "site.rwl";
  heading.seriesCount = 3;
  heading.firstYear = 1150;
  heading.lastYear = 1963;
  const ScreenLines expected{
      "Crossdating check of site.rwl: 3 series, 1150 to 1963",
      "Master: for each series the mean indices of the file's other series",
      "Shifts -10 to +10 years; segments of 50 years overlapping by 25",
      "",
      "                                                           at best shift",
      "Series    First   Last     n    tBP    tHO   Glk          r shift    tBP",
      "641114     1270   1963   694   46.9   48.0  84.1 ***   0.88     0   46.9",
      "          1 segment dates better at another shift",
      "642143     1204   1963   760    2.1    1.2  52.0       0.15    -3   11.2",
      "          dates better at -3 years (tBP 11.2 against 2.1 at 0)",
      "EARLY      1150   1200    25  too short to test",
      "",
      "Segments of 50 years from the year shown: r at shift 0 and the best shift",
      "(\"!\" when that is not 0)",
      "641114      1275   0.96    0      1300   0.50   -1 !    1325   0.93    0",
      "            1350      -    -",
      "",
      "2 series tested, 1 too short to test",
      "1 dated better at another shift, 1 with segments dated better at another shift",
  };
  EXPECT_EQ(expected, reportTable(heading, threeSeries()));
}

TEST(ReportTable, AChronologyAsMasterAndOtherLagsNamedInTheHeading) {
  ReportHeading heading;
  heading.fileName = "gbr.rwl";
  heading.seriesCount = 1;
  heading.firstYear = -20;
  heading.lastYear = 40;
  heading.chronologyName = "tn013.crn";
  heading.chronologyId = "STNDRD";
  heading.chronologyFirstYear = 1641;
  heading.chronologyLastYear = 1930;
  heading.options = {3, 100};
  const ScreenLines lines = reportTable(heading, {});
  ASSERT_LE(3u, lines.size());
  EXPECT_EQ("Crossdating check of gbr.rwl: 1 series, -20 to 40", lines[0]);
  EXPECT_EQ("Master: chronology STNDRD of tn013.crn, 1641 to 1930", lines[1]);
  EXPECT_EQ("Shifts -3 to +3 years; segments of 100 years overlapping by 50", lines[2]);
}

TEST(ReportTable, UndefinedStatisticsAndInfiniteT) {
  SeriesCheck c = tested("X1", -5, 60, 66, stat(1, 1.0 / 0.0), 0, 0, 0, 0, 1.0 / 0.0);
  c.tho.defined = false;
  c.glk.defined = false;
  ReportHeading heading;
  const ScreenLines lines = reportTable(heading, {c});
  EXPECT_EQ("X1           -5     60    66 ******      -     -       1.00     0 ******", lines[6]);
}

TEST(ReportTable, AnIdFromTheFileDrivesNoTerminal) {
  SeriesCheck c = tested("\x1b[2JAB", -5, 60, 66, stat(1, 1.0 / 0.0), 0, 0, 0, 0, 1.0 / 0.0);
  const ScreenLines lines = reportTable(ReportHeading(), {c});
  EXPECT_EQ("?[2JAB       -5     60    66", lines[6].substr(0, 28));
  EXPECT_EQ("series,\x1b[2JAB", reportCsv({c})[1].substr(0, 13)) << "data keeps its bytes";
}

TEST(ReportCsv, OneRowPerSeriesAndPerSegment) {
  std::vector<SeriesCheck> checks = threeSeries();
  checks[1].id = "AB,\"C\"";
  const ScreenLines expected{
      "kind,series,first,last,n,tbp,tho,glk,glk_stars,r,best_shift,best_value,flag",
      "series,641114,1270,1963,694,46.940,48.010,84.12,***,0.8812,0,46.940,",
      "segment,641114,1275,1324,50,,,,,0.9600,0,0.9600,",
      "segment,641114,1300,1349,50,,,,,0.5000,-1,0.6100,best at -1",
      "segment,641114,1325,1374,50,,,,,0.9300,0,0.9300,",
      "segment,641114,1350,1399,12,,,,,,,,",
      "series,\"AB,\"\"C\"\"\",1204,1963,760,2.100,1.200,52.00,,0.1500,-3,11.200,dates better at -3 years",
      "series,EARLY,1150,1200,25,,,,,,,,too short to test",
  };
  EXPECT_EQ(expected, reportCsv(checks));
}

TEST(DatesBetterText, SignedShiftAndYearOrYears) {
  EXPECT_EQ("dates better at -3 years", datesBetterText(-3));
  EXPECT_EQ("dates better at +1 year", datesBetterText(1));
  EXPECT_EQ("dates better at -1 year", datesBetterText(-1));
  EXPECT_EQ("dates better at +10 years", datesBetterText(10));
}

}  // namespace
}  // namespace rwm
