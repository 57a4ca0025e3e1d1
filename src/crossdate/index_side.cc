#include "crossdate/index_side.h"

#include <algorithm>

#include "crossdate/year_values.h"

namespace rwm {
namespace {

// The gaps in [begin, end), as a range of `gaps`.
std::pair<const long*, const long*> gapsWithin(const std::vector<long>& gaps, long begin, long end) {
  const long* first = std::lower_bound(gaps.data(), gaps.data() + gaps.size(), begin);
  return {first, std::lower_bound(first, gaps.data() + gaps.size(), end)};
}

}  // namespace

IndexSide::IndexSide(const std::vector<double>& values) {
  value_.reserve(values.size());
  sum_.assign(1, 0);
  sumSquares_.assign(1, 0);
  for (size_t i = 0; i < values.size(); ++i) {
    const bool present = hasValue(values[i]);
    const double v = present ? values[i] : 0;
    value_.push_back(v);
    sum_.push_back(sum_.back() + v);
    sumSquares_.push_back(sumSquares_.back() + v * v);
    if (!present) gaps_.push_back(static_cast<long>(i));
  }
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

PairSums pairSums(const IndexSide& x, const IndexSide& m, long toMaster, long begin, long end, double products) {
  PairSums s;
  if (end <= begin) return s;
  s.xy = products;
  s.x = x.sum_[end] - x.sum_[begin];
  s.xx = x.sumSquares_[end] - x.sumSquares_[begin];
  s.y = m.sum_[end + toMaster] - m.sum_[begin + toMaster];
  s.yy = m.sumSquares_[end + toMaster] - m.sumSquares_[begin + toMaster];
  double n = static_cast<double>(end - begin);
  // A year that one side lacks takes the other side's value out of the sums.
  auto [mFirst, mLast] = gapsWithin(m.gaps_, begin + toMaster, end + toMaster);
  for (const long* g = mFirst; g != mLast; ++g) {
    const double v = x.value_[*g - toMaster];
    s.x -= v;
    s.xx -= v * v;
    n -= 1;
  }
  auto [xFirst, xLast] = gapsWithin(x.gaps_, begin, end);
  for (const long* g = xFirst; g != xLast; ++g) {
    const double v = m.value_[*g + toMaster];
    s.y -= v;
    s.yy -= v * v;
    // a year both lack was taken out with the master's gaps already
    n -= !std::binary_search(mFirst, mLast, *g + toMaster);
  }
  s.n = n;
  return s;
}

}  // namespace rwm
