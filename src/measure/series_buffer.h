#pragma once
// The one series in hand: identity, counters, and the positions and widths in
// millimetres, one width per calendar year.
#include <string>

#include "common/fixed_array.h"

namespace rwm {

inline constexpr int seriesCapacity = 5000;
// A first year of measure lies nearer 0 than this: years this far out are no
// calendar year, and below it every year of a full series, and of the decades
// its file lines run to, stays a number the program can count.
inline constexpr long startYearLimit = 1000000;

using SeriesArray = FixedArray<float, seriesCapacity>;

struct SeriesBuffer {
  std::string seriesId = std::string(8, ' ');   // 8 characters, blank-padded
  std::string idLabel = std::string(30, ' ');   // 30 characters, blank-padded
  int startYear = 0;
  int recordNumber = 1;

  int yearCount = 0;
  int readingCount = 0;
  int woodPhase = 0;

  SeriesArray positions;
  SeriesArray ringWidth;
  SeriesArray earlyWidth;
  SeriesArray lateWidth;
  SeriesArray totalWidth;
  SeriesArray outWidth;
  SeriesArray outTotal;
  SeriesArray outEarly;
  SeriesArray outLate;
  int outStartYear = 0;
  int outYearCount = 0;

  // Zeroes every width array but `positions`; `ringWidth` too unless kept.
  void clearWidths(bool keepRingWidths);
  // positions(readingCount), or 0 when nothing is stored.
  float previousPosition() const;
  // Calendar year of year index i.
  int yearAt(int index, bool reverseDirection) const;
  // The year the next completed year will carry.
  int nextYear(bool reverseDirection) const;
  // After loading ringWidth and yearCount from a file: positions become the
  // summed lengths from the first ring.
  void rebuildPositions();
};

}  // namespace rwm
