#include "crossdate/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/formats.h"
#include "common/visible_text.h"

namespace rwm {
namespace {

const std::string flagIndent(10, ' ');
constexpr int segmentsPerLine = 3;
constexpr size_t rowWidth = 72;  // a series' row up to its verdict

std::string stars(int count) { return std::string(static_cast<size_t>(count), '*'); }

std::string trimEnd(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string fixed(double value, int width, int decimals) {
  std::string text = formatFixed(value, width, decimals);
  dropNegativeZero(text, 0, true);
  return text;
}

std::string compact(double value) { return compactNumber(value); }

std::string yearsText(int first, int last) { return std::to_string(first) + " to " + std::to_string(last); }

ScreenLines headingLines(const ReportHeading& h) {
  ScreenLines lines;
  lines.push_back("Crossdating check of " + h.fileName + ": " + std::to_string(h.seriesCount) + " series" +
                  ", " + yearsText(h.firstYear, h.lastYear));
  if (h.masterName.empty())
    lines.push_back("Master: for each series the mean indices of the file's other series");
  else if (h.masterSeries > 0)
    lines.push_back("Master: the mean indices of the " + std::to_string(h.masterSeries) + " series of " +
                    h.masterName + ", " + yearsText(h.masterFirstYear, h.masterLastYear));
  else
    lines.push_back("Master: chronology " + h.chronologyId + " of " + h.masterName + ", " +
                    yearsText(h.masterFirstYear, h.masterLastYear));
  const int lags = h.options.lags;
  lines.push_back("Shifts " + std::to_string(-lags) + " to " + signedShift(lags) + " years; segments of " +
                  std::to_string(h.options.segmentLength) + " years overlapping by " +
                  std::to_string(h.options.segmentLength / 2));
  lines.push_back("A match: tBP " + compact(h.options.minimumT) + " or more with Glk significant (p < 0.05)");
  return lines;
}

// Each column is a blank and a field, so that a number too wide for its field
// (asterisks) still stands apart.
std::string column(const std::string& field) { return " " + field; }

std::string tColumn(const Correlation& c) { return column(c.defined ? fixed(c.t, 6, 1) : "     -"); }

// The verdict in the table's last column.
std::string verdictWord(const Verdict& v) {
  switch (v.kind) {
    case VerdictKind::AtItsYears:
      return "dated";
    case VerdictKind::DatesBetter:
      return signedShift(v.shift);
    case VerdictKind::NoConvincingMatch:
      return "none";
    case VerdictKind::TooShort:
      break;
  }
  return "";
}

std::string tableRow(const SeriesCheck& c) {
  std::string row = padRight(visibleText(c.id), 8) + column(formatInt(c.firstYear, 6)) +
                    column(formatInt(c.lastYear, 6)) + column(formatInt(c.overlap, 5));
  if (!c.tested) return row + "  too short to test";
  row += tColumn(c.tbp) + tColumn(c.tho);
  row += column(c.glk.defined ? fixed(c.glk.percent, 5, 1) : "    -") + column(padRight(stars(c.glk.stars), 3));
  row += column(c.tbp.defined ? fixed(c.tbp.r, 6, 2) : "     -");
  if (c.lags.hasBest) row += column(formatInt(c.lags.bestShift, 5)) + column(fixed(c.lags.bestT, 6, 1));
  return padRight(row, rowWidth) + column(verdictWord(c.verdict));
}

// Why no shift convinces: none reaches the threshold, Glk fails where one
// does, or the one that matches is not clearly better than shift 0.
std::string noMatchText(const SeriesCheck& c, double minimumT) {
  const std::string t = compact(minimumT);
  const ShiftResult* reaching = nullptr;
  const ShiftResult* matching = nullptr;
  for (const ShiftResult& s : c.lags.shifts) {
    if (!s.tried() || s.tbp.t < minimumT) continue;
    if (!reaching || s.tbp.t > reaching->tbp.t) reaching = &s;
    if (s.match(minimumT) && (!matching || s.tbp.t > matching->tbp.t)) matching = &s;
  }
  if (!reaching) return "no convincing match: tBP below " + t + " at every shift";
  if (!matching) return "no convincing match: Glk not significant where tBP reaches " + t;
  const ShiftResult& zero = c.lags.atShift(0);
  return "no convincing match: " + signedShift(matching->shift) + " matches (tBP " + compact(matching->tbp.t) +
         ") but not " + compact(flagMargin) + " above shift 0 (" + (zero.tried() ? compact(zero.tbp.t) : "-") + ")";
}

std::string sameAsText(const SameAs& s) {
  const std::string how = s.identical ? "same widths" : "r " + formatFixed(s.r, 5, 3);
  return "same as " + s.id + (s.file.empty() ? "" : " of " + s.file) + " (" + how + ", " + std::to_string(s.years) +
         " years): left out of " + (s.file.empty() ? "its master" : "the master");
}

std::string countedText(int count, const std::string& one, const std::string& more) {
  return std::to_string(count) + (count == 1 ? one : more);
}

// The notes under a series' row.
ScreenLines seriesNotes(const ReportHeading& h, const SeriesCheck& c) {
  ScreenLines lines;
  if (c.datesBetterElsewhere())
    lines.push_back(datesBetterText(c.verdict.shift) + " (tBP " + compact(c.lags.atShift(c.verdict.shift).tbp.t) +
                    " against " + compact(c.tbp.t) + " at 0)");
  if (c.verdict.kind == VerdictKind::NoConvincingMatch) lines.push_back(noMatchText(c, h.options.minimumT));
  if (int segments = c.markedSegments(SegmentMark::BetterElsewhere))
    lines.push_back(countedText(segments, " segment dates", " segments date") + " better at another shift");
  if (int segments = c.markedSegments(SegmentMark::NoSignificantShift))
    lines.push_back(countedText(segments, " segment matches", " segments match") + " at no shift");
  for (const SameAs& same : c.sameAs) lines.push_back(sameAsText(same));
  return lines;
}

ScreenLines seriesTable(const ReportHeading& h, const std::vector<SeriesCheck>& checks) {
  ScreenLines lines{spaces(59) + "at best shift",
                    "Series    First   Last     n    tBP    tHO   Glk          r shift    tBP verdict"};
  for (const SeriesCheck& c : checks) {
    lines.push_back(tableRow(c));
    for (const std::string& note : seriesNotes(h, c)) lines.push_back(flagIndent + visibleText(note));
  }
  return lines;
}

const char* markText(SegmentMark mark) {
  switch (mark) {
    case SegmentMark::BetterElsewhere:
      return " !";
    case SegmentMark::NoSignificantShift:
      return " ?";
    case SegmentMark::None:
      break;
  }
  return "  ";
}

// Appended to `line`: a segment's first year, r at shift 0, best shift and mark.
void appendSegmentCell(std::string& line, const SegmentResult& s) {
  line += "  ";
  appendInt(line, s.firstYear, 6);
  line += ' ';
  if (s.atZero.defined) {
    const size_t at = line.size();
    appendFixed(line, s.atZero.r, 6, 2);
    dropNegativeZero(line, at, true);
  } else {
    line += "     -";
  }
  line += ' ';
  if (s.hasBest)
    appendInt(line, s.bestShift, 4);
  else
    line += "   -";
  line += markText(s.mark);
}

ScreenLines segmentTable(const ReportHeading& h, const std::vector<SeriesCheck>& checks) {
  ScreenLines lines{"Segments of " + std::to_string(h.options.segmentLength) +
                        " years from the year shown: r at shift 0 and the best shift",
                    "\"!\": r at the best shift significant (p < 0.01) and " + formatFixed(h.options.markMargin, 4, 2) +
                        " or more above shift 0",
                    "\"?\": r significant at no shift"};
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

ScreenLines summaryLines(const ReportHeading& h, const std::vector<SeriesCheck>& checks) {
  int tested = 0, atYears = 0, better = 0, noMatch = 0, betterSegments = 0, nowhereSegments = 0;
  int sameInFile = 0, inMaster = 0;
  for (const SeriesCheck& c : checks) {
    tested += c.tested;
    atYears += c.verdict.kind == VerdictKind::AtItsYears;
    better += c.verdict.kind == VerdictKind::DatesBetter;
    noMatch += c.verdict.kind == VerdictKind::NoConvincingMatch;
    betterSegments += c.markedSegments(SegmentMark::BetterElsewhere) > 0;
    nowhereSegments += c.markedSegments(SegmentMark::NoSignificantShift) > 0;
    sameInFile += std::any_of(c.sameAs.begin(), c.sameAs.end(), [](const SameAs& s) { return s.file.empty(); });
    inMaster += std::any_of(c.sameAs.begin(), c.sameAs.end(), [](const SameAs& s) { return !s.file.empty(); });
  }
  const int tooShort = static_cast<int>(checks.size()) - tested;
  ScreenLines lines{
      std::to_string(tested) + " series tested, " + std::to_string(tooShort) + " too short to test",
      std::to_string(atYears) + " at their years, " + std::to_string(better) + " dated better at another shift, " +
          std::to_string(noMatch) + " with no convincing match",
      std::to_string(betterSegments) + " with segments dated better at another shift",
      std::to_string(nowhereSegments) + " with segments that match at no shift"};
  if (sameInFile > 0)
    lines.push_back(std::to_string(sameInFile) + " series each the same as another: neither is in the other's master");
  if (inMaster > 0)
    lines.push_back(countedText(inMaster, " series is", " series are") + " also in " + h.masterName +
                    ": left out of the master");
  for (const auto& [id, count] : h.sharedIds)
    lines.push_back("The ID " + visibleText(id) + " is used by " + std::to_string(count) + " series");
  return lines;
}

// CSV numbers: empty when there is none, "inf" as C++ and most readers spell it.
std::string csvNumber(bool defined, double value, int decimals) {
  if (!defined) return "";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  dropNegativeZero(text, 0, false);
  return text;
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

// What needs attention in a series: its verdict unless it dates at its years,
// and the series that are the same as it.
std::string seriesFlag(const SeriesCheck& c) {
  std::string flag = c.verdict.kind == VerdictKind::AtItsYears ? "" : verdictText(c.verdict);
  for (const SameAs& same : c.sameAs)
    flag += (flag.empty() ? "" : "; ") + ("same as " + same.id + (same.file.empty() ? "" : " of " + same.file));
  return flag;
}

std::string segmentFlag(const SegmentResult& s) {
  switch (s.mark) {
    case SegmentMark::BetterElsewhere:
      return "best at " + signedShift(s.bestShift);
    case SegmentMark::NoSignificantShift:
      return "matches at no shift";
    case SegmentMark::None:
      break;
  }
  return "";
}

}  // namespace

void dropNegativeZero(std::string& text, size_t from, bool keepWidth) {
  const size_t minus = text.find('-', from);
  if (minus == std::string::npos) return;
  bool zero = false;
  for (size_t i = minus + 1; i < text.size() && text[i] != ' ' && text[i] != ','; ++i) {
    if (text[i] == '0')
      zero = true;
    else if (text[i] != '.')
      return;  // a digit that is not 0, or no number ("-inf", asterisks)
  }
  if (!zero) return;
  if (keepWidth)
    text[minus] = ' ';
  else
    text.erase(minus, 1);
}

std::string compactNumber(double value) {
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  std::string text = buffer;
  dropNegativeZero(text, 0, false);
  return text;
}

ScreenLines reportTable(const ReportHeading& heading, const std::vector<SeriesCheck>& checks) {
  ScreenLines lines = headingLines(heading);
  lines.push_back("");
  append(lines, seriesTable(heading, checks));
  lines.push_back("");
  append(lines, segmentTable(heading, checks));
  lines.push_back("");
  append(lines, summaryLines(heading, checks));
  return lines;
}

ScreenLines reportHeadingLines(const ReportHeading& heading) { return headingLines(heading); }

ScreenLines reportSummaryLines(const ReportHeading& heading, const std::vector<SeriesCheck>& checks) {
  return summaryLines(heading, checks);
}

ScreenLines reportSeriesNotes(const ReportHeading& heading, const SeriesCheck& check) {
  return seriesNotes(heading, check);
}

std::string csvField(const std::string& text) { return csvText(text); }

ScreenLines reportCsv(const std::vector<SeriesCheck>& checks) {
  ScreenLines lines{"kind,series,first,last,n,tbp,tho,glk,glk_stars,r,best_shift,best_value,flag,verdict"};
  for (const SeriesCheck& c : checks) {
    const bool best = c.tested && c.lags.hasBest;
    lines.push_back(csvRow({"series", csvText(c.id), std::to_string(c.firstYear), std::to_string(c.lastYear),
                            std::to_string(c.overlap), csvNumber(c.tbp.defined, c.tbp.t, 3),
                            csvNumber(c.tho.defined, c.tho.t, 3), csvNumber(c.glk.defined, c.glk.percent, 2),
                            c.glk.defined ? stars(c.glk.stars) : "", csvNumber(c.tbp.defined, c.tbp.r, 4),
                            best ? std::to_string(c.lags.bestShift) : "", csvNumber(best, c.lags.bestT, 3),
                            csvText(seriesFlag(c)), verdictText(c.verdict)}));
    if (!c.tested) continue;
    for (const SegmentResult& s : c.lags.segments)
      lines.push_back(csvRow({"segment", csvText(c.id), std::to_string(s.firstYear), std::to_string(s.lastYear),
                              std::to_string(s.atZero.n), "", "", "", "",
                              csvNumber(s.atZero.defined, s.atZero.r, 4),
                              s.hasBest ? std::to_string(s.bestShift) : "", csvNumber(s.hasBest, s.bestR, 4),
                              segmentFlag(s), ""}));
  }
  return lines;
}

}  // namespace rwm
