#include "control/journal_format.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <algorithm>

#include "common/float_text.h"
#include "measure/reading_store.h"

namespace rwm {
namespace {

constexpr std::string_view formatName = "rwm journal";
constexpr std::string_view readingsKey = "readings";
constexpr int valuesPerLine = 10;

// ---- writing ----

std::string quoted(std::string_view text) {
  static const char hex[] = "0123456789abcdef";
  std::string out = "\"";
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else {
      out += "\\x";
      out += hex[byte >> 4];
      out += hex[byte & 15];
    }
  }
  return out + "\"";
}

std::string number(long long value) { return std::to_string(value); }
std::string flag(bool value) { return value ? "1" : "0"; }

class Writer {
 public:
  void line(std::string_view key, std::initializer_list<std::string> values) {
    out_ += key;
    for (const std::string& value : values) {
      out_ += ' ';
      out_ += value;
    }
    out_ += '\n';
  }
  // Elements `first` to `last` as lines of `key`, each line naming the index
  // of its first value.
  void values(std::string_view key, const SeriesArray& array, int first, int last) {
    for (int from = first; from <= last; from += valuesPerLine) {
      out_ += key;
      out_ += ' ';
      out_ += number(from);
      for (int k = from; k <= last && k < from + valuesPerLine; ++k) {
        out_ += ' ';
        out_ += exactFloatText(array(k));
      }
      out_ += '\n';
    }
  }
  // Every element up to the last that is not 0 (a -0 counts: it shows as such).
  void array(std::string_view key, const SeriesArray& array) {
    int last = seriesCapacity;
    while (last >= 1 && array(last) == 0.0f && !std::signbit(array(last))) --last;
    values(key, array, 1, last);
  }
  std::string& text() { return out_; }

 private:
  std::string out_;
};

void writeRun(Writer& w, const JournaledRun& r) {
  const ProgramOptions& o = r.run.options;
  w.line("displayType", {number(r.config.displayType)});
  w.line("portPath", {quoted(r.config.portPath)});
  w.line("expandedId", {flag(o.expandedId)});
  w.line("changeLabelEachSeries", {flag(o.changeLabelEachSeries)});
  w.line("reverseDirection", {flag(o.reverseDirection)});
  w.line("editExisting", {flag(o.editExisting)});
  w.line("appendToFile", {flag(o.appendToFile)});
  w.line("individualFiles", {flag(o.individualFiles)});
  w.line("earlyLate", {flag(o.earlyLate)});
  w.line("coarsePrecision", {flag(o.coarsePrecision)});
  w.line("stopMarker", {number(o.stopMarker)});
  w.line("fileCounter", {number(r.run.fileCounter.current()), flag(r.run.fileCounter.full())});
  w.line("seriesPosition", {number(r.run.seriesPosition)});
  w.line("continueWithFile", {flag(r.run.continueWithFile)});
  w.line("readerMode", {quoted(r.run.readerMode)});
  w.line("initials", {quoted(r.files.initials)});
  w.line("runDate", {number(r.files.runDate)});
  w.line("outputName", {quoted(r.files.outputName)});
  w.line("recordFileName", {quoted(r.files.recordFileName)});
  for (int k = 1; k <= r.run.fileCounter.current(); ++k)
    w.line("fileName", {number(k), quoted(r.files.fileNames(k))});
  w.line("earlywoodFileName", {quoted(r.files.earlywoodFileName)});
  w.line("latewoodFileName", {quoted(r.files.latewoodFileName)});
  w.line("takenUpFile", {quoted(r.takenUp.name)});
  w.line("loadedYearCount", {number(r.takenUp.loadedYearCount)});
  w.line("takenUpStopMarker", {number(r.takenUp.stopMarker)});
  w.line("lineEnd", {quoted(r.takenUp.lineEnd)});
  w.line("lineEndFirst", {flag(r.takenUp.lineEndFirst)});
  if (!o.editExisting) return;
  const FileSeriesTable& t = r.table;
  w.line("fileSeriesCount", {number(t.fileSeriesCount)});
  for (int k = 1; k <= t.fileSeriesCount; ++k) {
    w.line("tableSeries", {number(k), quoted(t.tableIds(k)), number(t.tableFirstYears(k)),
                           number(t.tableLastYears(k)), number(t.tableCounts(k)), number(t.PREC(k))});
    w.values("tableWidths " + number(k), t.tableWidths(k), 1, t.tableCounts(k));
  }
}

void writeSeries(Writer& w, const SeriesBuffer& s) {
  w.line("seriesId", {quoted(s.seriesId)});
  w.line("idLabel", {quoted(s.idLabel)});
  w.line("startYear", {number(s.startYear)});
  w.line("recordNumber", {number(s.recordNumber)});
  w.line("yearCount", {number(s.yearCount)});
  w.line("readingCount", {number(s.readingCount)});
  w.line("woodPhase", {number(s.woodPhase)});
  w.array("positions", s.positions);
  w.array("ringWidth", s.ringWidth);
  w.array("earlyWidth", s.earlyWidth);
  w.array("lateWidth", s.lateWidth);
  w.array("totalWidth", s.totalWidth);
}

// ---- reading ----

struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line at blanks; a quoted text is one token, its escapes decoded.
bool tokenize(std::string_view line, std::vector<Token>* tokens) {
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    Token token;
    if (line[i] != '"') {
      while (i < line.size() && line[i] != ' ') token.text += line[i++];
      tokens->push_back(token);
      continue;
    }
    token.quoted = true;
    ++i;
    for (;;) {
      if (i >= line.size()) return false;
      char c = line[i++];
      if (c == '"') break;
      if (c != '\\') {
        token.text += c;
        continue;
      }
      if (i >= line.size()) return false;
      char e = line[i++];
      if (e == '"' || e == '\\') {
        token.text += e;
      } else if (e == 'x' && i + 2 <= line.size() && std::isxdigit(static_cast<unsigned char>(line[i])) &&
                 std::isxdigit(static_cast<unsigned char>(line[i + 1]))) {
        std::string hex(line.substr(i, 2));
        token.text += static_cast<char>(std::strtol(hex.c_str(), nullptr, 16));
        i += 2;
      } else {
        return false;
      }
    }
    if (i < line.size() && line[i] != ' ') return false;
    tokens->push_back(token);
  }
  return true;
}

