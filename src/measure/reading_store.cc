/*
 * Checks and stores single readings. roomForReading and readingWritable are asked before
 * storeReading, which appends the position and takes the width from the previous one. In plain
 * mode every reading completes a year. In earlywood/latewood mode two readings make a year, and
 * woodPhase records whether the first part is already stored.
 */
#include "measure/reading_store.h"

#include "common/width_field.h"

namespace rwm {

bool roomForReading(const SeriesBuffer& series) {
  // Both counters are checked, because in earlywood/latewood mode readingCount grows twice as fast
  // as yearCount.
  return series.readingCount < seriesCapacity && series.yearCount < seriesCapacity;
}

bool readingWritable(const SeriesBuffer& series, float position, const ProgramOptions& options,
                     int stopMarker) {
  const float width = position - series.previousPosition();
  if (!widthFitsFile(width, stopMarker)) return false;
  if (!options.earlyLate || series.woodPhase == 0) return true;
  // The second part of a ring: its total with the part already stored.
  const int index = series.yearCount + 1;
  // In reverse the second part is earlywood, added to the latewood already stored. Forward it is
  // latewood, added to the earlywood.
  const bool closesEarlywood = options.reverseDirection;
  const float total = closesEarlywood ? width + series.lateWidth(index) : series.earlyWidth(index) + width;
  return widthFitsFile(total, stopMarker);
}

StoredReading storeReading(SeriesBuffer& series, float position, const ProgramOptions& options) {
  StoredReading stored;
  stored.width = position - series.previousPosition();
  ++series.readingCount;
  series.positions(series.readingCount) = position;
  const bool reverse = options.reverseDirection;
  if (!options.earlyLate) {
    ++series.yearCount;
    series.ringWidth(series.yearCount) = stored.width;
    stored.yearCompleted = true;
    stored.year = series.yearAt(series.yearCount, reverse);
    return stored;
  }
  // Forward the earlywood closes first; in reverse, from the bark inwards, the
  // latewood does.
  const int index = series.yearCount + 1;
  const bool firstPart = series.woodPhase == 0;
  // True for the first part when going forward, and for the second part in reverse.
  stored.earlywood = firstPart != reverse;
  (stored.earlywood ? series.earlyWidth : series.lateWidth)(index) = stored.width;
  if (firstPart) {
    series.woodPhase = 1;
    return stored;
  }
  series.yearCount = index;
  series.totalWidth(index) = series.earlyWidth(index) + series.lateWidth(index);
  series.woodPhase = 0;
  stored.yearCompleted = true;
  stored.year = series.yearAt(index, reverse);
  stored.total = series.totalWidth(index);
  return stored;
}

}  // namespace rwm
