#include "files/writeinc.h"

#include <algorithm>

#include "common/width_field.h"
#include "files/decadal_writer.h"

namespace rwm {

void writeinc(int capacity, const float* widths, int firstYear, std::string& output,
              std::string_view seriesId, int count, std::string_view idLabel, bool labelWanted,
              int stopMarker) {
  DecadalOptions options;
  options.stopMarker = stopMarker;
  options.scale = widthScale(stopMarker);
  options.written999 = 998;
  options.withLabel = labelWanted;
  options.label = idLabel;
  appendDecadalSeries(output, seriesId, firstYear, widths, std::min(count, std::max(capacity, 0)),
                      options);
}

}  // namespace rwm