class Reader {
 public:
  // Reads from the second line on; the first names the format.
  explicit Reader(std::vector<std::string_view> lines) : lines_(std::move(lines)) {}

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  bool atEnd() {
    skipComments();
    return next_ >= lines_.size();
  }

  // The key of the next line ("" at the end or after a failure).
  std::string peekKey() {
    if (failed() || atEnd()) return "";
    std::vector<Token> tokens;
    if (!tokenize(lines_[next_], &tokens) || tokens.empty() || tokens[0].quoted) return "";
    return tokens[0].text;
  }

  // The next line, which must be `key` with `count` values (any number when
  // count is negative); its values, or nothing after a failure.
  std::vector<Token> take(std::string_view key, int count) {
    if (failed()) return {};
    if (atEnd()) {
      error_ = "the journal ends before " + std::string(key);
      return {};
    }
    line_ = next_ + 1;
    std::vector<Token> tokens;
    if (!tokenize(lines_[next_++], &tokens)) {
      fail("a quoted text is not closed or holds a wrong escape");
      return {};
    }
    if (tokens.empty() || tokens[0].quoted || tokens[0].text != key) {
      fail("expected " + std::string(key));
      return {};
    }
    tokens.erase(tokens.begin());
    if (count >= 0 && static_cast<int>(tokens.size()) != count) {
      fail(std::string(key) + " needs " + std::to_string(count) + (count == 1 ? " value" : " values"));
      return {};
    }
    return tokens;
  }

  long long integer(const std::vector<Token>& values, size_t at, long long lowest, long long highest,
                    std::string_view what) {
    if (failed() || at >= values.size()) return lowest;
    const Token& token = values[at];
    if (!token.quoted && !token.text.empty()) {
      char* end = nullptr;
      errno = 0;
      long long value = std::strtoll(token.text.c_str(), &end, 10);
      bool whole = end == token.text.c_str() + token.text.size() && errno == 0;
      if (whole && value >= lowest && value <= highest) return value;
    }
    fail(std::string(what) + ": \"" + token.text + "\" is no whole number from " +
         std::to_string(lowest) + " to " + std::to_string(highest));
    return lowest;
  }

  bool flag(const std::vector<Token>& values, size_t at, std::string_view what) {
    return integer(values, at, 0, 1, what) == 1;
  }

  float real(const std::vector<Token>& values, size_t at, std::string_view what) {
    float value = 0.0f;
    if (failed() || at >= values.size()) return value;
    if (!values[at].quoted && parseExactFloat(values[at].text, &value)) return value;
    fail(std::string(what) + ": \"" + values[at].text + "\" is no number");
    return 0.0f;
  }

