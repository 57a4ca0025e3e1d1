#include "crossdate/correlation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "crossdate/year_values.h"

namespace rwm {

namespace {

// Sums of a constant series leave rounding dust, not a variance.
constexpr double dust = 1e-12;

}  // namespace

Correlation pearsonR(const PairSums& s) {
  Correlation c;
  c.n = static_cast<int>(s.n + 0.5);  // a count, held as a double for the sums
  if (c.n < 3) return c;
  const double varX = s.n * s.xx - s.x * s.x;
  const double varY = s.n * s.yy - s.y * s.y;
  if (varX <= dust * s.n * s.xx || varY <= dust * s.n * s.yy) return c;
  c.defined = true;
  c.r = std::clamp((s.n * s.xy - s.x * s.y) / std::sqrt(varX * varY), -1.0, 1.0);
  return c;
}

Correlation correlation(const PairSums& s) {
  Correlation c = pearsonR(s);
  if (!c.defined) return c;
  const double unexplained = 1 - c.r * c.r;
  if (unexplained < dust)
    c.t = std::copysign(std::numeric_limits<double>::infinity(), c.r);
  else
    c.t = c.r * std::sqrt(c.n - 2.0) / std::sqrt(unexplained);
  return c;
}

Correlation correlate(const double* a, const double* b, long length) {
  PairSums sums;
  for (long i = 0; i < length; ++i)
    if (hasValue(a[i]) && hasValue(b[i])) sums.add(a[i], b[i]);
  return correlation(sums);
}

}  // namespace rwm
