#pragma once
// Pearson's r and its Student's t, t = r * sqrt(n - 2) / sqrt(1 - r*r), from
// running sums of the pairs, so that a lag search can take the sums of any
// run of years as the difference of two prefix sums.
#include <algorithm>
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
};

struct Correlation {
  bool defined = false;  // at least 3 pairs, and neither side constant
  int n = 0;             // pairs
  double r = 0;
  double t = 0;          // infinite when r is +-1
};

Correlation correlation(const PairSums& sums);

// The same without t (left 0), where only r is wanted.
Correlation pearsonR(const PairSums& sums);

// Over the positions where both `a` and `b` have a value (NaN is none); the
// two are aligned year by year and may differ in length.
Correlation correlate(const double* a, const double* b, long length);
inline Correlation correlate(const std::vector<double>& a, const std::vector<double>& b) {
  return correlate(a.data(), b.data(), static_cast<long>(std::min(a.size(), b.size())));
}

}  // namespace rwm
