#include "files/trrw.h"

#include <algorithm>

#include "common/formats.h"
#include "common/screen_lines.h"
#include "common/visible_text.h"
#include "files/column_fields.h"
#include "files/datar.h"
#include "files/decadal_writer.h"
#include "files/decade.h"
#include "files/index_writer.h"

namespace rwm {
namespace {

constexpr int cardLength = 80;  // a line is read as 80 columns
constexpr long decadalStop = 999;
constexpr long thousandthsStop = -9999;
constexpr long indexFiller = 9990;

const std::string titleRule = "title of data:" + std::string(44, '_');

enum class LineKind { Skip, Heading, Data };

// What a line parses to. Every field is set by the parse of a data line; the
// fields of any other line are not looked at.
struct DataLine {
  std::string_view id;  // into the line read, valid until the next read
  int year = 0;
  long values[10];
  long depths[10];
};

// A line is read as 80 columns: the columns beyond its end are blanks, those
// beyond the 80th are not looked at. Fields are views into the line.
std::string_view card(std::string_view line) { return line.substr(0, cardLength); }

// Column `column` (from 1); a blank beyond the end of the line.
char at(std::string_view line, size_t column) { return column <= line.size() ? line[column - 1] : ' '; }

bool blankColumns(std::string_view line, size_t first, size_t last) {
  for (char c : lineColumns(line, first, last))
    if (c != ' ') return false;
  return true;
}

// The ID and year at the head of a line: the year field takes one or two
// columns more from the ID when the minus sign stands there, unless
// `wholeId` says the minus sign belongs to the ID.
template <typename WholeId>
[[gnu::always_inline]] inline bool readHead(std::string_view line, size_t idLength, size_t yearEnd,
                                            DataLine* data, WholeId wholeId) {
  size_t yearStart = idLength + 1;
  if (at(line, idLength) == '-' || at(line, idLength - 1) == '-') {
    if (!wholeId()) yearStart = at(line, idLength) == '-' ? idLength : idLength - 1;
  }
  data->id = lineColumns(line, 1, yearStart - 1);
  long year = 0;
  bool ok = fieldNumber(line, yearStart, yearEnd, &year);
  data->year = static_cast<int>(year);
  return ok;
}

// Decadal ring-width line: ID and year in columns 1-12, ten values of six
// columns in 13-72.
template <typename WholeId>
LineKind parseDecadalLine(std::string_view line, DataLine* data, WholeId wholeId) {
  if (blankColumns(line, 9, 12)) return LineKind::Skip;
  bool numbers = readHead(line, 8, 12, data, wholeId);
  if (!plainDecadalValues(line, data->values))
    for (size_t k = 1; k <= 10; ++k)
      numbers = fieldNumber(line, 7 + 6 * k, 12 + 6 * k, &data->values[k - 1]) && numbers;
  return numbers ? LineKind::Data : LineKind::Heading;
}

// Index line: ID and year in columns 1-10, ten slots of a 4-column value and
// a 3-column depth in 11-80.
LineKind parseIndexLine(std::string_view line, DataLine* data) {
  if (blankColumns(line, 7, 10)) return LineKind::Skip;
  bool numbers = readHead(line, 6, 10, data, [] { return false; });
  for (size_t k = 1; k <= 10; ++k) {
    numbers = fieldNumber(line, 4 + 7 * k, 7 + 7 * k, &data->values[k - 1]) && numbers;
    numbers = fieldNumber(line, 8 + 7 * k, 10 + 7 * k, &data->depths[k - 1]) && numbers;
  }
  return numbers ? LineKind::Data : LineKind::Heading;
}

class SeriesReader {
 public:
  SeriesReader(TrrwParams& params, SeriesArray& values, DepthArray& depths, DataFile& file,
               Dialogue& screen)
      : p_(params), values_(values), depths_(depths), file_(file), screen_(screen) {}

  TrrwResult read();

 private:
  void endOfFile() { p_.count = p_.callCounter = -999; }
  void selfDescribed(std::string_view line);
  bool heading(std::string_view line);
  // Stores the values of one data line; true when the series has ended.
  bool decadalValues(const DataLine& line, int years);
  bool indexValues(const DataLine& line, int years);
  // False when the series is already as long as the capacity.
  bool roomForValue() {
    if (p_.count < capacity_) return true;
    result_.truncated = true;
    return false;
  }

