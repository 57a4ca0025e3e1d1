#include "journal/journal_format.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <algorithm>

#include "common/float_text.h"
#include "common/quoted_text.h"
#include "measure/reading_store.h"

namespace rwm {
namespace {

constexpr std::string_view formatName = "rwm journal";
constexpr int valuesPerLine = 10;

// The keys of the line that ends the snapshot and of the lines appended after it.
constexpr std::string_view readingsKey = "readings";
constexpr std::string_view readingKey = "reading";
constexpr std::string_view askedReadingKey = "askedReading";
constexpr std::string_view writeOutBegunKey = "writeOutBegun";
constexpr std::string_view writeOutFileKey = "writeOutFile";
constexpr std::string_view writeOutUndoneKey = "writeOutUndone";

// ---- the lines of the snapshot ----

// A value of a line, bound to the record it is written from and read into
// (T is const where the journal is written).
template <typename T>
struct Whole {
  T& value;
  long long lowest;
  long long highest;
};
template <typename T>
struct Flag {
  T& value;
};
template <typename T>
struct Text {
  T& value;
  size_t length;  // npos: any length
};
// The number of the entry a line belongs to: written, and checked on reading.
struct Index {
  int value;
};

template <typename T>
Whole<T> whole(T& value, long long lowest = INT_MIN, long long highest = INT_MAX) {
  return {value, lowest, highest};
}
template <typename T>
Flag<T> flag(T& value) {
  return {value};
}
template <typename T>
Text<T> text(T& value, size_t length = std::string::npos) {
  return {value, length};
}

// The records a journal is read into, named as JournaledRun names them.
struct RunToFill {
  InstrumentConfig& config;
  RunState& run;
  OutputFiles& files;
  TakenUpFile& takenUp;
  FileSeriesTable& table;
  SeriesBuffer& series;
};

// Every line of the snapshot in its order, each key spelled once: the one
// table the writer and the reader both go through. `Lines` writes or reads
// each line; `Run` is a JournaledRun or a RunToFill.
template <typename Lines, typename Run>
void snapshotLines(Lines& l, Run& r) {
  auto& o = r.run.options;
  l.line("displayType", whole(r.config.displayType));
  l.line("portPath", text(r.config.portPath));
  l.line("expandedId", flag(o.expandedId));
  l.line("changeLabelEachSeries", flag(o.changeLabelEachSeries));
  l.line("reverseDirection", flag(o.reverseDirection));
  l.line("editExisting", flag(o.editExisting));
  l.line("appendToFile", flag(o.appendToFile));
  l.line("individualFiles", flag(o.individualFiles));
  l.line("earlyLate", flag(o.earlyLate));
  l.line("coarsePrecision", flag(o.coarsePrecision));
  l.line("stopMarker", whole(o.stopMarker));
  int current = r.run.fileCounter.current();
  bool full = r.run.fileCounter.full();
  l.line("fileCounter", whole(current, 1, maxOutputFiles), flag(full));
  if constexpr (Lines::reads) r.run.fileCounter = FileCounter::at(current, full);
  l.line("seriesPosition", whole(r.run.seriesPosition, 1, maxFileSeries));
  l.line("continueWithFile", flag(r.run.continueWithFile));
  l.line("readerMode", text(r.run.readerMode, 2));
  l.line("initials", text(r.files.initials, 3));
  l.line("runDate", whole(r.files.runDate));
  l.line("outputName", text(r.files.outputName, 8));
  l.line("recordFileName", text(r.files.recordFileName));
  for (int k = 1; k <= current && !l.failed(); ++k) l.line("fileName", Index{k}, text(r.files.fileNames(k)));
  l.line("earlywoodFileName", text(r.files.earlywoodFileName));
  l.line("latewoodFileName", text(r.files.latewoodFileName));
  l.line("takenUpFile", text(r.takenUp.name));
  l.line("loadedYearCount", whole(r.takenUp.loadedYearCount, 0, seriesCapacity));
  l.line("takenUpStopMarker", whole(r.takenUp.stopMarker));
  l.line("lineEnd", text(r.takenUp.lineEnd));
  l.line("lineEndFirst", flag(r.takenUp.lineEndFirst));
  // The table only in edit mode, where a later series of the file is chosen from it.
  if (o.editExisting) {
    auto& t = r.table;
    l.line("fileSeriesCount", whole(t.fileSeriesCount, 0, maxFileSeries));
    for (int k = 1; k <= t.fileSeriesCount && !l.failed(); ++k) {
      l.line("tableSeries", Index{k}, text(t.tableIds(k)), whole(t.tableFirstYears(k)),
             whole(t.tableLastYears(k)), whole(t.tableCounts(k), 0, seriesCapacity), whole(t.PREC(k)));
      l.entryValues("tableWidths", k, t.tableWidths(k), t.tableCounts(k));
    }
  }
  auto& s = r.series;
  l.line("seriesId", text(s.seriesId, 8));
  l.line("idLabel", text(s.idLabel, 30));
  l.line("startYear", whole(s.startYear, -startYearLimit + 1, startYearLimit - 1));
  l.line("recordNumber", whole(s.recordNumber, 1, INT_MAX));
  l.line("yearCount", whole(s.yearCount, 0, seriesCapacity));
  l.line("readingCount", whole(s.readingCount, 0, seriesCapacity));
  l.line("woodPhase", whole(s.woodPhase, 0, 1));
  l.array("positions", s.positions);
  l.array("ringWidth", s.ringWidth);
  l.array("earlyWidth", s.earlyWidth);
  l.array("lateWidth", s.lateWidth);
  l.array("totalWidth", s.totalWidth);
}

// ---- writing ----

std::string number(long long value) { return std::to_string(value); }

class Writer {
 public:
  static constexpr bool reads = false;
  bool failed() const { return false; }

