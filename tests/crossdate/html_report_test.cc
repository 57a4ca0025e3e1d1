#include "crossdate/html_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crossdate/indices_csv.h"

namespace rwm {
namespace {

SeriesCheck tested(const std::string& id, VerdictKind kind, int shift = 0, bool hasBest = false, int bestShift = 0) {
  SeriesCheck c;
  c.id = id;
  c.firstYear = 1900;
  c.lastYear = 1999;
  c.overlap = 100;
  c.tested = true;
  c.verdict = {kind, shift};
  c.lags.hasBest = hasBest;
  c.lags.bestShift = bestShift;
  c.lags.shifts.resize(21);
  for (int k = 0; k < 21; ++k) c.lags.shifts[static_cast<size_t>(k)].shift = k - 10;
  return c;
}

TEST(HtmlReport, TheSeriesThatNeedALookComeFirstWithTheirShift) {
  std::vector<SeriesCheck> checks{tested("AT", VerdictKind::AtItsYears, 0, true, 0),
                                  tested("BETTER", VerdictKind::DatesBetter, -3, true, -3),
                                  tested("SHORT", VerdictKind::TooShort),
                                  tested("NONE", VerdictKind::NoConvincingMatch, 0, true, 2),
                                  tested("MARKED", VerdictKind::AtItsYears, 0, true, 0),
                                  tested("NOBEST", VerdictKind::NoConvincingMatch)};
  checks[2].tested = false;
  checks[4].lags.segments.resize(1);
  checks[4].lags.segments[0].mark = SegmentMark::NoSignificantShift;
  // a shift first, then no match, then marks only: each in file order
  EXPECT_EQ((std::vector<size_t>{1, 3, 5, 4, 0}), plotOrder(checks));
  EXPECT_EQ((std::vector<bool>{false, true, false, true, true, true}),
            (std::vector<bool>{needsALook(checks[0]), needsALook(checks[1]), needsALook(checks[2]),
                               needsALook(checks[3]), needsALook(checks[4]), needsALook(checks[5])}));
  EXPECT_EQ((std::vector<int>{0, -3, 0, 2, 0, 0}),
            (std::vector<int>{lookShift(checks[0]), lookShift(checks[1]), lookShift(checks[2]), lookShift(checks[3]),
                              lookShift(checks[4]), lookShift(checks[5])}));
}

TEST(HtmlReport, SeriesNotTestedAreListedWithWhy) {
  std::vector<SeriesCheck> checks(3);
  checks[0].id = "EMPTY";
  checks[0].firstYear = 1900, checks[0].lastYear = 1899;
  checks[1].id = "ALONE";
  checks[1].firstYear = 1900, checks[1].lastYear = 1950;
  checks[2].id = "A<&>";
  checks[2].firstYear = 1900, checks[2].lastYear = 1950, checks[2].overlap = 12;
  ReportHeading heading;
  heading.fileName = "site \xe4.rwl";
  const std::string page = htmlReport(heading, checks, std::vector<SeriesCurves>(3));
  EXPECT_EQ(0u, page.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"));
  EXPECT_NE(std::string::npos, page.find("<h1>Crossdating check of site \xc3\xa4.rwl: 0 series, 0 to 0</h1>"));
  EXPECT_NE(std::string::npos, page.find("<li>EMPTY, 1900 to 1899: no widths</li>\n"
                                         "<li>ALONE, 1900 to 1950: nothing to compare with: the master has no values "
                                         "at its years</li>\n"
                                         "<li>A&lt;&amp;&gt;, 1900 to 1950: too short to test (12 years shared, 30 "
                                         "needed)</li>\n"));
  EXPECT_EQ(std::string::npos, page.find("<section"));
  EXPECT_EQ(std::string::npos, page.find("<svg"));
}

TEST(IndicesCsv, EveryYearOfEverySeriesWithEmptyFieldsWhereThereIsNoValue) {
  const std::vector<RingSeries> series{{"A,1", {-2, {1.25, 0, noValue}}}, {"B", {1999, {0.5}}}};
  const std::vector<SeriesCurves> curves{{{-2, {noValue, 4.6051702, -0.0000001}}, {-3, {4.5, 4.7, noValue, 4.8}}},
                                         {{1999, {noValue}}, {}}};
  EXPECT_EQ("series,year,width,log_bp,master_log_bp\n"
            "\"A,1\",-2,1.250,,4.700000\n"
            "\"A,1\",-1,0.000,4.605170,\n"
            "\"A,1\",0,,0.000000,4.800000\n"
            "B,1999,0.500,,\n",
            indicesCsv(series, curves));
}

}  // namespace
}  // namespace rwm
