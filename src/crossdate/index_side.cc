#include "crossdate/index_side.h"

#include <algorithm>

#include "crossdate/year_values.h"

namespace rwm {

IndexSide::IndexSide(const std::vector<double>& values) {
  Builder builder(this, static_cast<long>(values.size()));
  for (double v : values) builder.append(v);
}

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

double crossProducts(const IndexSide& x, const IndexSide& m, long toMaster, long begin, long end) {
  if (end <= begin) return 0;
  const double* a = x.value_.data() + begin;
  const double* b = m.value_.data() + begin + toMaster;
  const long n = end - begin;
  // Four sums in turn, so that the additions need not wait on each other.
  double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  long i = 0;
  for (; i + 4 <= n; i += 4) {
    s0 += a[i] * b[i];
    s1 += a[i + 1] * b[i + 1];
    s2 += a[i + 2] * b[i + 2];
    s3 += a[i + 3] * b[i + 3];
  }
  for (; i < n; ++i) s0 += a[i] * b[i];
  return (s0 + s1) + (s2 + s3);
}

PairWalk::PairWalk(const IndexSide& x, const IndexSide& m, long toMaster) : x_(x), m_(m), toMaster_(toMaster) {}

void PairWalk::advance(const std::vector<long>& gaps, long begin, long end, Cursor* cursor) {
  while (cursor->first < gaps.size() && gaps[cursor->first] < begin) ++cursor->first;
  if (cursor->last < cursor->first) cursor->last = cursor->first;
  while (cursor->last < gaps.size() && gaps[cursor->last] < end) ++cursor->last;
}

PairSums PairWalk::sums(long begin, long end, double products) {
  PairSums s;
  if (end <= begin) return s;
  const long t = toMaster_;
  s.xy = products;
  s.x = x_.sum_[end] - x_.sum_[begin];
  s.xx = x_.sumSquares_[end] - x_.sumSquares_[begin];
  s.y = m_.sum_[end + t] - m_.sum_[begin + t];
  s.yy = m_.sumSquares_[end + t] - m_.sumSquares_[begin + t];
  double n = static_cast<double>(end - begin);
  // A year that one side lacks takes the other side's value out of the sums.
  advance(m_.gaps_, begin + t, end + t, &mGaps_);
  for (size_t k = mGaps_.first; k < mGaps_.last; ++k) {
    const double v = x_.value_[m_.gaps_[k] - t];
    s.x -= v;
    s.xx -= v * v;
    n -= 1;
  }
  advance(x_.gaps_, begin, end, &xGaps_);
  for (size_t k = xGaps_.first; k < xGaps_.last; ++k) {
    const long g = x_.gaps_[k];
    const double v = m_.value_[g + t];
    s.y -= v;
    s.yy -= v * v;
    // a year both lack was taken out with the master's gaps already
    n -= !std::binary_search(m_.gaps_.begin() + static_cast<long>(mGaps_.first),
                             m_.gaps_.begin() + static_cast<long>(mGaps_.last), g + t);
  }
  s.n = n;
  return s;
}

}  // namespace rwm