  template <typename... Values>
  void line(std::string_view key, const Values&... values) {
    out_ += key;
    ((out_ += ' ', out_ += format(values)), ...);
    out_ += '\n';
  }
  // Elements 1 to `count` of a table entry, as lines "key ENTRY FROM v v ...".
  void entryValues(std::string_view key, int entry, const SeriesArray& array, int count) {
    values(std::string(key) + " " + number(entry), array, 1, count);
  }
  // Every element up to the last that is not 0 (a -0 counts: it shows as such).
  void array(std::string_view key, const SeriesArray& array) {
    int last = seriesCapacity;
    while (last >= 1 && array(last) == 0.0f && !std::signbit(array(last))) --last;
    values(key, array, 1, last);
  }
  std::string& text() { return out_; }

 private:
  template <typename T>
  static std::string format(const Whole<T>& value) {
    return number(value.value);
  }
  template <typename T>
  static std::string format(const Flag<T>& value) {
    return value.value ? "1" : "0";
  }
  template <typename T>
  static std::string format(const Text<T>& value) {
    return quotedText(value.value);
  }
  static std::string format(const Index& index) { return number(index.value); }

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

  std::string out_;
};

// ---- reading ----

class Reader {
 public:
  static constexpr bool reads = true;

  // Reads from the second line on; the first names the format.
  explicit Reader(std::vector<std::string_view> lines) : lines_(std::move(lines)) {}

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  bool atEnd() {
    skipComments();
    return next_ >= lines_.size();
  }

  // The next line, which must be `key` with exactly these values; each read
  // into its record, none after a failure.
  template <typename... Values>
  void line(std::string_view key, const Values&... values) {
    std::vector<TextToken> tokens = take(key, static_cast<int>(sizeof...(Values)));
    [[maybe_unused]] size_t at = 0;
    (read(tokens, at++, key, values), ...);
  }
  void entryValues(std::string_view key, int entry, SeriesArray& array, int count) {
    values(key, entry, array, count);
  }
  void array(std::string_view key, SeriesArray& array) { values(key, 0, array, seriesCapacity); }

  // The key of the next line ("" at the end or after a failure).
  std::string peekKey() {
    if (failed() || atEnd()) return "";
    std::vector<TextToken> tokens;
    if (!splitQuotedLine(lines_[next_], &tokens) || tokens.empty() || tokens[0].quoted) return "";
    return tokens[0].text;
  }

