#include "crossdate/significance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "crossdate/lag_search.h"

namespace rwm {
namespace {

// P(T > t) for Student's t with `degrees` degrees of freedom, by Simpson's
// rule over the density far into the tail: independent of the expansion.
double upperTail(double t, int degrees) {
  const double v = degrees;
  const double scale = std::exp(std::lgamma((v + 1) / 2) - std::lgamma(v / 2)) / std::sqrt(v * M_PI);
  auto density = [&](double x) { return scale * std::pow(1 + x * x / v, -(v + 1) / 2); };
  const double end = t + 400;
  const int steps = 400000;
  const double h = (end - t) / steps;
  double sum = density(t) + density(end);
  for (int i = 1; i < steps; ++i) sum += density(t + i * h) * (i % 2 ? 4 : 2);
  return sum * h / 3;
}

TEST(Significance, TheBoundLeavesOnePercentInTheUpperTail) {
  for (int degrees : {8, 10, 18, 23, 48, 98, 498, 998}) {
    const double t = studentT99(degrees);
    EXPECT_NEAR(0.01, upperTail(t, degrees), 0.0001) << degrees;
  }
}

TEST(Significance, TheOtherBoundLeavesFivePercent) {
  for (int degrees : {8, 10, 18, 23, 48, 98, 498, 998})
    EXPECT_NEAR(0.05, upperTail(studentT95(degrees), degrees), 0.0005) << degrees;
  EXPECT_NEAR(0.2353, criticalR95(50), 0.001);
  EXPECT_GT(criticalR99(30), criticalR95(30));
  EXPECT_EQ(2, criticalR95(2));
}

// Another dating than the series' own must reach the tBP that chance
// exceeds, over all the datings tried, as often as it exceeds the threshold
// at the series' own years.
TEST(Significance, TheBarOfASuggestionGrowsWithTheDatingsTried) {
  EXPECT_EQ(3.5, suggestionBar(3.5, 1));
  EXPECT_EQ(3.5, suggestionBar(3.5, 0));
  EXPECT_NEAR(4.23, suggestionBar(3.5, 20), 0.005);  // the default: shifts -10 to +10 besides 0
  for (const auto& [threshold, tries] : {std::pair<double, int>{3.5, 20}, {3.5, 200}, {1.0, 20}, {6.0, 4}})
    EXPECT_NEAR(normalUpperTail(threshold) / tries, normalUpperTail(suggestionBar(threshold, tries)), 1e-12)
        << threshold << " " << tries;
  double last = 3.5;
  for (int tries : {2, 6, 20, 40, 200}) {
    EXPECT_GT(suggestionBar(3.5, tries), last) << tries;
    last = suggestionBar(3.5, tries);
  }
  EXPECT_LT(suggestionBar(3.5, 20), defaultMinimumT + 1.0) << "a series told its shift with tBP 4.5 at its years";
}

TEST(Significance, CriticalRForThePairsOfASegment) {
  EXPECT_NEAR(0.33, criticalR99(50), 0.005);  // as labs quote it
  EXPECT_NEAR(0.4622, criticalR99(25), 0.001);
  EXPECT_GT(criticalR99(25), criticalR99(26));
  EXPECT_EQ(2, criticalR99(2));  // no r is significant
  const CriticalR table(50);
  for (int pairs : {0, 3, 25, 50, 51, 1000}) EXPECT_EQ(criticalR99(pairs), table(pairs)) << pairs;
}

}  // namespace
}  // namespace rwm
