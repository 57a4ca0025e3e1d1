#pragma once
// A small chart of a series' tBP at each shift tried, for the page to look
// at: a bar a shift from -N to +N, the threshold of a match and the bar a
// suggested shift must reach as lines, the shift the verdict names (or the
// best) in its own colour. What stands out at a glance is whether one shift
// towers over the rest or many come near it.
#include <string>

#include "crossdate/lag_search.h"

namespace rwm {

struct ShiftChart {
  const LagSearch* search = nullptr;
  double minimumT = defaultMinimumT;
  double bar = defaultMinimumT;  // what another shift must reach to be suggested
  int marked = 0;                // the shift drawn in the colour of a suggestion
};

// One <svg class="shifts">: a <rect class="shift"> with data-shift and
// data-t for each shift tried, none for a shift not tried.
void appendShiftChartSvg(std::string& out, const ShiftChart& chart);

}  // namespace rwm