  std::string text(const std::vector<Token>& values, size_t at, std::string_view what,
                   size_t length = std::string::npos) {
    if (failed() || at >= values.size()) return "";
    const Token& token = values[at];
    if (token.quoted && (length == std::string::npos || token.text.size() == length)) return token.text;
    fail(std::string(what) + " must be a quoted text" +
         (length == std::string::npos ? "" : " of " + std::to_string(length) + " characters"));
    return "";
  }

  // The lines "key [series] FROM v v ..." that follow, into elements 1 to
  // `last` of the array; `series` is the table entry the lines must name.
  void values(std::string_view key, int series, SeriesArray& array, int last) {
    const size_t skip = series > 0 ? 1 : 0;
    while (!failed() && peekKey() == key) {
      std::vector<Token> tokens = take(key, -1);
      if (tokens.size() < skip + 2) return fail(std::string(key) + " needs an index and values");
      if (skip) integer(tokens, 0, series, series, key);
      long long from = integer(tokens, skip, 1, std::max(1, last), key);
      long long count = static_cast<long long>(tokens.size() - skip - 1);
      if (!failed() && from + count - 1 > last)
        return fail(std::string(key) + " runs past element " + std::to_string(last));
      for (long long k = 0; k < count && !failed(); ++k) array(from + k) = real(tokens, skip + 1 + k, key);
    }
  }

  void skipLine() {
    if (atEnd()) return;
    line_ = ++next_;
  }

  void fail(const std::string& why) {
    if (error_.empty()) error_ = "line " + std::to_string(line_) + ": " + why;
  }

 private:
  void skipComments() {
    while (next_ < lines_.size() && lines_[next_].substr(0, 1) == "#") ++next_;
  }

  std::vector<std::string_view> lines_;
  size_t next_ = 1;
  size_t line_ = 1;
  std::string error_;
};

void readRun(Reader& in, RecoveredRun& r) {
  std::vector<Token> v;
  v = in.take("displayType", 1);
  r.config.displayType = static_cast<int>(in.integer(v, 0, INT_MIN, INT_MAX, "displayType"));
  v = in.take("portPath", 1);
  r.config.portPath = in.text(v, 0, "portPath");
  ProgramOptions& o = r.run.options;
  const std::pair<const char*, bool*> flags[] = {
      {"expandedId", &o.expandedId},           {"changeLabelEachSeries", &o.changeLabelEachSeries},
      {"reverseDirection", &o.reverseDirection}, {"editExisting", &o.editExisting},
      {"appendToFile", &o.appendToFile},       {"individualFiles", &o.individualFiles},
      {"earlyLate", &o.earlyLate},             {"coarsePrecision", &o.coarsePrecision},
  };
  for (const auto& [key, field] : flags) {
    v = in.take(key, 1);
    *field = in.flag(v, 0, key);
  }
  v = in.take("stopMarker", 1);
  o.stopMarker = static_cast<int>(in.integer(v, 0, INT_MIN, INT_MAX, "stopMarker"));
  v = in.take("fileCounter", 2);
  int current = static_cast<int>(in.integer(v, 0, 1, maxOutputFiles, "fileCounter"));
  r.run.fileCounter = FileCounter::at(current, in.flag(v, 1, "fileCounter"));
  v = in.take("seriesPosition", 1);
  r.run.seriesPosition = static_cast<int>(in.integer(v, 0, 1, maxFileSeries, "seriesPosition"));
  v = in.take("continueWithFile", 1);
  r.run.continueWithFile = in.flag(v, 0, "continueWithFile");
  v = in.take("readerMode", 1);
  r.run.readerMode = in.text(v, 0, "readerMode", 2);
  v = in.take("initials", 1);
  r.files.initials = in.text(v, 0, "initials", 3);
  v = in.take("runDate", 1);
  r.files.runDate = static_cast<int>(in.integer(v, 0, INT_MIN, INT_MAX, "runDate"));
  v = in.take("outputName", 1);
  r.files.outputName = in.text(v, 0, "outputName", 8);
  v = in.take("recordFileName", 1);
  r.files.recordFileName = in.text(v, 0, "recordFileName");
  for (int k = 1; k <= current && !in.failed(); ++k) {
    v = in.take("fileName", 2);
    if (in.integer(v, 0, k, k, "fileName") == k) r.files.fileNames(k) = in.text(v, 1, "fileName");
  }
  v = in.take("earlywoodFileName", 1);
  r.files.earlywoodFileName = in.text(v, 0, "earlywoodFileName");
  v = in.take("latewoodFileName", 1);
  r.files.latewoodFileName = in.text(v, 0, "latewoodFileName");
  v = in.take("takenUpFile", 1);
  r.takenUp.name = in.text(v, 0, "takenUpFile");
  v = in.take("loadedYearCount", 1);
  r.takenUp.loadedYearCount = static_cast<int>(in.integer(v, 0, 0, seriesCapacity, "loadedYearCount"));
  v = in.take("takenUpStopMarker", 1);
  r.takenUp.stopMarker = static_cast<int>(in.integer(v, 0, INT_MIN, INT_MAX, "takenUpStopMarker"));
  v = in.take("lineEnd", 1);
  r.takenUp.lineEnd = in.text(v, 0, "lineEnd");
  v = in.take("lineEndFirst", 1);
  r.takenUp.lineEndFirst = in.flag(v, 0, "lineEndFirst");
  if (!o.editExisting) return;
  FileSeriesTable& t = *r.table;
  v = in.take("fileSeriesCount", 1);
  t.fileSeriesCount = static_cast<int>(in.integer(v, 0, 0, maxFileSeries, "fileSeriesCount"));
  for (int k = 1; k <= t.fileSeriesCount && !in.failed(); ++k) {
    v = in.take("tableSeries", 6);
    in.integer(v, 0, k, k, "tableSeries");
    t.tableIds(k) = in.text(v, 1, "tableSeries");
    t.tableFirstYears(k) = static_cast<int>(in.integer(v, 2, INT_MIN, INT_MAX, "tableSeries"));
    t.tableLastYears(k) = static_cast<int>(in.integer(v, 3, INT_MIN, INT_MAX, "tableSeries"));
    t.tableCounts(k) = static_cast<int>(in.integer(v, 4, 0, seriesCapacity, "tableSeries"));
    t.PREC(k) = static_cast<int>(in.integer(v, 5, INT_MIN, INT_MAX, "tableSeries"));
    in.values("tableWidths", k, t.tableWidths(k), t.tableCounts(k));
  }
}

