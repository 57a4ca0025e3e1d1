/*
 * Adds Student's t to the r that pearsonR gives, and builds the pair sums from two year-aligned
 * arrays, skipping each position where either side lacks a value.
 */
#include "crossdate/correlation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "crossdate/year_values.h"

namespace rwm {

Correlation correlation(const PairSums& s) {
  Correlation c = pearsonR(s);
  if (!c.defined) return c;
  const double unexplained = 1 - c.r * c.r;
  // When r is within dust of +-1, t is infinite with r's sign instead of a division by almost
  // zero.
  if (unexplained < correlationDust)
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
