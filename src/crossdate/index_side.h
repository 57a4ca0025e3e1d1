#pragma once
// One side of the pairs a lag search correlates, kept so that the sums of
// the pairs over any run of years at any shift cost little: prefix sums of
// its values and squares, and the few positions without a value listed
// apart. Only the sum of the products needs both sides year by year.
#include <vector>

#include "crossdate/correlation.h"

namespace rwm {

class IndexSide {
 public:
  // NaN is a year without a value.
  explicit IndexSide(const std::vector<double>& values);

  long size() const { return static_cast<long>(value_.size()); }

  // Sum of the products x[i] * m[i + toMaster] for i in [begin, end), years
  // without a value counting 0; every m position must lie in m.
  friend double crossProducts(const IndexSide& x, const IndexSide& m, long toMaster, long begin, long end);

  // The sums of the pairs (x[i], m[i + toMaster]), i in [begin, end), where
  // both have a value; `products` is crossProducts over the same run.
  friend PairSums pairSums(const IndexSide& x, const IndexSide& m, long toMaster, long begin, long end,
                           double products);

 private:
  std::vector<double> value_;  // 0 where none
  std::vector<double> sum_, sumSquares_;  // over the positions before each
  std::vector<long> gaps_;  // positions without a value, ascending
};

double crossProducts(const IndexSide& x, const IndexSide& m, long toMaster, long begin, long end);
PairSums pairSums(const IndexSide& x, const IndexSide& m, long toMaster, long begin, long end, double products);

}  // namespace rwm
