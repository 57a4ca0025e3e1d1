/*
 * Checks the crossdating report against what it is fed: the order in which series are plotted and
 * ranked, the HTML page with its sections, table and look list, the SVG chart of tBP by shift, and
 * the CSV of indices. The tested helper builds checked series, and the page tests pair them with
 * one SeriesCurves each, in the same order. The markup is checked by substring search and by
 * cutting the page into its <section> blocks. Series that were not tested are expected only in a
 * list with the reason, with no section or SVG.
 */
#include "crossdate/html_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crossdate/indices_csv.h"
#include "crossdate/shift_chart.h"

namespace rwm {
namespace {

// Builds a tested series of 1900..1999 that shares 100 years with the master, with the given
// verdict and best shift, and 21 ShiftResult entries. Other fields keep their defaults.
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
  // Index k holds shift k - 10, so shifts[10] is shift 0 and shifts[13] is +3. The tests below
  // fill and read entries through this mapping.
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
  // SHORT is not tested, so plotOrder leaves index 2 out, needsALook is false and lookShift is 0.
  checks[2].tested = false;
  // One marked segment makes MARKED need a look even though its verdict is AtItsYears.
  checks[4].lags.segments.resize(1);
  checks[4].lags.segments[0].mark = SegmentMark::NoSignificantShift;
  // a shift first, then no match, then marks only: each in file order
  EXPECT_EQ((std::vector<size_t>{1, 3, 5, 4, 0}), plotOrder(checks));
  EXPECT_EQ((std::vector<bool>{false, true, false, true, true, true}),
            (std::vector<bool>{needsALook(checks[0]), needsALook(checks[1]), needsALook(checks[2]),
                               needsALook(checks[3]), needsALook(checks[4]), needsALook(checks[5])}));
  // BETTER gives its verdict's shift, -3. NONE gives its best shift, 2, even without a convincing
  // match. NOBEST has no best, and MARKED is at its years, so both give 0.
  EXPECT_EQ((std::vector<int>{0, -3, 0, 2, 0, 0}),
            (std::vector<int>{lookShift(checks[0]), lookShift(checks[1]), lookShift(checks[2]), lookShift(checks[3]),
                              lookShift(checks[4]), lookShift(checks[5])}));
}

// The search resumes one byte after each match, so overlapping matches are counted too.
int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The page's sections in order, each the text from its <section to its end.
std::vector<std::string> sections(const std::string& page) {
  std::vector<std::string> found;
  // When no "</section>" follows, find returns npos, and substr then takes the rest of the page.
  for (size_t at = page.find("<section"); at != std::string::npos; at = page.find("<section", at + 1))
    found.push_back(page.substr(at, page.find("</section>", at) - at));
  return found;
}

// A series with a break is drawn at its years with the break's line, and
// mended; every series that needs a look has its tBP by shift; every
// section repeats the key; rows and headings shaded by rank.
TEST(HtmlReport, TheBreakDrawnTheShiftsChartedAndTheKeyWithEveryPlot) {
  // BROKEN's verdict is a break at 1950, with the part after it moved one year (shiftAfter 1).
  std::vector<SeriesCheck> checks{tested("AT", VerdictKind::AtItsYears, 0, true, 0),
                                  tested("BROKEN", VerdictKind::Break, 0, true, 1),
                                  tested("NONE", VerdictKind::NoConvincingMatch, 0, true, 2)};
  SeriesCheck& broken = checks[1];
  broken.verdict.breakYear = 1950;
  broken.verdict.shiftAfter = 1;
  RingBreak& b = broken.ringBreak;
  b.found = true;
  b.year = 1950;
  // From these parts the page is expected to print the earlier part as r 0.71 at 0, and the later
  // part as r 0.66 at +1 and r -0.02 at 0.
  b.before = {1900, 1949, 0, {true, 48, 0.71, 7}, {true, 48, 0.05, 0}, {}, {}};
  b.after = {1950, 1999, 1, {true, 48, 0.66, 6}, {true, 48, -0.02, 0}, {}, {}};
  // The mended tBP of 9.1 shows up both in the "Mended:" line and in the look list.
  b.mended = {true, 96, 0.68, 9.1};
  broken.breakGlk = {true, 95, 74, 3};
  broken.breakOverlap = 100;
  // Every shift shares 100 years, so all 21 are charted. Shift 0 (index 10) gets t 3.0 and every
  // other shift 0.5.
  for (SeriesCheck& c : checks)
    for (int k = 0; k < 21; ++k) {
      ShiftResult& s = c.lags.shifts[static_cast<size_t>(k)];
      s.overlap = 100;
      s.tbp = {true, 98, 0.1, k == 10 ? 3.0 : 0.5};
    }
  // own spans 1900..1999 (100 values) and master spans 1890..2009 (120 values), both near 4.6. The
  // wiggle terms run from -2 to 2, so the values vary by up to ±0.2 (own) or ±0.3 (master).
  std::vector<SeriesCurves> curves(3);
  for (SeriesCurves& c : curves) {
    c.own = {1900, std::vector<double>(100, 4.6)};
    for (int i = 0; i < 100; ++i) c.own.values[static_cast<size_t>(i)] += 0.1 * ((i * 7) % 5 - 2);
    c.master = {1890, std::vector<double>(120, 4.6)};
    for (int i = 0; i < 120; ++i) c.master.values[static_cast<size_t>(i)] += 0.1 * ((i * 3) % 7 - 3);
  }
  const std::string page = htmlReport(ReportHeading(), checks, curves);
  const std::vector<std::string> plotted = sections(page);
  // One section for each tested series.
  ASSERT_EQ(3u, plotted.size());
  // the break, then no match, then the series at its years
  EXPECT_NE(std::string::npos, plotted[0].find("data-series=\"BROKEN\""));
  // The heading takes its class from the rank and the year from verdict.breakYear.
  EXPECT_NE(std::string::npos, plotted[0].find("<h3 class=\"suggested\">BROKEN, 1900 to 1999: a ring missed near 1950</h3>"));
  EXPECT_NE(std::string::npos, plotted[1].find("<h3 class=\"nomatch\">NONE"));
  EXPECT_NE(std::string::npos, plotted[2].find("<h3>AT"));
  // at its years the line and the parts' r there; mended, the later part moved
  EXPECT_EQ(2, occurrences(plotted[0], "<g class=\"break\">"));
  EXPECT_NE(std::string::npos, plotted[0].find(">r 0.71 at 0</text>"));
  EXPECT_NE(std::string::npos, plotted[0].find(">r -0.02 at 0</text>"));
  EXPECT_NE(std::string::npos, plotted[0].find(">r 0.66 at +1</text>"));
  // The plot's data attributes carry the shift of the earlier part and verdict.shiftAfter.
  EXPECT_NE(std::string::npos, plotted[0].find("<div class=\"plot\" data-shift=\"0\" data-shift-after=\"1\">"));
  EXPECT_NE(std::string::npos, plotted[0].find("Mended: 1900 to 1949 at 0, 1950 to 1999 at +1 (tBP 9.1)"));
  // the chart of tBP by shift for those that need a look only
  EXPECT_EQ(1, occurrences(plotted[0], "<figure class=\"shifts\">"));
  // 21 bars, because every shift was given an overlap of 100.
  EXPECT_EQ(21, occurrences(plotted[0], "<rect class=\"shift\""));
  // NONE needs a look and gets a chart; AT needs none and gets no chart.
  EXPECT_EQ(1, occurrences(plotted[1], "<figure class=\"shifts\">"));
  EXPECT_EQ(0, occurrences(plotted[2], "<figure class=\"shifts\">"));
  // a key with every plot, saying what the shading means
  for (const std::string& section : plotted) {
    EXPECT_EQ(1, occurrences(section, "<p class=\"key\">Key: "));
    EXPECT_EQ(1, occurrences(section, "<span class=\"swatch suggested\"></span>"));
  }
  EXPECT_NE(std::string::npos, plotted[0].find("Dashed grey line: the break"));
  // the table's rows shaded by rank, and the list of those to look at
  EXPECT_NE(std::string::npos, page.find("<tr class=\"look suggested\"><td class=\"text\"><a href=\"#s2\">BROKEN"));
  EXPECT_NE(std::string::npos, page.find("<tr class=\"look nomatch\"><td class=\"text\"><a href=\"#s3\">NONE"));
  EXPECT_NE(std::string::npos, page.find("<tr><td class=\"text\"><a href=\"#s1\">AT"));
  // The list holds only the series that need a look, in plot order, each with its lookText.
  EXPECT_NE(std::string::npos, page.find("<ol class=\"look\">\n<li class=\"suggested\"><a href=\"#s2\">BROKEN</a>: a ring "
                                         "missed near 1950 (tBP 9.1)</li>\n<li class=\"nomatch\"><a href=\"#s3\">NONE</a>: "
                                         "no convincing match</li>\n</ol>"));
}

// The chart gets shifts -3..+3; +3 shares only 12 years, so it is left untried and gets no bar.
TEST(ShiftChart, ABarForEachShiftTriedTheNamedOneInItsColour) {
  LagSearch search;
  for (int shift = -3; shift <= 3; ++shift) {
    ShiftResult s;
    s.shift = shift;
    s.overlap = shift == 3 ? 12 : 100;  // +3 not tried
    // The second field is the overlap minus 2. Shift -2 has t 8.26, shift 0 a negative t, and
    // every other shift 0.4.
    s.tbp = {true, s.overlap - 2, 0.2, shift == -2 ? 8.26 : shift == 0 ? -1.5 : 0.4};
    search.shifts.push_back(s);
  }
  std::string svg;
  // 3.5 and 3.95 become the dotted and dashed lines, printed to one decimal (3.95 as 4.0). -2 is
  // the shift drawn in its own colour.
  appendShiftChartSvg(svg, {&search, 3.5, 3.95, -2});
  // Position 0: the chart is appended to the empty string with nothing before it.
  EXPECT_EQ(0u, svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"shifts\""));
  EXPECT_EQ(6, occurrences(svg, "<rect class=\"shift\""));
  EXPECT_EQ(0, occurrences(svg, "data-shift=\"3\""));
  EXPECT_NE(std::string::npos, svg.find("data-shift=\"-2\" data-t=\"8.3\""));
  // Only the bar of shift -2 takes that colour.
  EXPECT_EQ(1, occurrences(svg, "fill=\"#e65100\""));
  EXPECT_NE(std::string::npos, svg.find("dotted: 3.5, a match; dashed: 4.0, what another shift needs"));
  EXPECT_NE(std::string::npos, svg.find("<title>-2: tBP 8.3</title>"));
}

