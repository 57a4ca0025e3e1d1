#include "crossdate/significance.h"

#include <cmath>

namespace rwm {

double studentT99(int degrees) {
  // the standard normal quantile of 0.99
  constexpr double z = 2.3263478740408408;
  const double z2 = z * z;
  const double z3 = z2 * z, z5 = z3 * z2, z7 = z5 * z2, z9 = z7 * z2;
  const double g1 = (z3 + z) / 4;
  const double g2 = (5 * z5 + 16 * z3 + 3 * z) / 96;
  const double g3 = (3 * z7 + 19 * z5 + 17 * z3 - 15 * z) / 384;
  const double g4 = (79 * z9 + 776 * z7 + 1482 * z5 - 1920 * z3 - 945 * z) / 92160;
  const double v = degrees;
  return z + g1 / v + g2 / (v * v) + g3 / (v * v * v) + g4 / (v * v * v * v);
}

double criticalR99(int pairs) {
  if (pairs < 3) return 2;
  const double t = studentT99(pairs - 2);
  return t / std::sqrt(pairs - 2 + t * t);
}

CriticalR::CriticalR(int maxPairs) {
  for (int n = 0; n <= maxPairs; ++n) bound_.push_back(criticalR99(n));
}

}  // namespace rwm
