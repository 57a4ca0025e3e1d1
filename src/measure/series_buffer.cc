/*
 * Implements SeriesBuffer's helpers over its 1-based arrays. Year index 1 carries startYear, and
 * later indices count forward or, in reverse direction, backward.
 */
#include "measure/series_buffer.h"

namespace rwm {

void SeriesBuffer::clearWidths(bool keepRingWidths) {
  earlyWidth.fill(0.0f);
  lateWidth.fill(0.0f);
  totalWidth.fill(0.0f);
  outWidth.fill(0.0f);
  if (!keepRingWidths) ringWidth.fill(0.0f);
}

float SeriesBuffer::previousPosition() const {
  return readingCount > 0 ? positions(readingCount) : 0.0f;
}

int SeriesBuffer::yearAt(int index, bool reverseDirection) const {
  return reverseDirection ? startYear - index + 1 : startYear + index - 1;
}

// Equals yearAt(yearCount + 1). For example, startYear 1900 and yearCount 2 give 1902 forward; in
// reverse both give 1898.
int SeriesBuffer::nextYear(bool reverseDirection) const {
  return reverseDirection ? startYear - yearCount : startYear + yearCount;
}

// Rebuilds one reading per ring, so position k is the sum of the first k ring widths, starting
// from 0.
void SeriesBuffer::rebuildPositions() {
  readingCount = yearCount;
  for (int k = 1; k <= yearCount; ++k)
    positions(k) = (k == 1 ? 0.0f : positions(k - 1)) + ringWidth(k);
}

}  // namespace rwm