  // The next line, which must be `key` with `count` values (any number when
  // count is negative); its values, or nothing after a failure.
  std::vector<TextToken> take(std::string_view key, int count) {
    if (failed()) return {};
    if (atEnd()) {
      error_ = "the journal ends before " + std::string(key);
      return {};
    }
    line_ = next_ + 1;
    std::vector<TextToken> tokens;
    if (!splitQuotedLine(lines_[next_++], &tokens)) {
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

  long long integer(const std::vector<TextToken>& values, size_t at, long long lowest, long long highest,
                    std::string_view what) {
    if (failed() || at >= values.size()) return lowest;
    const TextToken& token = values[at];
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

  float real(const std::vector<TextToken>& values, size_t at, std::string_view what) {
    float value = 0.0f;
    if (failed() || at >= values.size()) return value;
    if (!values[at].quoted && parseExactFloat(values[at].text, &value)) return value;
    fail(std::string(what) + ": \"" + values[at].text + "\" is no number");
    return 0.0f;
  }

  std::string text(const std::vector<TextToken>& values, size_t at, std::string_view what,
                   size_t length = std::string::npos) {
    if (failed() || at >= values.size()) return "";
    const TextToken& token = values[at];
    if (token.quoted && (length == std::string::npos || token.text.size() == length)) return token.text;
    fail(std::string(what) + " must be a quoted text" +
         (length == std::string::npos ? "" : " of " + std::to_string(length) + " characters"));
    return "";
  }

  void skipLine() {
    if (atEnd()) return;
    line_ = ++next_;
  }

  void fail(const std::string& why) {
    if (error_.empty()) error_ = "line " + std::to_string(line_) + ": " + why;
  }

 private:
  template <typename T>
  void read(const std::vector<TextToken>& tokens, size_t at, std::string_view key, const Whole<T>& value) {
    long long read = integer(tokens, at, value.lowest, value.highest, key);
    if (!failed()) value.value = static_cast<T>(read);
  }
  template <typename T>
  void read(const std::vector<TextToken>& tokens, size_t at, std::string_view key, const Flag<T>& value) {
    bool read = integer(tokens, at, 0, 1, key) == 1;
    if (!failed()) value.value = read;
  }
  template <typename T>
  void read(const std::vector<TextToken>& tokens, size_t at, std::string_view key, const Text<T>& value) {
    std::string read = text(tokens, at, key, value.length);
    if (!failed()) value.value = read;
  }
  void read(const std::vector<TextToken>& tokens, size_t at, std::string_view key, const Index& index) {
    integer(tokens, at, index.value, index.value, key);
  }

  // The lines "key [entry] FROM v v ..." that follow, into elements 1 to
  // `last` of the array; `entry` is the table entry the lines must name.
  void values(std::string_view key, int entry, SeriesArray& array, int last) {
    const size_t skip = entry > 0 ? 1 : 0;
    while (!failed() && peekKey() == key) {
      std::vector<TextToken> tokens = take(key, -1);
      if (tokens.size() < skip + 2) return fail(std::string(key) + " needs an index and values");
      if (skip) integer(tokens, 0, entry, entry, key);
      long long from = integer(tokens, skip, 1, std::max(1, last), key);
      long long count = static_cast<long long>(tokens.size() - skip - 1);
      if (!failed() && from + count - 1 > last)
        return fail(std::string(key) + " runs past element " + std::to_string(last));
      for (long long k = 0; k < count && !failed(); ++k) array(from + k) = real(tokens, skip + 1 + k, key);
    }
  }

  void skipComments() {
    while (next_ < lines_.size() && lines_[next_].substr(0, 1) == "#") ++next_;
  }

  std::vector<std::string_view> lines_;
  size_t next_ = 1;
  size_t line_ = 1;
  std::string error_;
};

// What the run appended after the snapshot.
void readAppended(Reader& in, RecoveredRun& r) {
  in.take(readingsKey, 0);
  // The write-out marks the files it begins; until the first mark every file counts as begun.
  bool marked = false;
  // A reading as the measuring loop took it, stored unless the operator
  // refused it when asked; false when it cannot have been taken so.
  auto replay = [&](float position, bool stored) {
    if (in.failed()) return false;
    const char* wrong = nullptr;
    // A display only ever gives a finite position; any other would stop
    // every later reading from counting as the lower one that ends the series.
    if (!std::isfinite(position))
      wrong = "a reading that is no finite number";
    else if (r.writeOutBegun)
      wrong = "a reading inside a write-out";
    else if (!roomForReading(*r.series))
      wrong = "a reading beyond the series' room";
    else if (position < r.series->previousPosition())
      wrong = "a reading lower than the one before it";
    if (wrong != nullptr) {
      in.fail(wrong);
      return false;
    }
    if (stored) storeReading(*r.series, position, r.run.options);
    return true;
  };
  while (!in.failed() && !in.atEnd()) {
    std::string key = in.peekKey();
    if (key == readingKey) {
      std::vector<TextToken> v = in.take(readingKey, 1);
      if (!replay(in.real(v, 0, readingKey), true)) return;
    } else if (key == askedReadingKey) {
      std::vector<TextToken> v = in.take(askedReadingKey, 2);
      const float position = in.real(v, 0, askedReadingKey);
      const bool kept = in.integer(v, 1, 0, 1, askedReadingKey) == 1;
      if (!replay(position, kept)) return;
    } else if (key == writeOutBegunKey) {
      std::vector<TextToken> v = in.take(writeOutBegunKey, -1);
      if (v.empty() || v.size() % 2 != 0)
        return in.fail(std::string(writeOutBegunKey) + " needs a name and a length per file");
      r.writeOutFiles.clear();
      marked = false;
      for (size_t k = 0; k < v.size() && !in.failed(); k += 2) {
        FileLength file;
        file.name = in.text(v, k, writeOutBegunKey);
        file.length = static_cast<off_t>(in.integer(v, k + 1, 0, LLONG_MAX, writeOutBegunKey));
        r.writeOutFiles.push_back(file);
      }
      r.writeOutBegun = true;
    } else if (key == writeOutFileKey) {
      std::vector<TextToken> v = in.take(writeOutFileKey, 1);
      std::string name = in.text(v, 0, writeOutFileKey);
      if (in.failed()) return;
      if (!r.writeOutBegun) return in.fail(std::string(writeOutFileKey) + " without a write-out");
      auto file = std::find_if(r.writeOutFiles.begin(), r.writeOutFiles.end(),
                               [&](const FileLength& f) { return f.name == name; });
      if (file == r.writeOutFiles.end())
        return in.fail(std::string(writeOutFileKey) + " of a file the write-out does not name");
      if (!marked) {
        for (FileLength& f : r.writeOutFiles) f.begun = false;
        marked = true;
      }
      file->begun = true;
    } else if (key == writeOutUndoneKey) {
      in.take(writeOutUndoneKey, 0);
      if (!r.writeOutBegun) return in.fail(std::string(writeOutUndoneKey) + " without a write-out");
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
  snapshotLines(w, run);
  w.line(readingsKey);
  return w.text();
}

std::string readingLine(float position) { return std::string(readingKey) + " " + exactFloatText(position) + "\n"; }

std::string askedReadingLine(float position, bool kept) {
  return std::string(askedReadingKey) + " " + exactFloatText(position) + (kept ? " 1\n" : " 0\n");
}

std::string writeOutBegunLine(const std::vector<FileLength>& files) {
  std::string line(writeOutBegunKey);
  for (const FileLength& file : files) line += " " + quotedText(file.name) + " " + number(file.length);
  return line + "\n";
}

std::string writeOutFileLine(const std::string& name) {
  return std::string(writeOutFileKey) + " " + quotedText(name) + "\n";
}

std::string writeOutUndoneLine() { return std::string(writeOutUndoneKey) + "\n"; }

std::string writeOutMarks(const std::vector<FileLength>& files) {
  std::string marks = writeOutBegunLine(files);
  for (const FileLength& file : files)
    if (file.begun) marks += writeOutFileLine(file.name);
  return marks;
}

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
  RunToFill fill{run->config, run->run, run->files, run->takenUp, *run->table, *run->series};
  snapshotLines(in, fill);
  checkCounts(in, *run);
  readAppended(in, *run);
  if (!in.failed()) return true;
  *error = in.error();
  return false;
}

}  // namespace rwm