void readSeries(Reader& in, SeriesBuffer& s) {
  std::vector<Token> v;
  v = in.take("seriesId", 1);
  s.seriesId = in.text(v, 0, "seriesId", 8);
  v = in.take("idLabel", 1);
  s.idLabel = in.text(v, 0, "idLabel", 30);
  v = in.take("startYear", 1);
  s.startYear = static_cast<int>(in.integer(v, 0, -startYearLimit + 1, startYearLimit - 1, "startYear"));
  v = in.take("recordNumber", 1);
  s.recordNumber = static_cast<int>(in.integer(v, 0, 1, INT_MAX, "recordNumber"));
  v = in.take("yearCount", 1);
  s.yearCount = static_cast<int>(in.integer(v, 0, 0, seriesCapacity, "yearCount"));
  v = in.take("readingCount", 1);
  s.readingCount = static_cast<int>(in.integer(v, 0, 0, seriesCapacity, "readingCount"));
  v = in.take("woodPhase", 1);
  s.woodPhase = static_cast<int>(in.integer(v, 0, 0, 1, "woodPhase"));
  in.values("positions", 0, s.positions, seriesCapacity);
  in.values("ringWidth", 0, s.ringWidth, seriesCapacity);
  in.values("earlyWidth", 0, s.earlyWidth, seriesCapacity);
  in.values("lateWidth", 0, s.lateWidth, seriesCapacity);
  in.values("totalWidth", 0, s.totalWidth, seriesCapacity);
}

