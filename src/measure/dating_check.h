#pragma once
// The crossdating check of the series in hand, when the run was started with
// it: the check belongs to a subsystem above this one, which the driver
// hands to the interrupt menu.
#include "common/screen_lines.h"
#include "measure/series_buffer.h"

namespace rwm {

class DatingCheck {
 public:
  virtual ~DatingCheck() = default;
  // The check of `series` as it stands (in calendar order, whatever the
  // direction of measuring), in lines ready to show.
  virtual ScreenLines linesFor(const SeriesBuffer& series) = 0;
};

}  // namespace rwm
