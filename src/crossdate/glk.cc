/*
 * Scores how often two aligned series of year-to-year changes move the same way, and rates that
 * score against three significance bounds.
 */
#include "crossdate/glk.h"

#include <algorithm>
#include <cmath>

#include "crossdate/year_values.h"

namespace rwm {
namespace {

int direction(double change) { return (change > 0) - (change < 0); }

}  // namespace

Glk gleichlaeufigkeit(const double* a, const double* b, long length) {
  Glk glk;
  // in half points: 2 the same way, 1 no change on a side, 0 opposite
  long halves = 0;
  for (long i = 0; i < length; ++i) {
    if (!hasValue(a[i]) || !hasValue(b[i])) continue;
    ++glk.intervals;
    halves += 1 + direction(a[i]) * direction(b[i]);
  }
  if (glk.intervals == 0) return glk;
  glk.defined = true;
  // Example: 10 intervals scoring 14 half points give 7 / 10, so 70 percent.
  glk.percent = 100 * (static_cast<double>(halves) / 2) / glk.intervals;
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
