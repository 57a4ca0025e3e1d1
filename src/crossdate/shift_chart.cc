/*
 * Draws a series' tBP at each tried shift as an SVG bar chart appended to a string, with a left
 * margin that matches the curve plots. The vertical scale is fixed first from every finite tBP,
 * the threshold and the bar. One pass then writes each shift's label and bar, and horizontal lines
 * for tBP 0, the threshold and, where it applies, the bar close the chart with a key.
 */
#include "crossdate/shift_chart.h"

#include <algorithm>
#include <cmath>

#include "crossdate/check_words.h"
#include "crossdate/curve_plot.h"
#include "crossdate/markup.h"

namespace rwm {
namespace {

constexpr int chartLeft = 44;  // as the curves' plots, so the two line up
constexpr int chartRight = 8;
constexpr int chartTop = 8;
constexpr int chartHeight = 60;
constexpr int labelsHeight = 14;
constexpr int keyHeight = 12;

void appendNumberText(std::string& out, double value) { appendDecimal(out, value, 1); }

}  // namespace

void appendShiftChartSvg(std::string& out, const ShiftChart& chart) {
  const LagSearch& search = *chart.search;
  const int count = static_cast<int>(search.shifts.size());
  if (count == 0) return;
  // the scale: every finite tBP tried, and the two lines, with room above
  double top = chart.bar, bottom = 0;
  // Starting bottom at 0 keeps the tBP 0 line in the chart even when every tBP is positive.
  for (const ShiftResult& s : search.shifts)
    if (s.tried() && std::isfinite(s.tbp.t)) {
      top = std::max(top, s.tbp.t);
      bottom = std::min(bottom, s.tbp.t);
    }
  // Ten percent of headroom: with a highest value of 5, the top reads 5.5.
  top *= 1.1;
  const double span = top - bottom;
  // Clamped, so an out-of-scale value lands on an edge; with top 5.5 and bottom 0, tBP 0 maps to 8
  // + 60 = 68 and tBP 5.5 to 8.
  auto y = [&](double t) { return chartTop + (top - std::clamp(t, bottom, top)) / span * chartHeight; };
  const double width = plotWidth - chartLeft - chartRight;
  const double step = width / count;
  const int height = chartTop + chartHeight + labelsHeight + keyHeight;
  const int labelsY = chartTop + chartHeight + labelsHeight - 3;
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"shifts\" width=\"" + std::to_string(plotWidth) +
         "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(plotWidth) + ' ' +
         std::to_string(height) + "\" font-family=\"sans-serif\" font-size=\"9\">";
  const int lags = count / 2;
  // a label every shift where they stand 14 pixels apart, else every fifth
  const int labelEvery = step >= 14 ? 1 : step * 5 >= 14 ? 5 : 10;
  for (int k = 0; k < count; ++k) {
    const ShiftResult& s = search.shifts[static_cast<size_t>(k)];
    const double x = chartLeft + k * step;
    // The label is written before the check for an untried shift, so such a shift keeps its label
    // but gets no bar.
    if (s.shift % labelEvery == 0) {
      out += "<text x=\"";
      appendNumberText(out, x + step / 2);
      out += "\" y=\"" + std::to_string(labelsY) + "\" text-anchor=\"middle\">" + signedShift(s.shift) + "</text>";
    }
    if (!s.tried()) continue;
    const double t = s.tbp.t;
    // Each bar runs from the tBP 0 line to its value: upward for a positive tBP, downward for a
    // negative one.
    const double y0 = y(0), yt = y(t);
    const char* fill = s.shift == chart.marked ? "#e65100" : s.shift == 0 ? masterColour : "#9e9e9e";
    out += "<rect class=\"shift\" data-shift=\"" + std::to_string(s.shift) + "\" data-t=\"" + decimalText(t, 1) +
           "\" x=\"";
    appendNumberText(out, x + step * 0.15);
    out += "\" y=\"";
    appendNumberText(out, std::min(y0, yt));
    out += "\" width=\"";
    appendNumberText(out, step * 0.7);
    out += "\" height=\"";
    // At least half a pixel high, so a tBP of 0 still shows a bar.
    appendNumberText(out, std::max(std::fabs(yt - y0), 0.5));
    out += "\" fill=\"" + std::string(fill) + "\"><title>" + signedShift(s.shift) + ": tBP " + decimalText(t, 1) +
           "</title></rect>";
  }
  auto level = [&](double t, const char* dash) {
    const double at = y(t);
    out += "<line x1=\"" + std::to_string(chartLeft) + "\" x2=\"" + std::to_string(plotWidth - chartRight) +
           "\" y1=\"";
    appendNumberText(out, at);
    out += "\" y2=\"";
    appendNumberText(out, at);
    out += "\" stroke=\"#616161\" stroke-width=\"0.8\"" + std::string(dash) + "/>";
  };
  level(0, "");
  out += "<text x=\"" + std::to_string(chartLeft - 4) + "\" y=\"";
  appendNumberText(out, y(0) + 3);
  out += "\" text-anchor=\"end\">tBP 0</text>";
  level(chart.minimumT, " stroke-dasharray=\"2 2\"");
  std::string key = "dotted: " + decimalText(chart.minimumT, 1) + ", a match";
  // The bar's line and its key appear only when the bar is stricter than the threshold and some
  // shift other than 0 was tried.
  if (chart.bar > chart.minimumT && lags > 0) {
    level(chart.bar, " stroke-dasharray=\"6 3\"");
    key += "; dashed: " + decimalText(chart.bar, 1) + ", what another shift needs";
  }
  out += "<text x=\"" + std::to_string(chartLeft) + "\" y=\"" + std::to_string(height - 2) + "\" fill=\"#424242\">" +
         markupText("tBP at each shift; " + key) + "</text>";
  out += "</svg>";
}

}  // namespace rwm
