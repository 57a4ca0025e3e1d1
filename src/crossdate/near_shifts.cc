/*
 * Holds raw pointers into a series' and its master's log indices, with the year offset between
 * them. sums adds the centred pairs of positions [begin, end) at one shift, clamping that range to
 * the series.
 */
#include "crossdate/near_shifts.h"

#include <cmath>

namespace rwm {

const double NearShifts::centre = std::log(100.0);

NearShifts::NearShifts(const SeriesIndices& series, const Master& master)
    : x_(series.logBp.values.data()),
      m_(master.logBp.values.data()),
      firstYear_(series.logBp.firstYear),
      size_(series.logBp.size()),
      masterSize_(master.logBp.size()),
      toMaster_(static_cast<long>(series.logBp.firstYear) - master.logBp.firstYear) {}

PairSums NearShifts::sums(int shift, long begin, long end) const {
  PairSums s;
  double a, b;
  for (long i = begin < 0 ? 0 : begin; i < end && i < size_; ++i)
    if (pair(shift, i, &a, &b)) s.add(a, b);
  return s;
}

}  // namespace rwm
