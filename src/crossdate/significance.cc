#include "crossdate/significance.h"

#include <cmath>

namespace rwm {

namespace {

// The Cornish-Fisher expansion about the standard normal quantile z.
double studentT(double z, int degrees) {
  const double z2 = z * z;
  const double z3 = z2 * z, z5 = z3 * z2, z7 = z5 * z2, z9 = z7 * z2;
  const double g1 = (z3 + z) / 4;
  const double g2 = (5 * z5 + 16 * z3 + 3 * z) / 96;
  const double g3 = (3 * z7 + 19 * z5 + 17 * z3 - 15 * z) / 384;
  const double g4 = (79 * z9 + 776 * z7 + 1482 * z5 - 1920 * z3 - 945 * z) / 92160;
  const double v = degrees;
  return z + g1 / v + g2 / (v * v) + g3 / (v * v * v) + g4 / (v * v * v * v);
}

double criticalR(double t, int pairs) { return t / std::sqrt(pairs - 2 + t * t); }

}  // namespace

// the standard normal quantiles of 0.99 and 0.95
double studentT99(int degrees) { return studentT(2.3263478740408408, degrees); }
double studentT95(int degrees) { return studentT(1.6448536269514722, degrees); }

double criticalR99(int pairs) { return pairs < 3 ? 2 : criticalR(studentT99(pairs - 2), pairs); }
double criticalR95(int pairs) { return pairs < 3 ? 2 : criticalR(studentT95(pairs - 2), pairs); }

double normalUpperTail(double z) { return 0.5 * std::erfc(z / std::sqrt(2.0)); }

double suggestionBar(double minimumT, int tries) {
  if (tries <= 1) return minimumT;
  const double chance = normalUpperTail(minimumT) / tries;
  // Newton's steps on the tail from above the threshold: it falls with the
  // normal density, and a few steps leave it exact to far below any figure
  // printed
  const double density = 1 / std::sqrt(2 * 3.14159265358979323846);
  double z = minimumT;
  for (int step = 0; step < 50; ++step) {
    const double next = z + (normalUpperTail(z) - chance) / (density * std::exp(-z * z / 2));
    if (std::fabs(next - z) < 1e-12) return next;
    z = next;
  }
  return z;
}

CriticalR::CriticalR(int maxPairs) {
  for (int n = 0; n <= maxPairs; ++n) bound_.push_back(criticalR99(n));
}

}  // namespace rwm
