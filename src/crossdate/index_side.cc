/*
 * Builds a side from a whole vector by feeding each value to a Builder, which sizes the arrays and
 * leaves the leading prefix sums at 0.
 */
#include "crossdate/index_side.h"

#include <algorithm>

#include "crossdate/year_values.h"

namespace rwm {

IndexSide::IndexSide(const std::vector<double>& values) {
  Builder builder(this, static_cast<long>(values.size()));
  for (double v : values) builder.append(v);
}

// The sum pointers start one slot in, so append writes the sums through position i at index i + 1.
IndexSide::Builder::Builder(IndexSide* side, long size) : gaps_(&side->gaps_) {
  const size_t n = static_cast<size_t>(size);
  side->size_ = size;
  side->value_.resize(n);
  side->sum_.resize(n + 1);
  side->sumSquares_.resize(n + 1);
  side->sum_[0] = side->sumSquares_[0] = 0;
  side->gaps_.clear();
  value_ = side->value_.data();
  sumAfter_ = side->sum_.data() + 1;
  sumSquaresAfter_ = side->sumSquares_.data() + 1;
}

}  // namespace rwm
