#pragma once
// The watch on the latest rings while measuring, in a run started with the
// crossdating check: it belongs to a subsystem above this one, which the
// driver hands to the measuring loop.
#include "common/screen_lines.h"
#include "measure/series_buffer.h"

namespace rwm {

class DatingWatch {
 public:
  virtual ~DatingWatch() = default;
  // Measuring begins or goes on with `series` as it now stands: a new
  // series, or one edited, recovered or taken up from a file.
  virtual void measuringResumed(const SeriesBuffer& series) = 0;
  // A ring was completed, the last of `series` (after its latewood reading
  // in earlywood/latewood mode): the lines to show after its echo, none
  // when there is no news.
  virtual ScreenLines ringCompleted(const SeriesBuffer& series) = 0;
};

}  // namespace rwm
