#pragma once
// Pearson's r and its Student's t, t = r * sqrt(n - 2) / sqrt(1 - r*r), from
// running sums of the pairs, so that a lag search can take the sums of any
// run of years as the difference of two prefix sums.
#include <algorithm>
#include <cmath>
#include <vector>

namespace rwm {

struct PairSums {
  double n = 0, x = 0, y = 0, xx = 0, yy = 0, xy = 0;

  void add(double a, double b) {
    n += 1;
    x += a;
    y += b;
    xx += a * a;
    yy += b * b;
    xy += a * b;
  }
  PairSums operator-(const PairSums& o) const {
    return {n - o.n, x - o.x, y - o.y, xx - o.xx, yy - o.yy, xy - o.xy};
  }
  PairSums operator+(const PairSums& o) const {
    return {n + o.n, x + o.x, y + o.y, xx + o.xx, yy + o.yy, xy + o.xy};
  }
};

struct Correlation {
  bool defined = false;  // at least 3 pairs, and neither side constant
  int n = 0;             // pairs
  double r = 0;
  double t = 0;          // infinite when r is +-1
};

Correlation correlation(const PairSums& sums);

// Sums of a constant series leave rounding dust, not a variance.
inline constexpr double correlationDust = 1e-12;

// The same without t (left 0), where only r is wanted: inline, as a lag
// search takes it for every segment at every shift.
inline Correlation pearsonR(const PairSums& s) {
  Correlation c;
  c.n = static_cast<int>(s.n + 0.5);  // a count, held as a double for the sums
  if (c.n < 3) return c;
  const double varX = s.n * s.xx - s.x * s.x;
  const double varY = s.n * s.yy - s.y * s.y;
  if (varX <= correlationDust * s.n * s.xx || varY <= correlationDust * s.n * s.yy) return c;
  c.defined = true;
  c.r = std::clamp((s.n * s.xy - s.x * s.y) / std::sqrt(varX * varY), -1.0, 1.0);
  return c;
}

// Over the positions where both `a` and `b` have a value (NaN is none); the
// two are aligned year by year and may differ in length.
Correlation correlate(const double* a, const double* b, long length);
inline Correlation correlate(const std::vector<double>& a, const std::vector<double>& b) {
  return correlate(a.data(), b.data(), static_cast<long>(std::min(a.size(), b.size())));
}

}  // namespace rwm
