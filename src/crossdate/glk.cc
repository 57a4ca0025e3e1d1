#include "crossdate/glk.h"

#include <algorithm>
#include <cmath>

#include "crossdate/year_values.h"

namespace rwm {
namespace {

int direction(double change) { return (change > 0) - (change < 0); }

}  // namespace

Glk gleichlaeufigkeit(const std::vector<double>& a, const std::vector<double>& b) {
  Glk glk;
  double score = 0;
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (!hasValue(a[i]) || !hasValue(b[i])) continue;
    ++glk.intervals;
    int product = direction(a[i]) * direction(b[i]);
    score += product > 0 ? 1 : product == 0 ? 0.5 : 0;
  }
  if (glk.intervals == 0) return glk;
  glk.defined = true;
  glk.percent = 100 * score / glk.intervals;
  glk.stars = glkStars(glk.percent, glk.intervals);
  return glk;
}

int glkStars(double percent, int intervals) {
  if (intervals < 1) return 0;
  int stars = 0;
  for (double z : {1.645, 1.96, 2.576})
    if (percent > 50 + 100 * z / (2 * std::sqrt(static_cast<double>(intervals)))) ++stars;
  return stars;
}

}  // namespace rwm
