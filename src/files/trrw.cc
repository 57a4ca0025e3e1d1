#include "files/trrw.h"

#include <algorithm>

#include "common/formats.h"
#include "common/visible_text.h"
#include "common/replies.h"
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

struct DataLine {
  std::string id;
  int year = 0;
  long values[10] = {};
  long depths[10] = {};
};

bool blankColumns(const std::string& card, size_t first, size_t last) {
  return card.find_first_not_of(' ', first - 1) > last - 1;
}

// Columns first..last (from 1) as a whole number; blanks read 0.
bool numberAt(const std::string& card, size_t first, size_t last, long* value) {
  Parsed<long> parsed = parseColumnInt(card.substr(first - 1, last - first + 1), last - first + 1);
  *value = parsed.value;
  return parsed.kind == ReplyKind::Value;
}

// The ID and year at the head of a line: the year field takes one or two
// columns more from the ID when the minus sign stands there.
bool readHead(const std::string& card, size_t idLength, size_t yearEnd, DataLine* line) {
  size_t yearStart = idLength + 1;
  if (card[idLength - 1] == '-')
    yearStart = idLength;
  else if (card[idLength - 2] == '-')
    yearStart = idLength - 1;
  line->id = card.substr(0, yearStart - 1);
  long year = 0;
  bool ok = numberAt(card, yearStart, yearEnd, &year);
  line->year = static_cast<int>(year);
  return ok;
}

// Decadal ring-width line: ID and year in columns 1-12, ten values of six
// columns in 13-72.
LineKind parseDecadalLine(const std::string& card, DataLine* line) {
  if (blankColumns(card, 9, 12)) return LineKind::Skip;
  bool numbers = readHead(card, 8, 12, line);
  for (size_t k = 1; k <= 10; ++k)
    numbers = numberAt(card, 7 + 6 * k, 12 + 6 * k, &line->values[k - 1]) && numbers;
  return numbers ? LineKind::Data : LineKind::Heading;
}

// Index line: ID and year in columns 1-10, ten slots of a 4-column value and
// a 3-column depth in 11-80.
LineKind parseIndexLine(const std::string& card, DataLine* line) {
  if (blankColumns(card, 7, 10)) return LineKind::Skip;
  bool numbers = readHead(card, 6, 10, line);
  for (size_t k = 1; k <= 10; ++k) {
    numbers = numberAt(card, 4 + 7 * k, 7 + 7 * k, &line->values[k - 1]) && numbers;
    numbers = numberAt(card, 8 + 7 * k, 10 + 7 * k, &line->depths[k - 1]) && numbers;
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
  void selfDescribed(std::string& card);
  bool heading(const std::string& card);
  // Stores the values of one data line; true when the series has ended.
  bool decadalValues(const DataLine& line, int years);
  bool indexValues(const DataLine& line, int years);
  void store(float value, long depth);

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
  keepDepths_ = p_.seriesId.compare(0, 6, "******") != 0;
  capacity_ = std::clamp(p_.capacity, 0, seriesCapacity);
  p_.count = 0;
  p_.callCounter = std::max(p_.callCounter, 0) + 1;
  if (p_.callCounter == 1)
    for (std::string& text : p_.textLines) blank(text, textFieldLength);
  int dataLines = 0;
  std::string line;
  for (;;) {
    if (!file_.readLine(&line)) {
      endOfFile();
      return result_;
    }
    std::string card = padRight(line, cardLength);
    DataLine data;
    LineKind kind = index ? parseIndexLine(card, &data) : parseDecadalLine(card, &data);
    // A "#" in column 80 opens a self-described series, unless the line reads
    // as data: a label from column 74 puts its seventh character there, and
    // such a series must not be lost with the rest of the file.
    if (p_.count == 0 && card[cardLength - 1] == '#' && kind != LineKind::Data) {
      selfDescribed(card);
      return result_;
    }
    if (kind == LineKind::Skip) continue;
    if (kind == LineKind::Heading) {
      if (!heading(card)) return result_;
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

void SeriesReader::selfDescribed(std::string& card) {
  file_.stepBack();  // datar starts with this line
  result_.truncated = datar(card, p_.count, values_, p_.firstYear, file_, capacity_, screen_);
  p_.seriesId = card.substr(0, 8);
  if (p_.listingFile) *p_.listingFile += "\n" + spaces(9) + "title of data:  " + card + "\n\n";
}

bool SeriesReader::heading(const std::string& card) {
  if (++headingLines_ > maxHeadingLines) {
    endOfFile();
    result_.status = TrrwStatus::TooManyHeadingLines;
    result_.message = "sbr trrw:  over 25 text lines";
    return false;
  }
  std::string text = padRight(card, textFieldLength);
  if (headingLines_ == 1) {
    screen_.emptyLine();
    screen_.line(10, titleRule);
    p_.title = text;
  }
  if (headingLines_ <= 3) p_.textLines[headingLines_ - 1] = text;
  // The title and text lines keep the file's bytes; the screen gets none
  // that could drive the terminal.
  screen_.line(10, visibleText(card));
  return true;
}

void SeriesReader::store(float value, long depth) {
  if (p_.count >= capacity_) {
    result_.truncated = true;
    return;
  }
  ++p_.count;
  values_(p_.count) = value;
  if (keepDepths_) depths_(p_.count) = static_cast<int>(depth);
}

bool SeriesReader::decadalValues(const DataLine& line, int years) {
  for (int k = 0; k < years; ++k) {
    long v = line.values[k];
    if (v == thousandthsStop) {
      for (int i = 1; i <= p_.count; ++i) values_(i) *= 0.1f;
      return true;
    }
    if (v == decadalStop) return true;
    store(static_cast<float>(v) * 0.01f, 0);
  }
  return false;
}

bool SeriesReader::indexValues(const DataLine& line, int years) {
  for (int slot = 11 - years; slot <= 10; ++slot) {
    long v = line.values[slot - 1];
    if (v >= indexFiller) return true;
    store(static_cast<float>(v) * 0.001f, line.depths[slot - 1]);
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
