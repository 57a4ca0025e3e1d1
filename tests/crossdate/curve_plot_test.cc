#include "crossdate/curve_plot.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace rwm {
namespace {

// n values from `first`, a little up and down, NaN at the positions `gaps`.
YearValues wavy(int first, int n, const std::vector<int>& gaps = {}) {
  YearValues v{first, {}};
  for (int i = 0; i < n; ++i) v.values.push_back(4.6 + 0.1 * ((i * 7) % 5 - 2));
  for (int g : gaps) v.values[static_cast<size_t>(g)] = noValue;
  return v;
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The points and the pieces (runs between gaps) of every path of a class.
struct Drawn {
  int points = 0;
  int pieces = 0;
};

Drawn drawn(const std::string& svg, const std::string& kind) {
  Drawn d;
  const std::regex path("<path class=\"" + kind + "\"[^>]* d=\"([^\"]*)\"");
  const std::regex number("-?[0-9.]+");
  for (std::sregex_iterator it(svg.begin(), svg.end(), path), end; it != end; ++it) {
    const std::string data = (*it)[1];
    int numbers = 0;
    for (std::sregex_iterator n(data.begin(), data.end(), number), none; n != none; ++n) ++numbers;
    d.points += numbers / 2;
    d.pieces += count(data, "M");
  }
  return d;
}

TEST(CurvePlot, APointForEachYearWithAValueAndTheMasterOverTheYearsShown) {
  struct Case {
    int first, years;
    std::vector<int> gaps;
    int shift;
    int bands, ownPieces;
  };
  const Case cases[] = {
      {1850, 100, {}, 0, 1, 1},
      {1850, 100, {0, 1, 98, 99}, 0, 1, 1},
      {1850, 100, {0, 1, 40, 98, 99}, 0, 1, 2},    // a year without an index parts the curve
      {1207, 757, {}, -3, 4, 4},                   // 1200 to 1999 in bands of 200 years
      {-1954, 600, {}, 2, 3, 3},                   // BC years
      {1000, 2900, {}, 0, 12, 12},
  };
  for (const Case& c : cases) {
    const YearValues own = wavy(c.first, c.years, c.gaps);
    const YearValues master = wavy(c.first - 20, c.years + 40);  // every year, and 20 on either side
    std::string svg;
    appendCurvePlotSvg(svg, {&own, &master, c.shift, nullptr});
    SCOPED_TRACE(c.first);
    EXPECT_EQ(c.bands, count(svg, "<svg "));
    EXPECT_EQ(c.years - static_cast<int>(c.gaps.size()), drawn(svg, "own").points);
    EXPECT_EQ(c.ownPieces, drawn(svg, "own").pieces);
    EXPECT_EQ(c.years, drawn(svg, "master").points);  // the series' years moved by the shift, not the band's
  }
}

TEST(CurvePlot, SegmentsInAStripColouredByRWithTheirMarks) {
  const YearValues own = wavy(1900, 100);
  std::vector<SegmentResult> segments(3);
  segments[0].firstYear = 1900, segments[0].lastYear = 1949;
  segments[0].atZero = {true, 50, 0.62, 0};
  segments[1].firstYear = 1925, segments[1].lastYear = 1974;
  segments[1].atZero = {true, 50, 0.10, 0};
  segments[1].hasBest = true, segments[1].bestShift = 1, segments[1].bestR = 0.55;
  segments[1].mark = SegmentMark::BetterElsewhere;
  segments[2].firstYear = 1950, segments[2].lastYear = 1999;
  segments[2].atZero = {true, 50, -0.05, 0};
  segments[2].mark = SegmentMark::NoSignificantShift;
  std::string svg;
  appendCurvePlotSvg(svg, {&own, &own, 0, &segments});
  EXPECT_EQ(3, count(svg, "<rect x=") - 1);  // and the curves' frame
  EXPECT_NE(std::string::npos, svg.find(">0.62</text>"));
  EXPECT_NE(std::string::npos, svg.find(">0.10 ! +1</text>"));
  EXPECT_NE(std::string::npos, svg.find(">-0.05 ?</text>"));
  EXPECT_NE(std::string::npos, svg.find("<title>1925 to 1974: r 0.10 at its years, best 0.55 at +1: dates better "
                                        "at another shift (!)</title>"));
  EXPECT_NE(std::string::npos, svg.find("fill=\"" + segmentFill(0.62) + "\""));
  // the first and third share a row, the second overlaps both: two rows
  EXPECT_EQ(2, count(svg, "y=\"96.0\" width"));
  EXPECT_EQ(1, count(svg, "y=\"111.0\" width"));
}

// A break: a line where the later part starts as drawn, each part's r
// beside it, in the band that holds it; drawn mended, the later part moved.
TEST(CurvePlot, ABreaksLineAndItsLaterPartAtItsOwnShift) {
  const YearValues own = wavy(1600, 400);  // 1600 to 1999: two bands of 200 years
  const YearValues master = wavy(1580, 440);
  struct Case {
    int shiftBefore, shiftAfter;
    int masterPoints;  // the years drawn: both parts as moved
  };
  for (const Case& c : {Case{0, 0, 400}, Case{0, 1, 401}, Case{0, -1, 399}, Case{-1, 0, 401}}) {
    SCOPED_TRACE(std::to_string(c.shiftBefore) + " " + std::to_string(c.shiftAfter));
    const BreakLine line{1762, c.shiftAfter, "r 0.55 at 0", "r 0.61 at +1"};
    std::string svg;
    appendCurvePlotSvg(svg, {&own, &master, c.shiftBefore, nullptr, &line});
    EXPECT_EQ(1, count(svg, "<g class=\"break\">")) << "in the band of 1762 only";
    EXPECT_NE(std::string::npos, svg.find(">r 0.55 at 0</text>"));
    EXPECT_NE(std::string::npos, svg.find(">r 0.61 at +1</text>"));
    EXPECT_EQ(400, drawn(svg, "own").points) << "every year, each part at its shift";
    EXPECT_EQ(c.masterPoints, drawn(svg, "master").points);
    // the break's line stands at the later part's first year as drawn, read
    // against the year axis of its band
    const std::string lineAt = "<g class=\"break\"><line x1=\"";
    const size_t at = svg.find(lineAt);
    ASSERT_NE(std::string::npos, at);
    const std::string band = svg.substr(svg.rfind("<svg ", at), svg.find("</svg>", at) - svg.rfind("<svg ", at));
    auto labelX = [&](int year) {
      const size_t label = band.find("\">" + std::to_string(year) + "</text>");
      return std::stod(band.substr(band.rfind("x=\"", label) + 3));
    };
    const double perYear = (labelX(1780) - labelX(1760)) / 20;
    // each x written to a tenth of a pixel
    EXPECT_NEAR(labelX(1760) + (2 + c.shiftAfter) * perYear, std::stod(svg.substr(at + lineAt.size())), 0.15);
  }
}

TEST(CurvePlot, FillsAndYearSteps) {
  EXPECT_EQ("#ffffff", segmentFill(-0.3));
  EXPECT_EQ("#ffffff", segmentFill(0));
  EXPECT_EQ("#8daf90", segmentFill(0.4));
  EXPECT_EQ("#1b5e20", segmentFill(0.8));
  EXPECT_EQ("#1b5e20", segmentFill(1));
  struct Case {
    double pixelsPerYear;
    int step;
  };
  for (const Case& c : {Case{40, 1}, Case{15, 5}, Case{2.5, 20}, Case{0.9, 50}, Case{0.05, 1000}})
    EXPECT_EQ(c.step, yearLabelStep(c.pixelsPerYear)) << c.pixelsPerYear;
}

}  // namespace
}  // namespace rwm
