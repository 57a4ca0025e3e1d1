#include "crossdate/report.h"

#include <cmath>
#include <cstdio>

#include "common/formats.h"
#include "common/visible_text.h"

namespace rwm {
namespace {

const std::string flagIndent(10, ' ');
constexpr int segmentsPerLine = 3;

std::string signedShift(int shift) { return shift > 0 ? "+" + std::to_string(shift) : std::to_string(shift); }

std::string stars(int count) { return std::string(static_cast<size_t>(count), '*'); }

std::string trimEnd(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A number as short as it goes, for sentences.
std::string compact(double value) {
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  return buffer;
}

std::string yearsText(int first, int last) { return std::to_string(first) + " to " + std::to_string(last); }

ScreenLines headingLines(const ReportHeading& h) {
  ScreenLines lines;
  lines.push_back("Crossdating check of " + h.fileName + ": " + std::to_string(h.seriesCount) + " series" +
                  ", " + yearsText(h.firstYear, h.lastYear));
  if (h.chronologyName.empty())
    lines.push_back("Master: for each series the mean indices of the file's other series");
  else
    lines.push_back("Master: chronology " + h.chronologyId + " of " + h.chronologyName + ", " +
                    yearsText(h.chronologyFirstYear, h.chronologyLastYear));
  const int lags = h.options.lags;
  lines.push_back("Shifts " + std::to_string(-lags) + " to " + signedShift(lags) + " years; segments of " +
                  std::to_string(h.options.segmentLength) + " years overlapping by " +
                  std::to_string(h.options.segmentLength / 2));
  return lines;
}

// Each column is a blank and a field, so that a number too wide for its field
// (asterisks) still stands apart.
std::string column(const std::string& field) { return " " + field; }

std::string tColumn(const Correlation& c) { return column(c.defined ? formatFixed(c.t, 6, 1) : "     -"); }

std::string tableRow(const SeriesCheck& c) {
  std::string row = padRight(visibleText(c.id), 8) + column(formatInt(c.firstYear, 6)) +
                    column(formatInt(c.lastYear, 6)) + column(formatInt(c.overlap, 5));
  if (!c.tested) return row + "  too short to test";
  row += tColumn(c.tbp) + tColumn(c.tho);
  row += column(c.glk.defined ? formatFixed(c.glk.percent, 5, 1) : "    -") + column(padRight(stars(c.glk.stars), 3));
  row += column(c.tbp.defined ? formatFixed(c.tbp.r, 6, 2) : "     -");
  if (c.lags.hasBest) row += column(formatInt(c.lags.bestShift, 5)) + column(formatFixed(c.lags.bestT, 6, 1));
  return trimEnd(row);
}

ScreenLines seriesTable(const std::vector<SeriesCheck>& checks) {
  ScreenLines lines{spaces(59) + "at best shift",
                    "Series    First   Last     n    tBP    tHO   Glk          r shift    tBP"};
  for (const SeriesCheck& c : checks) {
    lines.push_back(tableRow(c));
    if (c.datesBetterElsewhere())
      lines.push_back(flagIndent + datesBetterText(c.lags.bestShift) + " (tBP " +
                      compact(c.lags.bestT) + " against " + compact(c.tbp.t) + " at 0)");
    if (int segments = c.flaggedSegments())
      lines.push_back(flagIndent + std::to_string(segments) +
                      (segments == 1 ? " segment dates" : " segments date") + " better at another shift");
  }
  return lines;
}

// Appended to `line`: a segment's first year, r at shift 0, best shift and mark.
void appendSegmentCell(std::string& line, const SegmentResult& s) {
  line += "  ";
  appendInt(line, s.firstYear, 6);
  line += ' ';
  if (s.atZero.defined)
    appendFixed(line, s.atZero.r, 6, 2);
  else
    line += "     -";
  line += ' ';
  if (s.hasBest)
    appendInt(line, s.bestShift, 4);
  else
    line += "   -";
  line += s.flagged() ? " !" : "  ";
}

ScreenLines segmentTable(const ReportHeading& h, const std::vector<SeriesCheck>& checks) {
  ScreenLines lines{"Segments of " + std::to_string(h.options.segmentLength) +
                        " years from the year shown: r at shift 0 and the best shift",
                    "(\"!\" when that is not 0)"};
  for (const SeriesCheck& c : checks) {
    if (!c.tested || c.lags.segments.empty()) continue;
    std::string line = padRight(visibleText(c.id), 8);
    line.reserve(80);  // a line's cells appended without growing it
    int inLine = 0;
    for (const SegmentResult& s : c.lags.segments) {
      if (inLine == segmentsPerLine) {
        lines.push_back(trimEnd(std::move(line)));
        line.assign(8, ' ');
        line.reserve(80);
        inLine = 0;
      }
      appendSegmentCell(line, s);
      ++inLine;
    }
    lines.push_back(trimEnd(std::move(line)));
  }
  return lines;
}

ScreenLines summaryLines(const std::vector<SeriesCheck>& checks) {
  int tested = 0, better = 0, segments = 0;
  for (const SeriesCheck& c : checks) {
    tested += c.tested;
    better += c.datesBetterElsewhere();
    segments += c.flaggedSegments() > 0;
  }
  const int tooShort = static_cast<int>(checks.size()) - tested;
  return {std::to_string(tested) + " series tested, " + std::to_string(tooShort) + " too short to test",
          std::to_string(better) + " dated better at another shift, " + std::to_string(segments) +
              " with segments dated better at another shift"};
}

// CSV numbers: empty when there is none, "inf" as C++ and most readers spell it.
std::string csvNumber(bool defined, double value, int decimals) {
  if (!defined) return "";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

std::string csvText(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string csvRow(std::initializer_list<std::string> fields) {
  std::string row;
  for (const std::string& field : fields) {
    if (&field != fields.begin()) row += ',';
    row += field;
  }
  return row;
}

}  // namespace

std::string datesBetterText(int shift) {
  return "dates better at " + signedShift(shift) + (shift == 1 || shift == -1 ? " year" : " years");
}

ScreenLines reportTable(const ReportHeading& heading, const std::vector<SeriesCheck>& checks) {
  ScreenLines lines = headingLines(heading);
  lines.push_back("");
  append(lines, seriesTable(checks));
  lines.push_back("");
  append(lines, segmentTable(heading, checks));
  lines.push_back("");
  append(lines, summaryLines(checks));
  return lines;
}

ScreenLines reportCsv(const std::vector<SeriesCheck>& checks) {
  ScreenLines lines{"kind,series,first,last,n,tbp,tho,glk,glk_stars,r,best_shift,best_value,flag"};
  for (const SeriesCheck& c : checks) {
    std::string flag = !c.tested ? "too short to test"
                       : c.datesBetterElsewhere() ? datesBetterText(c.lags.bestShift) : "";
    const bool best = c.tested && c.lags.hasBest;
    lines.push_back(csvRow({"series", csvText(c.id), std::to_string(c.firstYear), std::to_string(c.lastYear),
                            std::to_string(c.overlap), csvNumber(c.tbp.defined, c.tbp.t, 3),
                            csvNumber(c.tho.defined, c.tho.t, 3), csvNumber(c.glk.defined, c.glk.percent, 2),
                            c.glk.defined ? stars(c.glk.stars) : "", csvNumber(c.tbp.defined, c.tbp.r, 4),
                            best ? std::to_string(c.lags.bestShift) : "", csvNumber(best, c.lags.bestT, 3),
                            flag}));
    if (!c.tested) continue;
    for (const SegmentResult& s : c.lags.segments)
      lines.push_back(csvRow({"segment", csvText(c.id), std::to_string(s.firstYear), std::to_string(s.lastYear),
                              std::to_string(s.atZero.n), "", "", "", "",
                              csvNumber(s.atZero.defined, s.atZero.r, 4),
                              s.hasBest ? std::to_string(s.bestShift) : "", csvNumber(s.hasBest, s.bestR, 4),
                              s.flagged() ? "best at " + signedShift(s.bestShift) : ""}));
  }
  return lines;
}

}  // namespace rwm
