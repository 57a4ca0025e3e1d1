#include "files/index_writer.h"

#include "common/formats.h"
#include "files/decade.h"

namespace rwm {

namespace {
constexpr long fillerValue = 9990;
}

void appendIndexSeries(std::string& output, std::string_view seriesId, int firstYear,
                       const float* values, const int* depths, int count, std::string_view tag) {
  if (count < 1) return;
  const bool depthOne = depths[0] < 1;
  int lineYears = yearsToDecadeEnd(firstYear);
  int lineYear = firstYear;
  int firstSlot = 11 - lineYears;
  int next = 0;
  for (;;) {
    output += indexHead(seriesId, lineYear);
    int lastFilled = 0;
    for (int k = 1; k <= 10; ++k) {
      long value = fillerValue;
      long depth = 0;
      if (k >= firstSlot && next < count) {
        if (!scaledValue(values[next], 1000.0f, &value)) value = 100000;  // shows as asterisks
        depth = depthOne ? 1 : depths[next];
        ++next;
        lastFilled = k;
      }
      output += formatInt(value, 4) + formatInt(depth, 3);
    }
    output += "  " + padRight(tag, 3) + "\n";
    // filler after the last value ends the series; a series that fills
    // slot 10 gets one more line of filler
    if (next == count && lastFilled < 10) return;
    lineYear += lineYears;
    lineYears = 10;
    firstSlot = 1;
  }
}

}  // namespace rwm
