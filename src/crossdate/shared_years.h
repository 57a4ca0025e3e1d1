#pragma once
// How many years a series shares with its master at a shift: years with a
// usable width whose shifted year the master covers. A prefix count of the
// series' usable years, less the few years the master leaves uncovered.
#include <vector>

namespace rwm {

class SharedYears {
 public:
  // Per year, of the series and of the master.
  SharedYears(const std::vector<char>& usable, const std::vector<char>& covered);

  // Over the series positions [begin, end), each meeting the master's
  // position i + toMaster, which must lie in the master.
  int count(long toMaster, long begin, long end) const;

 private:
  const std::vector<char>& usable_;
  std::vector<int> usableBefore_;  // usable years before each position
  std::vector<long> uncovered_;    // master positions, ascending
};

}  // namespace rwm
