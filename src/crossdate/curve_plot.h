#pragma once
// A series' plot in the HTML report: its Baillie-Pilcher log indices and the
// master's over the years, as inline SVG. A long series is drawn in bands of
// at most bandYears years, one under the other, each its own <svg> with its
// own year axis, so that 2900 years stay readable and a printed page breaks
// between bands. Each curve is scaled to its own spread (its mean at the
// middle line, two of its standard deviations at the dashed lines): the
// master, a mean of many series, swings less than any one of them, and what
// is compared is where the two go up and down together.
#include <string>
#include <vector>

#include "crossdate/lag_search.h"
#include "crossdate/year_values.h"

namespace rwm {

// The most years one band shows.
inline constexpr int bandYears = 250;
// Width of a band in CSS pixels: it fits an A4 page's printable width.
inline constexpr int plotWidth = 680;
// The curves' colours, named in the report's legend.
inline constexpr const char* seriesColour = "#c62828";  // red
inline constexpr const char* masterColour = "#1565c0";  // blue

// A break in a plot: a line where the later part starts, each part's r as
// drawn written beside it, and the later part drawn at a shift of its own.
struct BreakLine {
  int year = 0;        // the later part's first year, as dated
  int shiftAfter = 0;  // the later part drawn so many years later than dated
  std::string before;  // "r 0.55": the earlier part's r as drawn
  std::string after;
};

struct CurvePlot {
  const YearValues* own = nullptr;     // the series' log indices
  const YearValues* master = nullptr;  // the master's, covering the series' years moved by `shift`
  int shift = 0;                       // the series drawn `shift` years later than dated
  // Drawn in a strip under the curves, by calendar year: only at shift 0.
  const std::vector<SegmentResult>* segments = nullptr;
  // With a break, `shift` is the earlier part's.
  const BreakLine* breakLine = nullptr;
};

// The bands, one <svg> each, appended to `out`. Every curve is one <path>
// per band whose "d" holds one point (x y) per year that has a value, a gap
// starting a new "M"; the series' path carries class "own", the master's
// "master".
void appendCurvePlotSvg(std::string& out, const CurvePlot& plot);

// The fill of a segment with this r at its years: white at 0 or less to dark
// green at 0.8 or more ("#rrggbb").
std::string segmentFill(double r);

// The step between labelled years on an axis of `pixelsPerYear`: the least
// of 1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000 years that keeps
// labels 40 pixels apart.
int yearLabelStep(double pixelsPerYear);

}  // namespace rwm