TEST(HtmlReport, SeriesNotTestedAreListedWithWhy) {
  std::vector<SeriesCheck> checks(3);
  checks[0].id = "EMPTY";
  // A last year before the first means no widths.
  checks[0].firstYear = 1900, checks[0].lastYear = 1899;
  checks[1].id = "ALONE";
  checks[1].firstYear = 1900, checks[1].lastYear = 1950;
  checks[2].id = "A<&>";
  // 12 shared years is under the 30 needed. The id's markup characters are expected escaped.
  checks[2].firstYear = 1900, checks[2].lastYear = 1950, checks[2].overlap = 12;
  ReportHeading heading;
  // A Latin-1 byte, expected in the heading as its UTF-8 form C3 A4.
  heading.fileName = "site \xe4.rwl";
  const std::string page = htmlReport(heading, checks, std::vector<SeriesCurves>(3));
  EXPECT_EQ(0u, page.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"));
  // None of the three is tested, so the heading counts 0 series over years 0 to 0.
  EXPECT_NE(std::string::npos, page.find("<h1>Crossdating check of site \xc3\xa4.rwl: 0 series, 0 to 0</h1>"));
  EXPECT_NE(std::string::npos, page.find("<li>EMPTY, 1900 to 1899: no widths</li>\n"
                                         "<li>ALONE, 1900 to 1950: nothing to compare with: the master has no values "
                                         "at its years</li>\n"
                                         "<li>A&lt;&amp;&gt;, 1900 to 1950: too short to test (12 years shared, 30 "
                                         "needed)</li>\n"));
  // With nothing tested, the page has no section and no chart.
  EXPECT_EQ(std::string::npos, page.find("<section"));
  EXPECT_EQ(std::string::npos, page.find("<svg"));
}

TEST(IndicesCsv, EveryYearOfEverySeriesWithEmptyFieldsWhereThereIsNoValue) {
  // A spans -2..0 with a zero width and a year without a value; B has one year.
  const std::vector<RingSeries> series{{"A,1", {-2, {1.25, 0, noValue}}}, {"B", {1999, {0.5}}}};
  // A's own curve also starts at -2, but its master starts at -3. Rows follow the series' years,
  // so A's row for -2 takes the master's second value, 4.7, and the master's year -3 gets no row.
  // noValue becomes an empty field, and -0.0000001 prints as 0.000000. Widths are printed to three
  // decimals and logs to six.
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
