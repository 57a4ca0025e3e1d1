#pragma once
// One side of the pairs a lag search correlates, kept so that the sums of
// the pairs over any run of years at any shift cost little: prefix sums of
// its values and squares, and the few positions without a value listed
// apart. Only the sum of the products needs both sides year by year.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "crossdate/correlation.h"
#include "crossdate/year_values.h"

namespace rwm {

class IndexSide {
 public:
  IndexSide() = default;
  // NaN is a year without a value.
  explicit IndexSide(const std::vector<double>& values);

  // Fills a side value by value, in order, reusing its arrays: a master
  // rebuilt for every series writes its side as it computes its values.
  class Builder {
   public:
    Builder(IndexSide* side, long size);
    void append(double value) {
      const bool present = hasValue(value);
      const double v = present ? value : 0;
      value_[next_] = v;
      sum_ += v;
      sumSquares_ += v * v;
      sumAfter_[next_] = sum_;
      sumSquaresAfter_[next_] = sumSquares_;
      if (!present) gaps_->push_back(next_);
      ++next_;
    }

   private:
    double* value_;
    double* sumAfter_;
    double* sumSquaresAfter_;
    std::vector<long>* gaps_;
    long next_ = 0;
    double sum_ = 0, sumSquares_ = 0;
  };

  long size() const { return size_; }

  // Sum of the products x[i] * m[i + toMaster] for i in [begin, end), years
  // without a value counting 0; every m position must lie in m.
  friend double crossProducts(const IndexSide& x, const IndexSide& m, long toMaster, long begin, long end);

  friend class PairWalk;

 private:
  long size_ = 0;
  std::vector<double> value_;  // 0 where none
  std::vector<double> sum_, sumSquares_;  // over the positions before each, and all
  std::vector<long> gaps_;  // positions without a value, ascending
};

double crossProducts(const IndexSide& x, const IndexSide& m, long toMaster, long begin, long end);

// The sums of the pairs (x[i], m[i + toMaster]) over runs of years at one
// shift, taken in order: from one run to the next neither its begin nor its
// end goes back, so the gaps of both sides are found by walking their lists.
class PairWalk {
 public:
  PairWalk(const IndexSide& x, const IndexSide& m, long toMaster);

  // Over i in [begin, end), where both have a value; `products` is
  // crossProducts over the same run.
  PairSums sums(long begin, long end, double products);

 private:
  // The gaps of `gaps` in [begin, end), as [*first, *last) advanced to them.
  struct Cursor {
    std::size_t first = 0, last = 0;
  };
  static void advance(const std::vector<long>& gaps, long begin, long end, Cursor* cursor);

  const IndexSide& x_;
  const IndexSide& m_;
  long toMaster_;
  Cursor xGaps_, mGaps_;
};

// Inline: a lag search takes these for every stretch and segment at every
// shift.

inline double crossProducts(const IndexSide& x, const IndexSide& m, long toMaster, long begin, long end) {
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

inline PairWalk::PairWalk(const IndexSide& x, const IndexSide& m, long toMaster) : x_(x), m_(m), toMaster_(toMaster) {}

inline void PairWalk::advance(const std::vector<long>& gaps, long begin, long end, Cursor* cursor) {
  while (cursor->first < gaps.size() && gaps[cursor->first] < begin) ++cursor->first;
  if (cursor->last < cursor->first) cursor->last = cursor->first;
  while (cursor->last < gaps.size() && gaps[cursor->last] < end) ++cursor->last;
}

inline PairSums PairWalk::sums(long begin, long end, double products) {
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
