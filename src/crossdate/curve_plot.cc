/*
 * Draws a series' values and the master's as SVG, one svg element per band of years, with the
 * curves as z-scores clamped at 3.5 standard deviations, optional break line, a strip of segments
 * in lanes and a year axis. appendCurvePlotSvg first works out the pieces the series is drawn in
 * (one at its shift, or two around a break), the two scales, the segment lanes and the bands, then
 * draws each band with appendBand. segmentFill and yearLabelStep are also given to callers
 * outside.
 */
#include "crossdate/curve_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "crossdate/check_words.h"
#include "crossdate/markup.h"

namespace rwm {
namespace {

// Plot widths in pixels; plotArea is what is left for the years.
constexpr int leftMargin = 44;  // the labels of the vertical scale
constexpr int rightMargin = 8;
constexpr double plotArea = plotWidth - leftMargin - rightMargin;
constexpr int curveTop = 8;
// The curve area runs from y 8 to 92; segment lanes and the axis sit below it.
constexpr int curveHeight = 84;
constexpr int laneHeight = 15;
constexpr int axisHeight = 24;
// Values further from the mean than this many standard deviations are drawn
// at the edge.
constexpr double zLimit = 3.5;

// Rounds down to a multiple of `step`, also for negatives: 15 gives 10, -15 gives -20.
long floorTo(long year, long step) { return year >= 0 ? year / step * step : -((-year + step - 1) / step) * step; }

struct Scale {
  double mean = 0;
  double deviation = 1;
};

// The mean and standard deviation of the values of years first..last.
Scale scaleOf(const YearValues& values, long first, long last) {
  double sum = 0, squares = 0;
  long n = 0;
  for (long year = first; year <= last; ++year) {
    const double v = values.at(year);
    if (!hasValue(v)) continue;
    sum += v;
    squares += v * v;
    ++n;
  }
  Scale scale;
  if (n == 0) return scale;
  scale.mean = sum / static_cast<double>(n);
  const double variance = squares / static_cast<double>(n) - scale.mean * scale.mean;
  if (variance > 1e-12) scale.deviation = std::sqrt(variance);
  return scale;
}

struct Band {
  long first = 0;  // the first year drawn
  int years = 0;
  double pixelsPerYear = 1;
  // A year's left edge in pixels within the plot.
  double x(double year) const { return leftMargin + (year - static_cast<double>(first)) * pixelsPerYear; }
};

// Bands of equal length from a year ending in 0, as few as bandYears allows.
std::vector<Band> bandsFor(long first, long last) {
  const long start = floorTo(first, 10);
  const long span = last - start + 1;
  const long count = (span + bandYears - 1) / bandYears;
  const long perBand = (span + count - 1) / count;
  const int years = static_cast<int>((perBand + 9) / 10 * 10);
  std::vector<Band> bands;
  for (long k = 0; k < count; ++k)
    bands.push_back({start + k * years, years, plotArea / years});
  return bands;
}

// Lanes for segments that overlap: each in the first lane whose last
// segment ends before it starts.
std::vector<int> segmentLanes(const std::vector<SegmentResult>& segments, int* laneCount) {
  std::vector<int> lanes;
  std::vector<int> laneEnd;
  for (const SegmentResult& s : segments) {
    size_t lane = 0;
    while (lane < laneEnd.size() && laneEnd[lane] >= s.firstYear) ++lane;
    if (lane == laneEnd.size()) laneEnd.push_back(s.lastYear);
    laneEnd[lane] = s.lastYear;
    lanes.push_back(static_cast<int>(lane));
  }
  *laneCount = static_cast<int>(laneEnd.size());
  return lanes;
}

// SVG coordinates carry one decimal.
void appendNumber(std::string& out, double value) { appendDecimal(out, value, 1); }


void appendLine(std::string& out, double x1, double y1, double x2, double y2, const char* rest) {
  out += "<line x1=\"";
  appendNumber(out, x1);
  out += "\" y1=\"";
  appendNumber(out, y1);
  out += "\" x2=\"";
  appendNumber(out, x2);
  out += "\" y2=\"";
  appendNumber(out, y2);
  out += "\" ";
  out += rest;
  out += "/>";
}

void appendText(std::string& out, double x, double y, const char* anchor, const std::string& text,
                const char* rest = "") {
  out += "<text x=\"";
  appendNumber(out, x);
  out += "\" y=\"";
  appendNumber(out, y);
  out += '"';
  if (anchor) {
    out += " text-anchor=\"";
    out += anchor;
    out += '"';
  }
  out += rest;
  out += '>';
  out += text;
  out += "</text>";
}

// z +3.5 maps to y 8, 0 to 50, -3.5 to 92.
double curveY(double z) { return curveTop + (zLimit - std::clamp(z, -zLimit, zLimit)) / (2 * zLimit) * curveHeight; }

// Curves take most of a report's bytes: each is drawn in a frame of its own
// whose x counts years from the band's first and whose y counts thousandths
// of the curve area's height from its top, so that a point is two short
// whole numbers.
constexpr double curveUnits = 1000;

// Years a plot shows, as drawn, each `offset` years after the year its
// value belongs to: the series' own, moved by the shift; with a break, the
// earlier part and the later one each at its own.
struct Shown {
  long first = 0;
  long last = 0;
  int offset = 0;
};

// One path: the values of the years the band draws within each of `pieces`.
void appendCurve(std::string& out, const YearValues& values, const std::vector<Shown>& pieces, const Band& band,
                 const Scale& scale, const char* colour, const char* kind) {
  out += "<path class=\"";
  out += kind;
  out += "\" fill=\"none\" stroke=\"";
  out += colour;
  out += "\" stroke-width=\"1.4\" stroke-linejoin=\"round\" vector-effect=\"non-scaling-stroke\" transform=\"translate(";
  // The frame starts at the centre of the band's first year, so each point stands mid-year;
  // vector-effect keeps the stroke width from being scaled.
  appendDecimal(out, band.x(static_cast<double>(band.first) + 0.5), 3);
  out += ' ';
  out += std::to_string(curveTop);
  out += ") scale(";
  appendDecimal(out, band.pixelsPerYear, 4);
  out += ' ';
  appendDecimal(out, curveHeight / curveUnits, 4);
  out += ")\" d=\"";
  bool started = false;
  for (const Shown& shown : pieces) {
    // A missing year lifts the pen, so the next point opens a new subpath with M, spaced from what
    // went before.
    bool penDown = false;
    const long end = std::min(band.first + band.years - 1, shown.last);
    for (long year = std::max(band.first, shown.first); year <= end; ++year) {
      // The drawn year maps back to the year the value belongs to: at shift +2, year 1852 drawn
      // shows the value of 1850.
      const double v = values.at(year - shown.offset);
      if (!hasValue(v)) {
        penDown = false;
        continue;
      }
      out += penDown ? " " : started ? " M" : "M";
      started = true;
      appendDecimal(out, static_cast<double>(year - band.first), 0);
      out += ' ';
      const double z = std::clamp((v - scale.mean) / scale.deviation, -zLimit, zLimit);
      // y in thousandths from the top: z 0 gives 500, z +3.5 gives 0.
      appendDecimal(out, (zLimit - z) / (2 * zLimit) * curveUnits, 0);
      penDown = true;
    }
  }
  out += "\"/>";
}

// r at its years, with the best shift after "!" or a "?" per the mark.
std::string segmentLabel(const SegmentResult& s) {
  std::string label = s.atZero.defined ? decimalText(s.atZero.r, 2) : "-";
  if (s.mark == SegmentMark::BetterElsewhere) label += " ! " + signedShift(s.bestShift);
  if (s.mark == SegmentMark::NoSignificantShift) label += " ?";
  return label;
}

std::string segmentTitle(const SegmentResult& s) {
  std::string title = yearRange(s.firstYear, s.lastYear) + ": r " + (s.atZero.defined ? decimalText(s.atZero.r, 2) : "-") +
                      " at its years";
  if (s.hasBest) title += ", best " + decimalText(s.bestR, 2) + " at " + signedShift(s.bestShift);
  return title + markMeaning(s.mark);
}

void appendSegment(std::string& out, const SegmentResult& s, int lane, const Band& band) {
  const long bandLast = band.first + band.years - 1;
  // Skips a segment wholly outside the band; one that crosses a band edge is cut at it.
  if (s.lastYear < band.first || s.firstYear > bandLast) return;
  const double x1 = band.x(static_cast<double>(std::max<long>(s.firstYear, band.first)));
  // x2 is the left edge of the year after the last, so the box covers its last year; a pixel is
  // left as a gap, at least 0.5 wide.
  const double x2 = band.x(static_cast<double>(std::min<long>(s.lastYear, bandLast)) + 1);
  // Lanes stack 4 pixels below the curve area.
  const double top = curveTop + curveHeight + 4 + lane * laneHeight;
  const double r = s.atZero.defined ? s.atZero.r : 0;
  out += "<g><title>" + segmentTitle(s) + "</title><rect x=\"";
  appendNumber(out, x1 + 0.5);
  out += "\" y=\"";
  appendNumber(out, top);
  out += "\" width=\"";
  appendNumber(out, std::max(x2 - x1 - 1, 0.5));
  out += "\" height=\"" + std::to_string(laneHeight - 2) + "\" fill=\"" +
         (s.atZero.defined ? segmentFill(r) : std::string("#eeeeee")) + '"';
  if (s.mark == SegmentMark::BetterElsewhere) out += " stroke=\"#e65100\" stroke-width=\"2\"";
  if (s.mark == SegmentMark::NoSignificantShift) out += " stroke=\"#6a1b9a\" stroke-width=\"1.5\" stroke-dasharray=\"3 2\"";
  out += "/>";
  const std::string label = segmentLabel(s);
  // about 5.5 pixels a character at the strip's type size
  if (x2 - x1 >= 6 + 5.5 * static_cast<double>(label.size()))
    appendText(out, x1 + 3, top + 10, nullptr, label, r > 0.5 ? " fill=\"#ffffff\"" : "");
  out += "</g>";
}

void appendAxis(std::string& out, const Band& band, double axisY) {
  appendLine(out, leftMargin, axisY, plotWidth - rightMargin, axisY, "stroke=\"#444444\"");
  const int step = yearLabelStep(band.pixelsPerYear);
  // a short tick every 10 years where they stand 4 pixels apart, a long one at each label
  const int tick = 10 * band.pixelsPerYear >= 4 && step % 10 == 0 ? 10 : step;
  const long bandEnd = band.first + band.years;
  std::string ticks, labels;
  // Starts at a multiple of the tick at or before the band's first year, so ticks fall on round
  // years; those before the band are skipped.
  for (long year = floorTo(band.first, tick); year <= bandEnd; year += tick) {
    if (year < band.first) continue;
    const double x = band.x(static_cast<double>(year));
    // the band's end is the next band's start: its label would stand past the edge
    const bool labelled = year % step == 0 && year < bandEnd;
    ticks += 'M';
    appendNumber(ticks, x);
    ticks += ' ';
    appendNumber(ticks, axisY);
    ticks += labelled ? "v5" : "v3";
    if (labelled) {
      labels += "<text x=\"";
      appendNumber(labels, x);
      labels += "\">" + std::to_string(year) + "</text>";
    }
  }
  out += "<path stroke=\"#444444\" d=\"" + ticks + "\"/><g text-anchor=\"middle\" transform=\"translate(0 ";
  appendNumber(out, axisY + 15);
  out += ")\">" + labels + "</g>";
}

// The break's line across the curves where the later part starts as drawn,
// each part's r on its side.
void appendBreakLine(std::string& out, const BreakLine& line, const Band& band) {
  // The year where the later part starts as drawn, its break year moved by its shift.
  const long at = static_cast<long>(line.year) + line.shiftAfter;
  if (at < band.first || at >= band.first + band.years) return;
  const double x = band.x(static_cast<double>(at));
  out += "<g class=\"break\">";
  appendLine(out, x, curveTop, x, curveTop + curveHeight, "stroke=\"#424242\" stroke-width=\"1.5\" stroke-dasharray=\"5 3\"");
  appendText(out, x - 4, curveTop + 10, "end", markupText(line.before), " font-weight=\"bold\"");
  appendText(out, x + 4, curveTop + 10, nullptr, markupText(line.after), " font-weight=\"bold\"");
  out += "</g>";
}

void appendBand(std::string& out, const CurvePlot& plot, const Band& band, const std::vector<Shown>& pieces,
                const Scale& ownScale, const Scale& masterScale, int lanes, const std::vector<int>& laneOf) {
  const int stripHeight = lanes * laneHeight;
  const int height = curveTop + curveHeight + 4 + stripHeight + axisHeight;
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"band\" width=\"" + std::to_string(plotWidth) +
         "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(plotWidth) + ' ' +
         std::to_string(height) + "\" font-family=\"sans-serif\" font-size=\"10\">";
  out += "<rect x=\"" + std::to_string(leftMargin) + "\" y=\"" + std::to_string(curveTop) + "\" width=\"";
  appendNumber(out, plotArea);
  out += "\" height=\"" + std::to_string(curveHeight) + "\" fill=\"#ffffff\" stroke=\"#999999\" stroke-width=\"0.6\"/>";
  // Dashed guides at +-2 sd and a solid one at the mean, on the same z scale as the curves.
  for (int level : {-2, 0, 2}) {
    const double y = curveY(level);
    appendLine(out, leftMargin, y, plotWidth - rightMargin, y,
               level == 0 ? "stroke=\"#bbbbbb\" stroke-width=\"0.6\""
                          : "stroke=\"#cccccc\" stroke-width=\"0.6\" stroke-dasharray=\"4 3\"");
    appendText(out, leftMargin - 4, y + 3.5, "end", level > 0 ? "+2 sd" : level < 0 ? "-2 sd" : "mean");
  }
  // The master is drawn unshifted across all the years either piece covers.
  const Shown all{pieces.front().first, pieces.back().last, 0};
  // The master first, so the series' curve lies over it.
  appendCurve(out, *plot.master, {all}, band, masterScale, masterColour, "master");
  appendCurve(out, *plot.own, pieces, band, ownScale, seriesColour, "own");
  if (plot.breakLine) appendBreakLine(out, *plot.breakLine, band);
  if (plot.segments)
    for (size_t k = 0; k < plot.segments->size(); ++k) appendSegment(out, (*plot.segments)[k], laneOf[k], band);
  // The axis goes below the segment strip, which has no height when there are no segments.
  appendAxis(out, band, curveTop + curveHeight + 4 + stripHeight + 2);
  out += "</svg>";
}

}  // namespace

std::string segmentFill(double r) {
  // r 0.8 or more gives #1b5e20, r 0 or less white. Example: r 0.4 gives share 0.5 and #8daf90.
  const double share = std::clamp(r / 0.8, 0.0, 1.0);
  // white to #1b5e20
  const int red = static_cast<int>(std::lround(255 + (0x1b - 255) * share));
  const int green = static_cast<int>(std::lround(255 + (0x5e - 255) * share));
  const int blue = static_cast<int>(std::lround(255 + (0x20 - 255) * share));
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", red, green, blue);
  return text;
}

// The smallest step whose labels stand 40 pixels or more apart: at 1.5 pixels a year, 20 gives 30
// and 25 gives 37.5, so 50.
int yearLabelStep(double pixelsPerYear) {
  for (int step : {1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500})
    if (step * pixelsPerYear >= 40) return step;
  return 1000;
}

void appendCurvePlotSvg(std::string& out, const CurvePlot& plot) {
  const YearValues& own = *plot.own;
  // A series with no years draws nothing.
  if (own.size() == 0) return;
  std::vector<Shown> pieces;
  if (plot.breakLine) {
    // The earlier part is drawn at the plot's shift up to the year before the break, the later
    // from the break on at its own shift.
    const BreakLine& b = *plot.breakLine;
    pieces.push_back({static_cast<long>(own.firstYear) + plot.shift, static_cast<long>(b.year) - 1 + plot.shift,
                      plot.shift});
    pieces.push_back({static_cast<long>(b.year) + b.shiftAfter, static_cast<long>(own.lastYear()) + b.shiftAfter,
                      b.shiftAfter});
  } else {
    pieces.push_back({static_cast<long>(own.firstYear) + plot.shift, static_cast<long>(own.lastYear()) + plot.shift,
                      plot.shift});
  }
  // The years drawn run from the first piece's start to the latest end of either.
  const long first = std::min(pieces.front().first, pieces.back().first);
  const long last = std::max(pieces.front().last, pieces.back().last);
  // The series' scale is over all its own years, the master's only over the years drawn.
  const Scale ownScale = scaleOf(own, own.firstYear, own.lastYear());
  const Scale masterScale = scaleOf(*plot.master, first, last);
  int lanes = 0;
  std::vector<int> laneOf;
  // Without segments no lanes are made and the strip has no height.
  if (plot.segments) laneOf = segmentLanes(*plot.segments, &lanes);
  for (const Band& band : bandsFor(first, last))
    appendBand(out, plot, band, pieces, ownScale, masterScale, lanes, laneOf);
}

}  // namespace rwm
