/*
 * Wraps appendDecadalSeries with the options the decadal layout uses for a given stop marker.
 * widthAsRead runs a width through the same rounding, so a caller can compare a width with what
 * reading the file back would yield.
 */
#include "files/writeinc.h"

#include <algorithm>

#include "common/width_field.h"
#include "files/decadal_writer.h"
#include "files/decade.h"

namespace rwm {

namespace {

DecadalOptions writeincOptions(int stopMarker) {
  DecadalOptions options;
  options.stopMarker = stopMarker;
  options.scale = widthScale(stopMarker);
  options.written999 = 998;
  return options;
}

}  // namespace

bool widthAsRead(float width, int stopMarker, float* read) {
  long written = 0;
  if (!decadalValue(width, writeincOptions(stopMarker), &written)) return false;
  const float hundredths = hundredthsRead(written);
  *read = widthScale(stopMarker) == 100.0f ? hundredths : thousandthsFromHundredths(hundredths);
  return true;
}

void writeinc(int capacity, const float* widths, int firstYear, std::string& output,
              std::string_view seriesId, int count, std::string_view idLabel, bool labelWanted,
              int stopMarker) {
  DecadalOptions options = writeincOptions(stopMarker);
  options.withLabel = labelWanted;
  options.label = idLabel;
  // A negative capacity writes no widths; count 120 with capacity 100 writes 100.
  appendDecadalSeries(output, seriesId, firstYear, widths, std::min(count, std::max(capacity, 0)),
                      options);
}

}  // namespace rwm
