/*
 * Counts the years a series shares with its master at a shift: a prefix sum of the series' usable
 * years, less each usable year that meets a master year the master leaves uncovered.
 */
#include "crossdate/shared_years.h"

#include <algorithm>

namespace rwm {

SharedYears::SharedYears(const std::vector<char>& usable, const std::vector<char>& covered)
    : usable_(usable), usableBefore_(usable.size() + 1) {
  int before = 0;
  for (size_t i = 0; i < usable.size(); ++i) {
    usableBefore_[i] = before;
    before += usable[i] != 0;
  }
  usableBefore_[usable.size()] = before;
  for (size_t j = 0; j < covered.size(); ++j)
    if (!covered[j]) uncovered_.push_back(static_cast<long>(j));
}

int SharedYears::count(long toMaster, long begin, long end) const {
  if (end <= begin) return 0;
  int shared = usableBefore_[end] - usableBefore_[begin];
  const auto first = std::lower_bound(uncovered_.begin(), uncovered_.end(), begin + toMaster);
  // Each uncovered master year in the shifted window removes its series year, if that year is
  // usable.
  for (auto j = first; j != uncovered_.end() && *j < end + toMaster; ++j) shared -= usable_[*j - toMaster] != 0;
  return shared;
}

}  // namespace rwm
