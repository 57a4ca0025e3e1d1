#pragma once
// The pairs of a series' and its master's Baillie-Pilcher log indices at the
// shifts next to its dating (-1, 0 and +1 years). A missed or doubled ring
// moves every later value by one year, so these three shifts are all that a
// break needs.
#include "crossdate/correlation.h"
#include "crossdate/master.h"

namespace rwm {

class NearShifts {
 public:
  static constexpr int reach = 1;  // the shifts -reach to +reach

  // Both must outlive this.
  NearShifts(const SeriesIndices& series, const Master& master);

  int firstYear() const { return firstYear_; }
  // Years of the series, counted from firstYear().
  long size() const { return size_; }

  // Position i of the series and the master's year `shift` later, each less
  // ln(100), about which log indices lie (sums of the deviations keep more
  // digits; r is unchanged): false where either has no index.
  bool pair(int shift, long i, double* own, double* master) const {
    const long j = i + toMaster_ + shift;
    if (shift < -reach || shift > reach || i < 0 || i >= size_ || j < 0 || j >= masterSize_) return false;
    const double a = x_[i], b = m_[j];
    if (!hasValue(a) || !hasValue(b)) return false;
    *own = a - centre;
    *master = b - centre;
    return true;
  }

  // The pairs of the series' positions [begin, end) at `shift`.
  PairSums sums(int shift, long begin, long end) const;

  // Position i's pair at each shift added to sums[shift + reach].
  void addPosition(long i, PairSums* sums) const {
    if (i < 0 || i >= size_ || !hasValue(x_[i])) return;
    const double a = x_[i] - centre;
    for (int k = 0; k <= 2 * reach; ++k) {
      const long j = i + toMaster_ + k - reach;
      if (j >= 0 && j < masterSize_ && hasValue(m_[j])) sums[k].add(a, m_[j] - centre);
    }
  }

 private:
  static const double centre;
  const double* x_;
  const double* m_;
  int firstYear_ = 0;
  long size_ = 0;
  long masterSize_ = 0;
  long toMaster_ = 0;  // the series' position i meets the master's i + toMaster_ at shift 0
};

}  // namespace rwm
