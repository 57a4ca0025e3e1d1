#pragma once
// One accepted reading stored in the series: the measuring loop does this for
// every reading it takes, and a journal read back does it again for every
// reading it kept, so both arrive at the very same values.
#include "common/run_state.h"
#include "measure/series_buffer.h"

namespace rwm {

// What the reading did, for its echo.
struct StoredReading {
  float width = 0.0f;
  // Earlywood/latewood mode: the part of the ring this reading closed.
  bool earlywood = false;
  // Plain mode always; earlywood/latewood mode when the reading closed a ring.
  bool yearCompleted = false;
  int year = 0;         // the year completed
  float total = 0.0f;   // earlywood/latewood: the ring's total width
};

// True when the series has room for one more reading: it goes to
// positions(readingCount + 1) and to year index yearCount + 1.
bool roomForReading(const SeriesBuffer& series);

// True when what a reading at `position` (not lower than the previous
// position) stores can be written to a file with this stop marker: its
// width, and in earlywood/latewood mode the total of the ring it closes.
bool readingWritable(const SeriesBuffer& series, float position, const ProgramOptions& options,
                     int stopMarker);

// Stores a reading at `position`, which is not lower than the previous
// position, in a series with room for it.
StoredReading storeReading(SeriesBuffer& series, float position, const ProgramOptions& options);

}  // namespace rwm
