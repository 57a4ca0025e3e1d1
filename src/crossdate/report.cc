/*
 * Lays out the crossdating report as screen lines and CSV rows. reportTable joins, in order, the
 * heading, a warning when the master fits few series, and the series table with each series' notes
 * wrapped under its row. Then come the segment table at three cells a line, the counts of verdicts
 * and marks, and the series to look at in lookOrder's order. reportCsv writes a row for each
 * series and one for each segment of a tested series, all in the same seventeen columns.
 */
#include "crossdate/report.h"

#include <algorithm>

#include "common/formats.h"
#include "common/visible_text.h"
#include "crossdate/check_words.h"
#include "crossdate/file_check.h"
#include "crossdate/look_order.h"
#include "crossdate/significance.h"

namespace rwm {
namespace {

// With flagIndent's ten blanks, notes wrap to 70 characters.
constexpr size_t tableWidth = 80;
const std::string flagIndent(10, ' ');
constexpr int segmentsPerLine = 3;
constexpr size_t rowWidth = 72;  // a series' row up to its verdict

std::string trimEnd(std::string text) {
  // On an all-blank string find_last_not_of gives npos, and npos + 1 wraps to 0, erasing it all;
  // otherwise only trailing blanks go.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

ScreenLines headingLines(const ReportHeading& h) {
  ScreenLines lines;
  lines.push_back("Crossdating check of " + visibleText(h.fileName) + ": " + std::to_string(h.seriesCount) + " series" +
                  ", " + yearRange(h.firstYear, h.lastYear));
  // Three kinds of master: the file's own leave-one-out mean (no master name), the mean of a
  // master file's series (masterSeries > 0), or one chronology of a file.
  if (h.masterName.empty())
    lines.push_back("Master: for each series the mean indices of the file's other series");
  else if (h.masterSeries > 0)
    lines.push_back("Master: the mean indices of the " + std::to_string(h.masterSeries) + " series of " +
                    visibleText(h.masterName) + ", " + yearRange(h.masterFirstYear, h.masterLastYear));
  else
    lines.push_back("Master: chronology " + visibleText(h.chronologyId) + " of " + visibleText(h.masterName) + ", " +
                    yearRange(h.masterFirstYear, h.masterLastYear));
  const int lags = h.options.lags;
  // With lags 10 and length 50 this names shifts from -10 and an overlap of 25.
  lines.push_back("Shifts " + std::to_string(-lags) + " to " + signedShift(lags) + " years; segments of " +
                  std::to_string(h.options.segmentLength) + " years overlapping by " +
                  std::to_string(h.options.segmentLength / 2));
  lines.push_back("A match: tBP " + compactNumber(h.options.minimumT) + " or more with Glk significant (p < 0.05)");
  return lines;
}

// Each column is a blank and a field, so that a number too wide for its field
// (asterisks) still stands apart.
std::string column(const std::string& field) { return " " + field; }

// An undefined t is a right-aligned dash in the same six places.
std::string tColumn(const Correlation& c) { return column(c.defined ? numberField(c.t, 6, 1) : "     -"); }

std::string tableRow(const SeriesCheck& c) {
  // Fixed fields: the ID padded to 8, the years 6 wide and the overlap 5, each after a blank,
  // lining up with seriesTable's header.
  std::string row = padRight(visibleText(c.id), 8) + column(formatInt(c.firstYear, 6)) +
                    column(formatInt(c.lastYear, 6)) + column(formatInt(c.overlap, 5));
  // An untested series has no statistics; its row ends here without a verdict column.
  if (!c.tested) return row + "  too short to test";
  row += tColumn(c.tbp) + tColumn(c.tho);
  row += column(c.glk.defined ? numberField(c.glk.percent, 5, 1) : "    -") + column(padRight(starsText(c.glk.stars), 3));
  row += column(c.tbp.defined ? numberField(c.tbp.r, 6, 2) : "     -");
  // Without a best shift its two columns are left out, and padRight fills their room before the
  // verdict.
  if (c.lags.hasBest) row += column(formatInt(c.lags.bestShift, 5)) + column(numberField(c.lags.bestT, 6, 1));
  // Padding to 72 puts every verdict in one column, whatever statistics the row has.
  return padRight(row, rowWidth) + column(verdictWord(c.verdict));
}

// Why no shift convinces: none reaches the threshold, Glk fails where one
// does, the one that matches is not clearly better than shift 0 or not
// beyond what chance gives one of the shifts tried, or the master matches too
// few series for anything to be suggested.
std::string noMatchText(const SeriesCheck& c, double minimumT) {
  const std::string t = compactNumber(minimumT);
  // A withheld suggestion is explained first, with the verdict withheld and its tBP.
  if (c.suggestionWithheld)
    return "no convincing match: nothing is suggested against this master (best: " + verdictText(c.withheld) +
           ", tBP " + compactNumber(suggestionOf(c, c.withheld).t) + ")";
  const ShiftResult* reaching = nullptr;
  const ShiftResult* matching = nullptr;
  // One pass finds the highest tBP that reaches the threshold and the highest among matches; a
  // shift reaches without matching where its Glk is not significant.
  for (const ShiftResult& s : c.lags.shifts) {
    if (!s.tried() || s.tbp.t < minimumT) continue;
    if (!reaching || s.tbp.t > reaching->tbp.t) reaching = &s;
    if (s.match(minimumT) && (!matching || s.tbp.t > matching->tbp.t)) matching = &s;
  }
  if (!reaching) return "no convincing match: tBP below " + t + " at every shift";
  if (!matching) return "no convincing match: Glk not significant where tBP reaches " + t;
  const ShiftResult& zero = c.lags.atShift(0);
  const std::string matches = signedShift(matching->shift) + " matches (tBP " + compactNumber(matching->tbp.t) + ")";
  // A shift 0 not tried counts as not beaten. A match at +3 with tBP 5.2 against 4.6 at 0 falls
  // 0.4 short of the 1.0 margin.
  if (!zero.tried() || matching->tbp.t - zero.tbp.t < flagMargin)
    return "no convincing match: " + matches + " but not " + compactNumber(flagMargin) + " above 0 (" +
           (zero.tried() ? compactNumber(zero.tbp.t) : "-") + ")";
  // Here the match beat shift 0 by the margin but stayed under suggestionBarFor's bar for the
  // shifts tried.
  return "no convincing match: " + matches + ", below " + compactNumber(suggestionBarFor(c.lags, minimumT)) +
         " for a shift";
}

std::string sameAsText(const SameAs& s) {
  // Identical widths are named as such; otherwise r is written with three decimals in five places.
  const std::string how = s.identical ? "same widths" : "r " + formatFixed(s.r, 5, 3);
  // An empty file means the twin is in this file and the series leaves its own master; otherwise
  // the twin is in the master file.
  return "same as " + s.id + (s.file.empty() ? "" : " of " + s.file) + " (" + how + ", " + std::to_string(s.years) +
         " years): left out of " + (s.file.empty() ? "its master" : "the master");
}

std::string countedText(int count, const std::string& one, const std::string& more) {
  // A count of 1 takes the singular: 1 segment dates, 2 segments date.
  return std::to_string(count) + (count == 1 ? one : more);
}

// The notes under a series' row: a suggestion with its strength (and for a
// break its two parts), why nothing convinces, the marks, the same series.
ScreenLines seriesNotes(const ReportHeading& h, const SeriesCheck& c) {
  ScreenLines lines;
  const Suggestion suggestion = suggestionOf(c);
  // Only a suggestion made gets its advice and strength lines; a break adds its parts either way.
  if (suggestion.made) {
    lines.push_back(verdictWithAdvice(c.verdict));
    lines.push_back(strengthText(suggestion, c.tbp));
  }
  if (c.verdict.kind == VerdictKind::Break) lines.push_back(partsText(c.ringBreak));
  if (c.verdict.kind == VerdictKind::NoConvincingMatch) lines.push_back(noMatchText(c, h.options.minimumT));
  if (int segments = c.markedSegments(SegmentMark::BetterElsewhere))
    lines.push_back(countedText(segments, " segment dates", " segments date") + " better at another shift");
  if (int segments = c.markedSegments(SegmentMark::NoSignificantShift))
    lines.push_back(countedText(segments, " segment matches", " segments match") + " at no shift");
  for (const SameAs& same : c.sameAs) lines.push_back(sameAsText(same));
  return lines;
}

// `text` in lines of the table's width after `indent` blanks.
void appendWrapped(ScreenLines& lines, const std::string& indent, const std::string& text, size_t continuation) {
  // Wrapped to the width left after the indent; `continuation` goes to wrapText for the lines
  // after the first.
  for (const std::string& line : wrapText(visibleText(text), tableWidth - indent.size(), continuation))
    lines.push_back(indent + line);
}

ScreenLines seriesTable(const ReportHeading& h, const std::vector<SeriesCheck>& checks) {
  // The 59 blanks put "at best shift" over the shift and tBP columns, ending at column 72, where
  // the verdict begins.
  ScreenLines lines{spaces(59) + "at best shift",
                    "Series    First   Last     n    tBP    tHO   Glk          r shift    tBP verdict"};
  for (const SeriesCheck& c : checks) {
    lines.push_back(tableRow(c));
    for (const std::string& note : seriesNotes(h, c)) appendWrapped(lines, flagIndent, note, 2);
  }
  return lines;
}

// Appended to `line`: a segment's first year, r at shift 0, best shift and mark.
void appendSegmentCell(std::string& line, const SegmentResult& s) {
  // A cell is two blanks, the year 6 wide, r 6 wide and the shift 4 wide, 20 characters before the
  // mark.
  line += "  ";
  appendInt(line, s.firstYear, 6);
  line += ' ';
  line += s.atZero.defined ? numberField(s.atZero.r, 6, 2) : "     -";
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
    // Untested series and those without segments, such as ones shorter than minimumOverlap, get no
    // line.
    if (!c.tested || c.lags.segments.empty()) continue;
    std::string line = padRight(visibleText(c.id), 8);
    line.reserve(80);  // a line's cells appended without growing it
    int inLine = 0;
    for (const SegmentResult& s : c.lags.segments) {
      // After three cells the line is closed; the next continues under them, with eight blanks in
      // place of the ID.
      if (inLine == segmentsPerLine) {
        // trimEnd drops any trailing blanks the last cell leaves.
        lines.push_back(trimEnd(std::move(line)));
        line.assign(8, ' ');
        line.reserve(80);
        inLine = 0;
      }
      appendSegmentCell(line, s);
      ++inLine;
    }
    // The last, possibly partial, line of the series.
    lines.push_back(trimEnd(std::move(line)));
  }
  return lines;
}

ScreenLines summaryLines(const ReportHeading& h, const std::vector<SeriesCheck>& checks) {
  int tested = 0, atYears = 0, better = 0, breaks = 0, noMatch = 0, betterSegments = 0, nowhereSegments = 0;
  int sameInFile = 0, inMaster = 0;
  for (const SeriesCheck& c : checks) {
    // Bools add as 0 or 1; a series counts once for a mark, however many of its segments carry it.
    tested += c.tested;
    atYears += c.verdict.kind == VerdictKind::AtItsYears;
    better += c.verdict.kind == VerdictKind::DatesBetter;
    breaks += c.verdict.kind == VerdictKind::Break;
    noMatch += c.verdict.kind == VerdictKind::NoConvincingMatch;
    betterSegments += c.markedSegments(SegmentMark::BetterElsewhere) > 0;
    nowhereSegments += c.markedSegments(SegmentMark::NoSignificantShift) > 0;
    // sameInFile counts series with a twin in this file, inMaster those with one in the master
    // file; a series with both counts in each.
    sameInFile += std::any_of(c.sameAs.begin(), c.sameAs.end(), [](const SameAs& s) { return s.file.empty(); });
    inMaster += std::any_of(c.sameAs.begin(), c.sameAs.end(), [](const SameAs& s) { return !s.file.empty(); });
  }
  // Every series not tested counts as too short.
  const int tooShort = static_cast<int>(checks.size()) - tested;
  ScreenLines lines{
      std::to_string(tested) + " series tested, " + std::to_string(tooShort) + " too short to test",
      std::to_string(atYears) + " at their years, " + std::to_string(better) + " dated better at another shift, " +
          std::to_string(noMatch) + " with no convincing match"};
  if (breaks > 0) lines.push_back(std::to_string(breaks) + " with a ring missed or counted twice");
  lines.push_back(std::to_string(betterSegments) + " with segments dated better at another shift");
  lines.push_back(std::to_string(nowhereSegments) + " with segments that match at no shift");
  if (sameInFile > 0)
    lines.push_back(std::to_string(sameInFile) + " series each the same as another: neither is in the other's master");
  if (inMaster > 0)
    lines.push_back(countedText(inMaster, " series is", " series are") + " also in " + h.masterName +
                    ": left out of the master");
  // Each entry of sharedIds gets a line with its ID and count.
  for (const auto& [id, count] : h.sharedIds)
    lines.push_back("The ID " + visibleText(id) + " is used by " + std::to_string(count) + " series");
  return lines;
}

// The series that need a look, strongest first, a line each.
ScreenLines lookList(const std::vector<SeriesCheck>& checks) {
  ScreenLines lines;
  const std::vector<size_t> order = lookOrder(checks);
  if (!order.empty()) lines.push_back(lookListHeading);
  // Wrapped lines continue 10 in, past the 8-wide ID and its two blanks.
  for (size_t k : order) appendWrapped(lines, "  ", padRight(visibleText(checks[k].id), 8) + "  " + lookText(checks[k]), 10);
  return lines;
}

std::string csvRow(std::initializer_list<std::string> fields) {
  std::string row;
  for (const std::string& field : fields) {
    // Fields are joined as given: callers quote with csvField those that may hold a comma or a
    // quote.
    if (&field != fields.begin()) row += ',';
    row += field;
  }
  return row;
}

// What needs attention in a series: its verdict unless it dates at its years,
// and the series that are the same as it.
std::string seriesFlag(const SeriesCheck& c) {
  // A series at its years has no verdict in the flag; its twins follow, separated by "; ".
  std::string flag = c.verdict.kind == VerdictKind::AtItsYears ? "" : verdictText(c.verdict);
  for (const SameAs& same : c.sameAs)
    flag += (flag.empty() ? "" : "; ") + ("same as " + same.id + (same.file.empty() ? "" : " of " + same.file));
  return flag;
}

}  // namespace

const char* const lookListHeading = "To look at, strongest first:";

std::string lookText(const SeriesCheck& c) {
  const Suggestion suggestion = suggestionOf(c);
  if (suggestion.made) {
    // The suggestion's tBP, marked weak where suggestionOf says so; only a shift adds its advice,
    // and a break is named alone.
    std::string text = verdictText(c.verdict) + " (tBP " + compactNumber(suggestion.t) +
                       (suggestion.weak() ? ", weak" : "") + ")";
    return c.verdict.kind == VerdictKind::DatesBetter ? text + ": " + shiftAdvice(c.verdict) : text;
  }
  // Without a suggestion, any verdict other than AtItsYears is named by verdictText as it stands.
  if (c.verdict.kind != VerdictKind::AtItsYears) return verdictText(c.verdict);
  const int better = c.markedSegments(SegmentMark::BetterElsewhere);
  const int nowhere = c.markedSegments(SegmentMark::NoSignificantShift);
  std::string marks;
  if (better > 0) marks = countedText(better, " segment", " segments") + " marked !";
  // With both marks the second count drops the noun: "2 segments marked !, 1 marked ?".
  if (nowhere > 0) marks += (marks.empty() ? countedText(nowhere, " segment", " segments") : ", " + std::to_string(nowhere)) + " marked ?";
  return marks;
}

ScreenLines reportTable(const ReportHeading& heading, const std::vector<SeriesCheck>& checks) {
  ScreenLines lines = headingLines(heading);
  append(lines, masterFitLines(heading, checks));
  lines.push_back("");
  append(lines, seriesTable(heading, checks));
  lines.push_back("");
  append(lines, segmentTable(heading, checks));
  lines.push_back("");
  append(lines, summaryLines(heading, checks));
  append(lines, lookList(checks));
  return lines;
}

ScreenLines reportHeadingLines(const ReportHeading& heading) { return headingLines(heading); }

ScreenLines masterFitLines(const ReportHeading& heading, const std::vector<SeriesCheck>& checks) {
  const MasterFit fit = masterFitOf(checks, heading.options.minimumT);
  // A master that fits enough series adds no lines.
  if (!fit.fitsFew()) return {};
  return wrapText("The master matches " + std::to_string(fit.matched) + " of " + std::to_string(fit.tested) +
                      " series at their years: it may not be a master for this site; no shift is suggested.",
                  tableWidth, 0);
}

ScreenLines reportSummaryLines(const ReportHeading& heading, const std::vector<SeriesCheck>& checks) {
  return summaryLines(heading, checks);
}

ScreenLines reportSeriesNotes(const ReportHeading& heading, const SeriesCheck& check) {
  return seriesNotes(heading, check);
}

std::string csvField(const std::string& text) {
  // Only fields with a comma, quote, CR or LF are quoted, with each inner quote doubled: a"b
  // becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

ScreenLines reportCsv(const std::vector<SeriesCheck>& checks) {
  ScreenLines lines{
      "kind,series,first,last,n,tbp,tho,glk,glk_stars,r,best_shift,best_value,flag,verdict,break_year,shift_before,"
      "shift_after"};
  for (const SeriesCheck& c : checks) {
    // A best shift is written only for a tested series that has one.
    const bool best = c.tested && c.lags.hasBest;
    const bool broken = c.verdict.kind == VerdictKind::Break;
    // The break year and the shifts before and after stay blank for every verdict but a break.
    auto ifBroken = [broken](int value) { return broken ? std::to_string(value) : std::string(); };
    lines.push_back(csvRow({"series", csvField(c.id), std::to_string(c.firstYear), std::to_string(c.lastYear),
                            std::to_string(c.overlap), csvNumber(c.tbp.defined, c.tbp.t, 3),
                            csvNumber(c.tho.defined, c.tho.t, 3), csvNumber(c.glk.defined, c.glk.percent, 2),
                            c.glk.defined ? starsText(c.glk.stars) : "", csvNumber(c.tbp.defined, c.tbp.r, 4),
                            best ? std::to_string(c.lags.bestShift) : "", csvNumber(best, c.lags.bestT, 3),
                            csvField(seriesFlag(c)), verdictText(c.verdict), ifBroken(c.verdict.breakYear),
                            ifBroken(c.verdict.shiftBefore), ifBroken(c.verdict.shiftAfter)}));
    if (!c.tested) continue;
    for (const SegmentResult& s : c.lags.segments)
      lines.push_back(csvRow({"segment", csvField(c.id), std::to_string(s.firstYear), std::to_string(s.lastYear),
                              std::to_string(s.atZero.n), "", "", "", "",
                              csvNumber(s.atZero.defined, s.atZero.r, 4),
                              s.hasBest ? std::to_string(s.bestShift) : "", csvNumber(s.hasBest, s.bestR, 4),
                              segmentFlag(s), "", "", "", ""}));
  }
  return lines;
}

}  // namespace rwm
