#pragma once
// Gleichlaeufigkeit: how often two series change in the same direction from
// one year to the next, in percent, with its significance.
#include <algorithm>
#include <vector>

namespace rwm {

struct Glk {
  bool defined = false;  // at least one interval
  int intervals = 0;
  double percent = 0;
  int stars = 0;  // 1, 2, 3 above the bounds for p < 0.05, 0.01, 0.001
};

// `a` and `b` hold each year's change into it (its sign is all that counts;
// NaN is no interval), aligned year by year. An interval where both have a
// change scores 1 when they go the same way, 0 when opposite and 0.5 when
// either does not change; Glk is the mean score times 100.
Glk gleichlaeufigkeit(const double* a, const double* b, long length);
inline Glk gleichlaeufigkeit(const std::vector<double>& a, const std::vector<double>& b) {
  return gleichlaeufigkeit(a.data(), b.data(), static_cast<long>(std::min(a.size(), b.size())));
}

// 0 to 3 stars: Glk above 50 + 100 * z / (2 * sqrt(intervals)) for z = 1.645,
// 1.96 and 2.576.
int glkStars(double percent, int intervals);

}  // namespace rwm
