#include "files/datar.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "common/formats.h"
#include "common/replies.h"
#include "files/value_layout.h"

namespace rwm {
namespace {

const char* const errorReading = ">> sbr datar:  error reading data";
const char* const unexpectedEnd = ">> sbr datar:  unexpected end reading data";

// The value fields of the layout from each field on to the end of a line.
std::vector<int> valueFieldsFrom(const std::vector<LayoutField>& layout) {
  std::vector<int> remaining(layout.size() + 1, 0);
  for (size_t k = layout.size(); k-- > 0;) remaining[k] = remaining[k + 1] + (layout[k].skip ? 0 : 1);
  return remaining;
}

// `count` values, field by field and line after line; the first `kept` are
// stored. `read` says how many were read. Returns the message to show, or
// nothing when every value was read. Fields that begin past a line's end are
// blank and read 0: they are counted, not visited one by one, so that a
// crafted count and a layout of thousands of fields cost no more than the
// lines the file has.
const char* readValues(const std::vector<LayoutField>& layout, int count, int kept,
                       SeriesArray& values, DataFile& dataFile, int* read) {
  const std::vector<int> valuesFrom = valueFieldsFrom(layout);
  std::string line;
  for (*read = 0; *read < count;) {
    if (!dataFile.readLine(&line)) return dataFile.failed() ? errorReading : unexpectedEnd;
    size_t field = 0;
    for (size_t column = 0; field < layout.size() && column < line.size() && *read < count;) {
      const LayoutField& f = layout[field++];
      std::string text = line.substr(column, f.width);
      column += f.width;
      if (f.skip) continue;
      std::optional<double> value = readLayoutField(text, f);
      if (!value || !(std::fabs(*value) <= FLT_MAX)) return errorReading;
      ++*read;
      if (*read <= kept) values(*read) = static_cast<float>(*value);
    }
    const int blanks = std::min(valuesFrom[field], count - *read);
    for (int k = *read + 1; k <= std::min(*read + blanks, kept); ++k) values(k) = 0.0f;
    *read += blanks;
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
