#pragma once
// Ties between statistics. The same correlation reached along two paths of
// summation (a pattern that repeats, met at two shifts) differs in its last
// bits, so "better" must mean better by more than rounding: a tie goes to
// the shift nearer 0 whatever the order of the sums.
#include <algorithm>
#include <cmath>

namespace rwm {

// Two tBP or r values within this share of the larger are equal. Rounding
// leaves some 1e-13 of a value; the figures printed show 1e-4 at most.
inline constexpr double tieTolerance = 1e-9;

// `a` above `b` by more than a tie. Most values compared are below the best
// so far: they are done with at the first comparison.
inline bool clearlyAbove(double a, double b) {
  if (!(a > b)) return false;
  if (std::isinf(a) || std::isinf(b)) return true;
  return a - b > tieTolerance * std::max({1.0, std::fabs(a), std::fabs(b)});
}

}  // namespace rwm
