#include "crossdate/index_side.h"

#include <algorithm>

#include "crossdate/year_values.h"

namespace rwm {

IndexSide::IndexSide(const std::vector<double>& values)
    : size_(static_cast<long>(values.size())),
      value_(new double[values.size()]),
      sum_(new double[values.size() + 1]),
      sumSquares_(new double[values.size() + 1]) {
  double sum = 0, sumSquares = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    const bool present = hasValue(values[i]);
    const double v = present ? values[i] : 0;
    value_[i] = v;
    sum_[i] = sum;
    sumSquares_[i] = sumSquares;
    sum += v;
    sumSquares += v * v;
    if (!present) gaps_.push_back(static_cast<long>(i));
  }
  sum_[values.size()] = sum;
  sumSquares_[values.size()] = sumSquares;
}

double crossProducts(const IndexSide& x, const IndexSide& m, long toMaster, long begin, long end) {
  if (end <= begin) return 0;
  const double* a = x.value_.get() + begin;
  const double* b = m.value_.get() + begin + toMaster;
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
