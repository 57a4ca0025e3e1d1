#include "crossdate/check_in_run.h"

#include <algorithm>

#include "common/posix_file.h"
#include "common/visible_text.h"
#include "crossdate/check_words.h"
#include "crossdate/series_reader.h"

namespace rwm {
namespace {

// The lines stand at textIndent and end by column 80.
constexpr size_t lineWidth = 80 - textIndent;
constexpr size_t mostLines = 6;
const std::string cut = "...";

// `text` cut to `width` columns, "..." in place of what is left out.
std::string cutTo(const std::string& text, size_t width) {
  if (text.size() <= width) return text;
  return text.substr(0, width - cut.size()) + cut;
}

// The master, as the first lines name it.
std::string masterWords(const RunCheck& check) {
  if (check.chronology) return "(chronology)";
  if (check.masterSeries == 0) return "(no other series)";
  return "(" + std::to_string(check.masterSeries) + " series)";
}

// "Crossdating ABC01, 1850 to 2016 (167 years), against site.raw (12
// series):", on two lines where one does not hold it, the file's name cut
// to fit the second.
ScreenLines headingLines(const RunCheck& check) {
  const int lastYear = check.firstYear + check.years - 1;
  const std::string years =
      check.years > 0 ? ", " + yearRange(check.firstYear, lastYear) + " (" + yearsText(check.years) + "),"
                      : " (no years yet),";
  const std::string series = "Crossdating " + visibleText(check.seriesId) + years;
  const std::string tail = " " + masterWords(check) + ":";
  const std::string name = visibleText(check.masterName);
  const std::string whole = series + " against " + name + tail;
  if (whole.size() <= lineWidth) return {whole};
  const std::string against = "against ";
  const size_t room = lineWidth - against.size() - tail.size();
  // The end of a long path names the file: it is kept.
  const std::string shown = name.size() <= room ? name : cut + name.substr(name.size() - (room - cut.size()));
  return {cutTo(series, lineWidth), against + shown + tail};
}

std::string tText(const Correlation& c) { return c.defined ? compactNumber(c.t) : "-"; }

// "tBP 6.3   tHO 5.8   Glk 71.2 % ***   160 years shared"
std::string statisticsLine(const SeriesCheck& c) {
  return "tBP " + tText(c.tbp) + "   tHO " + tText(c.tho) + "   Glk " + glkText(c.glk) + "   " +
         std::to_string(c.overlap) + " years shared";
}

// The verdict, and for a shift where to look.
std::string verdictLine(const RunCheck& check) {
  const SeriesCheck& c = check.result;
  switch (c.verdict.kind) {
    case VerdictKind::NoConvincingMatch:
      return "no convincing match at shifts " + std::to_string(-check.options.lags) + " to " +
             signedShift(check.options.lags);
    case VerdictKind::TooShort:
      return "too short to test (" + std::to_string(c.overlap) + " years shared, " + std::to_string(minimumOverlap) +
             " needed)";
    default:
      return verdictWithAdvice(c.verdict);
  }
}

// "segments at another shift: 1900 to 1949 at +1, 1925 to 1974 at +1", as
// many as the line holds and "..." for the rest; empty when none is marked.
std::string segmentsLine(const SeriesCheck& c) {
  std::vector<std::string> marked;
  for (const SegmentResult& s : c.lags.segments)
    if (s.flagged())
      marked.push_back(yearRange(s.firstYear, s.lastYear) + " at " + signedShift(s.bestShift));
  if (marked.empty()) return "";
  std::string line = "segments at another shift:";
  for (size_t k = 0; k < marked.size(); ++k) {
    const std::string before = k == 0 ? " " : ", ";
    // Room is kept for ", ..." while more follow.
    const size_t more = k + 1 == marked.size() ? 0 : 2 + cut.size();
    if (line.size() + before.size() + marked[k].size() + more > lineWidth) return line + before + cut;
    line += before + marked[k];
  }
  return line;
}

// At most `count` lines of `text`, the last cut to fit.
ScreenLines wrapped(const std::string& text, size_t count) {
  ScreenLines lines = wrapText(text, lineWidth, 0);
  if (lines.size() > count) {
    lines.resize(count);
    lines.back() = cutTo(lines.back() + " " + cut, lineWidth);
  }
  return lines;
}

}  // namespace

bool readMasterFile(const std::string& path, MasterFile* master, std::string* why,
                    std::vector<std::string>* notes) {
  FileLayout layout = FileLayout::Unknown;
  SeriesFile file;
  if (!readTreeRingFile(path, &layout, &file, why)) return false;
  // A file whose lines show neither layout was read as ring widths; what
  // it holds of them (a series of a single line) is a master.
  if (file.series.empty()) {
    *why = path + " holds neither ring widths nor a chronology.";
    return false;
  }
  notes->insert(notes->end(), file.notes.begin(), file.notes.end());
  master->name = path;
  if (layout == FileLayout::Chronology) {
    if (file.series.size() > 1)
      notes->push_back("The first of the " + std::to_string(file.series.size()) + " series of " + path +
                       " is the master.");
    master->kind = MasterFile::Kind::Chronology;
    master->chronology = std::move(file.series.front());
  } else {
    master->kind = MasterFile::Kind::RingWidths;
    master->series = std::move(file.series);
  }
  return true;
}

bool chooseRunCheck(const std::vector<std::string>& masterPath, RunCheckChoice* choice, std::string* why) {
  *choice = RunCheckChoice();
  choice->on = true;
  if (masterPath.empty()) return true;
  std::vector<std::string> notes;  // the run's screens have no room for them
  return readMasterFile(masterPath.front(), &choice->master, why, &notes);
}

bool readRunFile(const std::string& path, std::vector<RingSeries>* series, std::string* error) {
  series->clear();
  if (!fileExists(path)) return true;
  FileLayout layout = FileLayout::Unknown;
  SeriesFile file;
  if (!readTreeRingFile(path, &layout, &file, error)) return false;
  *series = std::move(file.series);
  return true;
}

namespace {

// What the check's first lines name: the series and its master.
RunCheck checkOf(const RingSeries& series, const MasterFile& master) {
  RunCheck check;
  check.seriesId = series.id;
  check.firstYear = series.widths.firstYear;
  check.years = series.widths.size();
  check.masterName = master.name;
  check.chronology = master.kind == MasterFile::Kind::Chronology;
  check.masterSeries = static_cast<int>(master.series.size());
  return check;
}

}  // namespace

RunCheck checkInRun(const RingSeries& series, const MasterFile& master) {
  RunCheck check = checkOf(series, master);
  if (!check.chronology && master.series.empty()) return check;
  check.result = checkFile({series}, master, check.options).front();
  return check;
}

RunCheck checkInRunFile(const RingSeries& series, MasterFile master) {
  RunCheck check = checkOf(series, master);
  if (master.series.empty()) return check;
  std::vector<RingSeries>& file = master.series;
  file.push_back(series);
  check.result = checkOneOfFile(file, file.size() - 1, check.options);
  return check;
}

ScreenLines runCheckLines(const RunCheck& check) {
  ScreenLines lines = headingLines(check);
  if (!check.problem.empty()) {
    append(lines, wrapped(visibleText(check.problem), 2));
  } else if (!check.chronology && check.masterSeries == 0) {
    lines.push_back("nothing to compare with yet");
  } else {
    const SeriesCheck& c = check.result;
    if (c.tested) lines.push_back(statisticsLine(c));
    const ScreenLines verdict = wrapped(verdictLine(check), 2);
    append(lines, verdict);
    // How strong a suggestion is comes whole where it can: a weak one must
    // say so. Then, in a line left, the segments marked or a break's parts,
    // which say more than the segments that show it.
    const Suggestion suggestion = suggestionOf(c);
    if (suggestion.made) append(lines, wrapped(strengthText(suggestion, c.tbp), mostLines - lines.size()));
    const std::string last = c.verdict.kind == VerdictKind::Break ? partsText(c.ringBreak) : segmentsLine(c);
    if (!last.empty() && lines.size() < mostLines) lines.push_back(cutTo(last, lineWidth));
  }
  for (std::string& line : lines) line = indentText(line);
  return lines;
}

}  // namespace rwm
