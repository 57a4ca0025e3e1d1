/*
 * Builds the crossdating report as one XHTML string meant to print on A4: a heading, a warning
 * when the master fits few series, a table of every series with its shading key, a summary, the
 * list of series to look at, then one section of plots per plotted series and a list of those not
 * plotted. Sections follow plotOrder, those needing a look first, and are reached from the table
 * and list by the anchor s1, s2, ... of the series' place in `checks`. Each section draws the
 * curves at the series' years, a second plot at a shift or the two parts of a break, and a tBP
 * chart for a ranked series.
 */
#include "crossdate/html_report.h"

#include "crossdate/check_words.h"
#include "crossdate/curve_plot.h"
#include "crossdate/markup.h"
#include "crossdate/shift_chart.h"
#include "crossdate/verdict.h"

namespace rwm {
namespace {

// The colours of span.own and span.master repeat seriesColour and masterColour, so the legend's
// words match the curves only while both are changed together; the break-* rules keep headings
// with what follows, and rows and plots whole, across printed pages.
const char* const style =
    "@page { size: A4; margin: 12mm; }\n"
    "body { font-family: sans-serif; font-size: 10pt; color: #111111; max-width: 700px; margin: 8px auto; }\n"
    "h1 { font-size: 14pt; margin: 0 0 4px; }\n"
    "h2 { font-size: 12pt; border-bottom: 1px solid #999999; margin: 18px 0 6px; break-after: avoid; }\n"
    "h3 { font-size: 10.5pt; margin: 0 0 2px; padding: 1px 3px; break-after: avoid; }\n"
    "p { margin: 2px 0; }\n"
    "p.warning { font-weight: bold; color: #b71c1c; }\n"
    "table { border-collapse: collapse; font-size: 8.5pt; }\n"
    "th, td { padding: 1px 4px; text-align: right; white-space: nowrap; }\n"
    "th { border-bottom: 1px solid #999999; }\n"
    "th.text, td.text { text-align: left; }\n"
    "tr { break-inside: avoid; }\n"
    "tr.look td { background: #fff3e0; }\n"
    "tr.note td { text-align: left; color: #444444; padding-left: 3em; white-space: normal; }\n"
    ".suggested, tr.suggested td { background: #ffb74d; }\n"
    ".weak, tr.weak td { background: #ffe0b2; }\n"
    ".nomatch, tr.nomatch td { background: #d7d7d7; }\n"
    ".marked, tr.marked td { background: #fff59d; }\n"
    "span.swatch { display: inline-block; width: 1.4em; height: 0.9em; border: 1px solid #888888; "
    "vertical-align: middle; }\n"
    "ol.look { margin: 4px 0; padding-left: 2.2em; }\n"
    "section.series { margin: 10px 0 16px; }\n"
    "p.stats, p.caption { font-size: 9pt; color: #333333; }\n"
    "p.caption { margin-top: 4px; break-after: avoid; }\n"
    "p.key { font-size: 8pt; color: #333333; margin-top: 4px; break-inside: avoid; }\n"
    "figure.shifts { margin: 4px 0 0; break-inside: avoid; }\n"
    "figure.shifts figcaption { font-size: 9pt; color: #333333; }\n"
    "svg.band, svg.shifts { display: block; max-width: 100%; height: auto; break-inside: avoid; }\n"
    "span.own { color: #c62828; font-weight: bold; }\n"
    "span.master { color: #1565c0; font-weight: bold; }\n"
    "a { color: inherit; }\n";

// 1-based: series 0 is "s1"; table links, look list and section ids all call this, so they agree.
std::string anchor(size_t k) { return "s" + std::to_string(k + 1); }

// The text goes in as given; callers escape it with markupText when it may hold markup.
std::string cell(const std::string& text, const char* kind = nullptr) {
  return kind ? "<td class=\"" + std::string(kind) + "\">" + text + "</td>" : "<td>" + text + "</td>";
}

// An undefined correlation shows "-" instead of a t.
std::string tCell(const Correlation& c) { return cell(c.defined ? decimalText(c.t, 1) : "-"); }

std::string paragraphs(const ScreenLines& lines, const char* kind = nullptr) {
  std::string out;
  for (const std::string& line : lines)
    out += (kind ? "<p class=\"" + std::string(kind) + "\">" : std::string("<p>")) + markupText(line) + "</p>\n";
  return out;
}

// The class that shades a series by how urgently it wants a look.
const char* rankClass(LookRank rank) {
  // The names match the style's rules and the swatches of shadingKey; None gives an empty class.
  switch (rank) {
    case LookRank::Suggested:
      return "suggested";
    case LookRank::WeaklySuggested:
      return "weak";
    case LookRank::NoMatch:
      return "nomatch";
    case LookRank::MarkedOnly:
      return "marked";
    case LookRank::None:
      break;
  }
  return "";
}

std::string swatch(const char* kind) { return "<span class=\"swatch " + std::string(kind) + "\"></span> "; }

// What the shading says, so that a page printed alone explains it.
std::string shadingKey() {
  return "Shading: " + swatch("suggested") + "a ring missed or counted twice, or a shift: look here first; " +
         swatch("weak") + "the same on weak evidence; " + swatch("nomatch") + "no convincing match; " +
         swatch("marked") + "segments marked only.";
}

// Why a series is not plotted.
std::string untestedText(const SeriesCheck& c) {
  // Checked in this order: a series whose last year is before its first has no widths, then one
  // sharing no year, then one sharing too few.
  if (c.lastYear < c.firstYear) return "no widths";
  if (c.overlap == 0) return "nothing to compare with: the master has no values at its years";
  return "too short to test (" + std::to_string(c.overlap) + " years shared, " + std::to_string(minimumOverlap) +
         " needed)";
}

std::string seriesTableMarkup(const ReportHeading& heading, const std::vector<SeriesCheck>& checks) {
  // Twelve columns: an untested row fills the eight after ID, first, last and n with one cell, and
  // a note spans all twelve; adding a column means changing both spans.
  std::string out =
      "<table class=\"series\">\n<tr><th class=\"text\">Series</th><th>First</th><th>Last</th><th>n</th>"
      "<th>tBP</th><th>tHO</th><th>Glk</th><th class=\"text\"></th><th>r</th><th>best shift</th>"
      "<th>tBP there</th><th class=\"text\">verdict</th></tr>\n";
  for (size_t k = 0; k < checks.size(); ++k) {
    const SeriesCheck& c = checks[k];
    const std::string id = markupText(c.id);
    const LookRank rank = lookRank(c);
    // A row to look at gets both "look" and its rank class; the rank rules come later in the style
    // with equal weight, so their background wins.
    out += rank != LookRank::None ? "<tr class=\"look " + std::string(rankClass(rank)) + "\">" : "<tr>";
    // Only tested series have a section to link to.
    out += cell(c.tested ? "<a href=\"#" + anchor(k) + "\">" + id + "</a>" : id, "text");
    out += cell(std::to_string(c.firstYear)) + cell(std::to_string(c.lastYear)) + cell(std::to_string(c.overlap));
    if (c.tested) {
      out += tCell(c.tbp) + tCell(c.tho);
      out += cell(c.glk.defined ? decimalText(c.glk.percent, 1) : "-") + cell(starsText(c.glk.stars), "text");
      out += cell(c.tbp.defined ? decimalText(c.tbp.r, 2) : "-");
      // Two empty cells keep the columns in place when no best shift was found.
      out += c.lags.hasBest ? cell(signedShift(c.lags.bestShift)) + cell(decimalText(c.lags.bestT, 1))
                            : cell("") + cell("");
      out += cell(markupText(verdictText(c.verdict)), "text");
    } else {
      out += "<td colspan=\"8\" class=\"text\">" + untestedText(c) + "</td>";
    }
    out += "</tr>\n";
    for (const std::string& note : reportSeriesNotes(heading, c))
      out += "<tr class=\"note\"><td colspan=\"12\">" + markupText(note) + "</td></tr>\n";
  }
  return out + "</table>\n<p class=\"key\">" + shadingKey() + "</p>\n";
}

// The series to look at, strongest first, each leading to its plot.
std::string lookListMarkup(const std::vector<SeriesCheck>& checks) {
  const std::vector<size_t> order = lookOrder(checks);
  // With no series to look at, neither the heading nor the list is written.
  if (order.empty()) return "";
  std::string out = "<p>" + markupText(lookListHeading) + "</p>\n<ol class=\"look\">\n";
  for (size_t k : order)
    out += "<li class=\"" + std::string(rankClass(lookRank(checks[k]))) + "\"><a href=\"#" + anchor(k) + "\">" +
           markupText(checks[k].id) + "</a>: " + markupText(lookText(checks[k])) + "</li>\n";
  return out + "</ol>\n";
}

std::string legend(const ReportHeading& heading) {
  // The overlap is half the segment length rounded down: segments of 50 years overlap by 25, of 25
  // by 12.
  const int length = heading.options.segmentLength;
  return "<p class=\"legend\">Each plot shows, year by year, the series' Baillie-Pilcher log indices "
         "(<span class=\"own\">red line</span>) and the master's (<span class=\"master\">blue line</span>), each "
         "scaled to its own spread: the grey middle line is each curve's mean, the dashed lines two of its "
         "standard deviations above and below (values beyond 3.5 are drawn at the edge). A series that dates at "
         "its years goes up and down with the master. A series that needs a look is drawn a second time at the "
         "shift it fits best, moved by that many years against the master; a series with a ring missed or "
         "counted twice is drawn with the part after the break at its own shift, the break a dashed line with "
         "the r of each part beside it. Long series are drawn in bands of at most " +
         std::to_string(bandYears) + " years, one under another.</p>\n" +
         "<p class=\"legend\">Under the curves at the series' own years, a strip shows its segments of " +
         std::to_string(length) + " years, overlapping by " + std::to_string(length / 2) +
         " (overlapping segments in rows of their own), each coloured by its r at its years: white for r 0 or "
         "less to dark green for r 0.8 or more, the r written in it where it fits. An orange frame and \"!\" "
         "with a shift: that segment dates better at that shift; a dashed purple frame and \"?\": it matches at "
         "no shift. A pointer resting on a segment shows its years and r. Under the plots of a series that needs "
         "a look, a bar for its tBP at each shift tried.</p>\n";
}

// The key repeated with each series' plots, for a page printed alone.
std::string plotKey(const SeriesCheck& c) {
  std::string key = "Key: <span class=\"own\">red</span>, the series; <span class=\"master\">blue</span>, the "
                    "master, each scaled to its own spread. Segments by r at its years, white (0) to dark green "
                    "(0.8); orange frame \"!\": better at another shift; dashed purple \"?\": no shift fits.";
  // The break and bar sentences are added only for the series whose plots hold them.
  if (c.verdict.kind == VerdictKind::Break)
    key += " Dashed grey line: the break, the r of each part as drawn beside it.";
  if (needsALook(c))
    key += " Bars: tBP at each shift, the one named in orange, shift 0 in blue.";
  return "<p class=\"key\">" + key + " " + shadingKey() + "</p>\n";
}

std::string statsText(const SeriesCheck& c) {
  return std::to_string(c.overlap) + " years shared with the master; tBP " +
         (c.tbp.defined ? decimalText(c.tbp.t, 1) : "-") + ", tHO " + (c.tho.defined ? decimalText(c.tho.t, 1) : "-") +
         ", Glk " + glkText(c.glk);
}

std::string shiftCaption(const SeriesCheck& c, int shift) {
  const int years = shift < 0 ? -shift : shift;
  // Example: shift -3 reads "At " + signedShift(-3) + " years: every year of the series 3
  // earlier"; a shift of 1 gets "year". Only a non-zero shift reaches here, since 0 would read as
  // earlier.
  return "At " + signedShift(shift) + (years == 1 ? " year" : " years") + ": every year of the series " +
         std::to_string(years) + (shift > 0 ? " later" : " earlier") + " (tBP " +
         decimalText(c.lags.atShift(shift).tbp.t, 1) + ")";
}

void appendPlot(std::string& out, const CurvePlot& plot, const std::string& caption) {
  // The plot's shifts go into data attributes, the later part's only when there is a break.
  out += "<div class=\"plot\" data-shift=\"" + std::to_string(plot.shift) + "\"";
  if (plot.breakLine) out += " data-shift-after=\"" + std::to_string(plot.breakLine->shiftAfter) + "\"";
  out += "><p class=\"caption\">" + markupText(caption) + "</p>\n";
  appendCurvePlotSvg(out, plot);
  out += "\n</div>\n";
}

// "r 0.55 at 0": a part's r at `shift`, its own or the other part's (one of
// the two is 0).
std::string partR(const SeriesPart& part, int shift) {
  const Correlation& c = shift == part.shift ? part.fit : part.atOther;
  return "r " + (c.defined ? decimalText(c.r, 2) : std::string("-")) + " at " + signedShift(shift);
}

// A break drawn at the series' years, and mended: each part at its shift.
void appendBreakPlots(std::string& out, const SeriesCheck& c, const SeriesCurves& curves) {
  const RingBreak& b = c.ringBreak;
  // As dated both parts sit at 0, so each r shown is its r at shift 0; only this plot has the
  // segment strip.
  const BreakLine asDated{b.year, 0, partR(b.before, 0), partR(b.after, 0)};
  appendPlot(out, {&curves.own, &curves.master, 0, &c.lags.segments, &asDated}, "At its years");
  // Mended, the whole series moves by the earlier part's shift and the later part is drawn at its
  // own shift from the break year.
  const BreakLine mended{b.year, b.after.shift, partR(b.before, b.before.shift), partR(b.after, b.after.shift)};
  appendPlot(out, {&curves.own, &curves.master, b.before.shift, nullptr, &mended},
             "Mended: " + yearRange(b.before.firstYear, b.before.lastYear) + " at " + signedShift(b.before.shift) +
                 ", " + yearRange(b.after.firstYear, b.after.lastYear) + " at " + signedShift(b.after.shift) +
                 " (tBP " + decimalText(b.mended.t, 1) + ")");
}

void appendShiftChart(std::string& out, const ReportHeading& heading, const SeriesCheck& c) {
  ShiftChart chart;
  chart.search = &c.lags;
  chart.minimumT = heading.options.minimumT;
  chart.bar = suggestionBarFor(c.lags, heading.options.minimumT);
  // The bar picked out is the verdict's shift when it dates better elsewhere, otherwise the best
  // shift found.
  chart.marked = c.verdict.kind == VerdictKind::DatesBetter ? c.verdict.shift : c.lags.bestShift;
  out += "<figure class=\"shifts\"><figcaption>tBP at each shift from " + signedShift(-heading.options.lags) +
         " to " + signedShift(heading.options.lags) + "</figcaption>\n";
  appendShiftChartSvg(out, chart);
  out += "\n</figure>\n";
}

void appendSeriesSection(std::string& out, const ReportHeading& heading, const SeriesCheck& c,
                         const SeriesCurves& curves, size_t k) {
  const LookRank rank = lookRank(c);
  out += "<section class=\"series\" id=\"" + anchor(k) + "\" data-series=\"" + markupText(c.id) +
         "\" data-look=\"" + (rank != LookRank::None ? "yes" : "no") + "\">\n";
  out += std::string("<h3") + (rank != LookRank::None ? " class=\"" + std::string(rankClass(rank)) + "\"" : "") +
         ">" + markupText(c.id) + ", " + yearRange(c.firstYear, c.lastYear) + ": " +
         markupText(verdictText(c.verdict)) + "</h3>\n";
  out += "<p class=\"stats\">" + markupText(statsText(c)) + "</p>\n";
  out += paragraphs(reportSeriesNotes(heading, c), "stats");
  if (c.verdict.kind == VerdictKind::Break) {
    appendBreakPlots(out, c, curves);
  } else {
    CurvePlot plot{&curves.own, &curves.master, 0, &c.lags.segments, nullptr};
    appendPlot(out, plot, "At its years");
    // A second plot only at a non-zero lookShift; its segments are left out, since the strip is
    // drawn only at shift 0.
    if (const int shift = lookShift(c)) {
      plot.shift = shift;
      plot.segments = nullptr;
      appendPlot(out, plot, shiftCaption(c, shift));
    }
  }
  // Ranked series also get the tBP bar chart.
  if (rank != LookRank::None) appendShiftChart(out, heading, c);
  out += plotKey(c);
  out += "</section>\n";
}

}  // namespace

// 0 means no second plot: for a series needing no look, for a break (drawn by appendBreakPlots),
// or for a search with no best shift; a DatesBetter verdict's own shift comes before the best
// shift.
int lookShift(const SeriesCheck& check) {
  if (!needsALook(check) || check.verdict.kind == VerdictKind::Break) return 0;
  if (check.verdict.kind == VerdictKind::DatesBetter) return check.verdict.shift;
  return check.lags.hasBest ? check.lags.bestShift : 0;
}

// lookOrder's series first, then every tested series needing no look, in file order; untested
// series are never added here.
std::vector<size_t> plotOrder(const std::vector<SeriesCheck>& checks) {
  std::vector<size_t> order = lookOrder(checks);
  for (size_t k = 0; k < checks.size(); ++k)
    if (checks[k].tested && !needsALook(checks[k])) order.push_back(k);
  return order;
}

std::string htmlReport(const ReportHeading& heading, const std::vector<SeriesCheck>& checks,
                       const std::vector<SeriesCurves>& curves) {
  // headingLines must not be empty: its first line is both the title and the h1, the rest become
  // paragraphs.
  const ScreenLines headingLines = reportHeadingLines(heading);
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"
      "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n<meta charset=\"UTF-8\"/>\n<title>" +
      markupText(headingLines.front()) + "</title>\n<style>\n" + style + "</style>\n</head>\n<body>\n";
  out += "<h1>" + markupText(headingLines.front()) + "</h1>\n";
  out += paragraphs(ScreenLines(headingLines.begin() + 1, headingLines.end()));
  const ScreenLines fit = masterFitLines(heading, checks);
  if (!fit.empty()) {
    std::string sentence;
    // The fit lines are joined by spaces into one warning paragraph.
    for (const std::string& line : fit) sentence += (sentence.empty() ? "" : " ") + line;
    out += paragraphs({sentence}, "warning");
  }
  out += "<h2>Series</h2>\n" + seriesTableMarkup(heading, checks);
  out += paragraphs(reportSummaryLines(heading, checks));
  out += lookListMarkup(checks);

  const std::vector<size_t> order = plotOrder(checks);
  size_t plottedYears = 0;
  // curves must hold an entry for each check, indexed like `checks`, as checkFile fills it when
  // given a vector.
  for (size_t k : order) plottedYears += static_cast<size_t>(curves[k].own.size());
  // Example: 3000 plotted years reserve some 120000 more bytes.
  out.reserve(out.size() + plottedYears * 40);  // two curves, some 8 bytes a point, and what goes with them
  // looks counts the leading run of `order` that needs a look; the headings below split the
  // sections there.
  size_t looks = 0;
  while (looks < order.size() && needsALook(checks[order[looks]])) ++looks;
  out += "<h2>Plots</h2>\n" + legend(heading);
  for (size_t i = 0; i < order.size(); ++i) {
    // The first heading appears only when some series needs a look; the second when i reaches
    // looks, which is i == 0 when none do.
    if (i == 0 && looks > 0) out += "<h2>Series that need a look (" + std::to_string(looks) + ")</h2>\n";
    if (i == looks) out += "<h2>Series at their years (" + std::to_string(order.size() - looks) + ")</h2>\n";
    appendSeriesSection(out, heading, checks[order[i]], curves[order[i]], order[i]);
  }
  // When fewer series are plotted than checked, the heading counts the difference and the list
  // names each untested series with its reason.
  if (order.size() < checks.size()) {
    out += "<h2>Not plotted (" + std::to_string(checks.size() - order.size()) + ")</h2>\n<ul class=\"untested\">\n";
    for (const SeriesCheck& c : checks)
      if (!c.tested)
        out += "<li>" + markupText(c.id) + ", " + yearRange(c.firstYear, c.lastYear) + ": " + untestedText(c) +
               "</li>\n";
    out += "</ul>\n";
  }
  out += "</body>\n</html>\n";
  return out;
}

}  // namespace rwm