  TrrwParams& p_;
  SeriesArray& values_;
  DepthArray& depths_;
  DataFile& file_;
  Dialogue& screen_;
  TrrwResult result_;
  int headingLines_ = 0;
  int capacity_ = 0;
  bool keepDepths_ = true;
};

TrrwResult SeriesReader::read() {
  const bool index = p_.mode == "ir";
  keepDepths_ = index && p_.seriesId.compare(0, 6, "******") != 0;
  capacity_ = std::clamp(p_.capacity, 0, seriesCapacity);
  p_.count = 0;
  p_.callCounter = std::max(p_.callCounter, 0) + 1;
  if (p_.callCounter == 1)
    for (std::string& text : p_.textLines) blank(text, textFieldLength);
  int dataLines = 0;
  std::string_view read;
  DataLine data;
  for (;;) {
    if (!file_.readLine(&read)) {
      endOfFile();
      return result_;
    }
    const std::string_view line = card(read);
    auto wholeId = [this] {
      const std::vector<off_t>* lines = p_.eightCharacterIdLines;
      return lines && std::binary_search(lines->begin(), lines->end(), file_.lineStart());
    };
    LineKind kind = index ? parseIndexLine(line, &data) : parseDecadalLine(line, &data, wholeId);
    // A "#" in column 80 opens a self-described series, unless the line reads
    // as data: a label from column 74 puts its seventh character there, and
    // such a series must not be lost with the rest of the file.
    if (p_.count == 0 && at(line, cardLength) == '#' && kind != LineKind::Data) {
      selfDescribed(line);
      return result_;
    }
    if (kind == LineKind::Skip) continue;
    if (kind == LineKind::Heading) {
      if (!heading(line)) return result_;
      continue;
    }
    int years = 10;
    if (++dataLines == 1) {
      p_.seriesId = padRight(data.id, 8);
      p_.firstYear = data.year;
      years = yearsToDecadeEnd(data.year);
    }
    if (index ? indexValues(data, years) : decadalValues(data, years)) return result_;
  }
}

void SeriesReader::selfDescribed(std::string_view line) {
  std::string card = padRight(line, cardLength);
  file_.stepBack();  // datar starts with this line
  result_.truncated = datar(card, p_.count, values_, p_.firstYear, file_, capacity_, screen_);
  p_.seriesId = card.substr(0, 8);
  if (p_.listingFile) *p_.listingFile += "\n" + spaces(9) + "title of data:  " + card + "\n\n";
}

bool SeriesReader::heading(std::string_view line) {
  const std::string card = padRight(line, cardLength);
  if (++headingLines_ > maxHeadingLines) {
    endOfFile();
    result_.status = TrrwStatus::TooManyHeadingLines;
    result_.message = "sbr trrw:  over 25 text lines";
    return false;
  }
  std::string text = padRight(card, textFieldLength);
  if (headingLines_ == 1) {
    screen_.emptyLine();
    screen_.line(indentText(titleRule, 10));
    p_.title = text;
  }
  if (headingLines_ <= 3) p_.textLines[headingLines_ - 1] = text;
  // The title and text lines keep the file's bytes; the screen gets none
  // that could drive the terminal.
  screen_.line(indentText(visibleText(card), 10));
  return true;
}

// Every value stored so far, from hundredths to thousandths of a millimetre.
void toThousandths(float* stored, int count) {
  for (int i = 0; i < count; ++i) stored[i] = thousandthsFromHundredths(stored[i]);
}

bool SeriesReader::decadalValues(const DataLine& line, int years) {
  // capacity_ is within the array's bound, so every index below is too
  float* stored = values_.data();
  int count = p_.count;
  // Most lines hold no stop marker and fit: their values go in one sweep.
  // Should one be a stop marker after all, what the sweep put beyond it is
  // no value of the series and is written over below.
  if (count + years <= capacity_) {
    bool stopMarker = false;
    for (int k = 0; k < years; ++k) {
      const long v = line.values[k];
      stored[count + k] = hundredthsRead(v);
      stopMarker |= (v == thousandthsStop) | (v == decadalStop);
    }
    if (!stopMarker) {
      p_.count = count + years;
      return false;
    }
  }
  bool ended = false;
  for (int k = 0; k < years && !ended; ++k) {
    long v = line.values[k];
    if (v == thousandthsStop) {
      toThousandths(stored, count);
      ended = true;
    } else if (v == decadalStop) {
      ended = true;
    } else if (count < capacity_) {
      stored[count++] = hundredthsRead(v);
    } else {
      result_.truncated = true;
    }
  }
  p_.count = count;
  return ended;
}

bool SeriesReader::indexValues(const DataLine& line, int years) {
  for (int slot = 11 - years; slot <= 10; ++slot) {
    long v = line.values[slot - 1];
    if (v >= indexFiller) return true;
    if (!roomForValue()) continue;
    values_(++p_.count) = static_cast<float>(v) * 0.001f;
    if (keepDepths_) depths_(p_.count) = static_cast<int>(line.depths[slot - 1]);
  }
  return false;
}

TrrwResult writeSeries(TrrwParams& p, SeriesArray& values, DepthArray& depths, DataFile& file) {
  TrrwResult result;
  if (p.count < 1) return result;
  const int count = std::min(p.count, seriesCapacity);
  std::string text;
  if (p.mode == "iw") {
    appendIndexSeries(text, p.seriesId, p.firstYear, values.data(), depths.data(), count, p.tag);
  } else {
    DecadalOptions options;
    options.stopMarker = thousandthsStop;
    options.scale = 1000.0f;
    options.written999 = 1000;
    options.withTag = true;
    options.tag = p.tag;
    appendDecadalSeries(text, p.seriesId, p.firstYear, values.data(), count, options);
  }
  if (!file.append(text, &result.message)) result.status = TrrwStatus::WriteFailed;
  return result;
}

}  // namespace

TrrwResult trrw(TrrwParams& params, SeriesArray& values, DepthArray& depths, DataFile& dataFile,
                Dialogue& screen) {
  params.precision = thousandthsStop;
  blank(params.title, textFieldLength);
  const std::string& mode = params.mode;
  if (mode == "mw" || mode == "cw" || mode == "iw")
    return writeSeries(params, values, depths, dataFile);
  if (mode == "mr" || mode == "ir")
    return SeriesReader(params, values, depths, dataFile, screen).read();
  // other read modes have no line layout: reading on would only pass over the file
  params.count = params.callCounter = -999;
  TrrwResult refused;
  refused.status = TrrwStatus::UnknownMode;
  refused.message = "sbr trrw:  unknown mode \"" + mode + "\"";
  return refused;
}

void blank(std::string& text, size_t length) { text.assign(length, ' '); }

}  // namespace rwm
