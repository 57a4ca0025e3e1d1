#include "files/decadal_writer.h"

#include <algorithm>

#include "common/formats.h"
#include "files/decade.h"

namespace rwm {
namespace {

// What six columns hold.
constexpr long lowestField = -99999;
constexpr long highestField = 999999;

std::string valueField(float value, const DecadalOptions& options) {
  long converted = 0;
  return decadalValue(value, options, &converted) ? formatInt(converted, 6) : std::string(6, '*');
}

}  // namespace

bool decadalValue(float value, const DecadalOptions& options, long* written) {
  long converted = 0;
  if (!scaledValue(value, options.scale, &converted)) return false;
  if (converted == 999) converted = options.written999;
  // Nor may a width read as the other stop marker: a typed -9.999 mm would end
  // the series on reading and shrink every width before it tenfold.
  if (converted == -9999) converted = -9998;
  *written = converted;
  return converted >= lowestField && converted <= highestField;
}

void appendDecadalSeries(std::string& output, std::string_view seriesId, int firstYear,
                         const float* values, int count, const DecadalOptions& options) {
  count = std::max(count, 0);
  const int total = count + 1;  // the stop marker counts as a value
  int next = 0;                 // index of the next value, the stop marker being `count`
  int lineYear = firstYear;
  int lineLength = std::min(yearsToDecadeEnd(firstYear), total);
  bool firstLine = true;
  while (next < total) {
    output += decadalHead(seriesId, lineYear);
    for (int k = 0; k < lineLength; ++k, ++next)
      output += next < count ? valueField(values[next], options) : formatInt(options.stopMarker, 6);
    if (firstLine && options.withLabel) {
      output += spaces(73 - 12 - 6 * lineLength);
      output += padRight(options.label, 30);
    } else if (lineLength == 10 && options.withTag) {
      output += "  ";
      output += padRight(options.tag, 3);
    }
    output += '\n';
    lineYear += firstLine ? yearsToDecadeEnd(firstYear) : 10;
    firstLine = false;
    lineLength = std::min(10, total - next);
  }
}

}  // namespace rwm
