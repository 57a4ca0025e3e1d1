#pragma once
// One side of the pairs a lag search correlates, kept so that the sums of
// the pairs over any run of years at any shift cost little: prefix sums of
// its values and squares, and the few positions without a value listed
// apart. Only the sum of the products needs both sides year by year.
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

}  // namespace rwm
