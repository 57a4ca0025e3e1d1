#include "files/datar.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "common/formats.h"
#include "common/replies.h"
#include "files/value_layout.h"

namespace rwm {
namespace {

const char* const errorReading = ">> sbr datar:  error reading data";
const char* const unexpectedEnd = ">> sbr datar:  unexpected end reading data";

// `count` values, field by field and line after line; the first `kept` are
// stored. `read` says how many were read. Returns the message to show, or
// nothing when every value was read.
const char* readValues(const std::vector<LayoutField>& layout, int count, int kept,
                       SeriesArray& values, DataFile& dataFile, int* read) {
  std::string line;
  size_t field = layout.size();  // a new line is read before the first value
  size_t column = 0;
  for (*read = 0; *read < count;) {
    if (field == layout.size()) {
      if (!dataFile.readLine(&line)) return dataFile.failed() ? errorReading : unexpectedEnd;
      field = 0;
      column = 0;
    }
    const LayoutField& f = layout[field++];
    std::string text = column < line.size() ? line.substr(column, f.width) : std::string();
    column += f.width;
    if (f.skip) continue;
    std::optional<double> value = readLayoutField(text, f);
    if (!value || !(std::fabs(*value) <= FLT_MAX)) return errorReading;
    ++*read;
    if (*read <= kept) values(*read) = static_cast<float>(*value);
  }
  return nullptr;
}

// The layout text opens in columns 23-30 and runs to its closing parenthesis,
// so that lists longer than those 8 columns, such as (2X,10F8.3), are read too.
std::string layoutText(const std::string& card) {
  size_t open = card.find('(', 22);
  if (open == std::string::npos || open > 29) return "";
  size_t close = card.find(')', open);
  if (close == std::string::npos) return "";
  return card.substr(open, close - open + 1);
}

}  // namespace

bool datar(std::string& lineText, int& count, SeriesArray& values, int& firstYear,
           DataFile& dataFile, int capacity, Dialogue& screen) {
  std::string line;
  for (;;) {
    if (!dataFile.readLine(&line)) {
      count = -999;
      return false;
    }
    std::string card = padRight(line, lineTextLength);
    if (card.compare(0, 3, "n  ") != 0) lineText = card;
    Parsed<long> countField = parseColumnInt(card.substr(2, 8), 8);
    Parsed<long> yearField = parseColumnInt(card.substr(12, 8), 8);
    std::string layout = layoutText(card);
    if (countField.kind != ReplyKind::Value || yearField.kind != ReplyKind::Value || layout.empty())
      continue;
    count = static_cast<int>(std::max(countField.value, 0L));
    firstYear = static_cast<int>(yearField.value);
    const int kept = std::max(0, std::min({capacity, SeriesArray::size, count}));
    int read = 0;
    std::optional<std::vector<LayoutField>> fields = parseValueLayout(layout);
    const char* message =
        fields ? readValues(*fields, count, kept, values, dataFile, &read) : errorReading;
    if (message) screen.line(message);
    // only values actually read are handed back: the rest of `values` still
    // holds an earlier series
    bool cut = read > kept;
    count = std::min(read, kept);
    return cut;
  }
}

}  // namespace rwm