// What the run appended after the snapshot.
void readAppended(Reader& in, RecoveredRun& r) {
  in.take(readingsKey, 0);
  // The write-out marks the files it begins; until the first mark every file counts as begun.
  bool marked = false;
  while (!in.failed() && !in.atEnd()) {
    std::string key = in.peekKey();
    if (key == "reading") {
      std::vector<Token> v = in.take("reading", 1);
      float position = in.real(v, 0, "reading");
      if (in.failed()) return;
      // A display only ever gives a finite position; any other would stop
      // every later reading from counting as the lower one that ends the series.
      if (!std::isfinite(position)) return in.fail("a reading that is no finite number");
      if (r.writeOutBegun) return in.fail("a reading inside a write-out");
      if (!roomForReading(*r.series)) return in.fail("a reading beyond the series' room");
      if (position < r.series->previousPosition())
        return in.fail("a reading lower than the one before it");
      storeReading(*r.series, position, r.run.options);
    } else if (key == "writeOutBegun") {
      std::vector<Token> v = in.take("writeOutBegun", -1);
      if (v.empty() || v.size() % 2 != 0) return in.fail("writeOutBegun needs a name and a length per file");
      r.writeOutFiles.clear();
      marked = false;
      for (size_t k = 0; k < v.size() && !in.failed(); k += 2) {
        FileLength file;
        file.name = in.text(v, k, "writeOutBegun");
        file.length = static_cast<off_t>(in.integer(v, k + 1, 0, LLONG_MAX, "writeOutBegun"));
        r.writeOutFiles.push_back(file);
      }
      r.writeOutBegun = true;
    } else if (key == "writeOutFile") {
      std::vector<Token> v = in.take("writeOutFile", 1);
      std::string name = in.text(v, 0, "writeOutFile");
      if (in.failed()) return;
      if (!r.writeOutBegun) return in.fail("writeOutFile without a write-out");
      auto file = std::find_if(r.writeOutFiles.begin(), r.writeOutFiles.end(),
                               [&](const FileLength& f) { return f.name == name; });
      if (file == r.writeOutFiles.end()) return in.fail("writeOutFile of a file the write-out does not name");
      if (!marked) {
        for (FileLength& f : r.writeOutFiles) f.begun = false;
        marked = true;
      }
      file->begun = true;
    } else if (key == "writeOutUndone") {
      in.take("writeOutUndone", 0);
      if (!r.writeOutBegun) return in.fail("writeOutUndone without a write-out");
      r.writeOutBegun = false;
      r.writeOutFiles.clear();
    } else {
      in.skipLine();
      return in.fail("a line this program does not know: " + (key.empty() ? "\"\"" : key));
    }
  }
}

// The counters must fit the run's arrays and the file table before anything
// indexes with them.
void checkCounts(Reader& in, const RecoveredRun& r) {
  const SeriesBuffer& s = *r.series;
  if (in.failed()) return;
  if (r.run.options.earlyLate && s.woodPhase == 1 && s.yearCount >= seriesCapacity)
    in.fail("a ring in progress beyond the series' room");
  if (r.run.options.editExisting && r.run.seriesPosition > r.table->fileSeriesCount)
    in.fail("seriesPosition beyond the file's series");
}

// The journal's first line, which names the format and its version.
std::string journalFirstLine() { return std::string(formatName) + " " + std::to_string(journalVersion); }

}  // namespace

std::string journalText(const JournaledRun& run) {
  Writer w;
  w.text() = journalFirstLine() + "\n";
  w.text() += "# Unsaved measurements of a run of rwm: start rwm in this directory to recover them.\n";
  writeRun(w, run);
  writeSeries(w, run.series);
  w.line(readingsKey, {});
  return w.text();
}

std::string readingLine(float position) { return "reading " + exactFloatText(position) + "\n"; }

std::string writeOutBegunLine(const std::vector<FileLength>& files) {
  std::string line = "writeOutBegun";
  for (const FileLength& file : files) line += " " + quoted(file.name) + " " + number(file.length);
  return line + "\n";
}

std::string writeOutFileLine(const std::string& name) { return "writeOutFile " + quoted(name) + "\n"; }

std::string writeOutUndoneLine() { return "writeOutUndone\n"; }

bool readJournal(std::string_view text, RecoveredRun* run, std::string* error) {
  std::vector<std::string_view> lines;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    // A last line without its line end was cut short while it was written.
    if (end == std::string_view::npos) break;
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  if (lines.empty() || lines[0] != journalFirstLine()) {
    std::string_view head = lines.empty() ? std::string_view() : lines[0];
    std::string prefix = std::string(formatName) + " ";
    if (head.substr(0, prefix.size()) == prefix)
      *error = "line 1: a journal of version " + std::string(head.substr(prefix.size())) +
               ", this program reads version " + std::to_string(journalVersion);
    else
      *error = "line 1: not an rwm journal";
    return false;
  }
  Reader in(std::move(lines));
  readRun(in, *run);
  readSeries(in, *run->series);
  checkCounts(in, *run);
  readAppended(in, *run);
  if (!in.failed()) return true;
  *error = in.error();
  return false;
}

}  // namespace rwm
