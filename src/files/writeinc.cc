#include "files/writeinc.h"

#include <algorithm>

#include "files/decadal_writer.h"

namespace rwm {

void writeinc(int capacity, const float* widths, int firstYear, std::string& output,
              std::string_view seriesId, int count, std::string_view idLabel, bool labelWanted,
              int stopMarker) {
  DecadalOptions options;
  options.stopMarker = stopMarker;
  options.scale = stopMarker == 999 ? 100.0f : 1000.0f;
  options.written999 = 998;
  options.withLabel = labelWanted;
  options.label = idLabel;
  appendDecadalSeries(output, seriesId, firstYear, widths, std::min(count, std::max(capacity, 0)),
                      options);
}

}  // namespace rwm
