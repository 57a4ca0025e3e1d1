/*
 * Checks Pearson r and its Student's t as correlate computes them from two year-aligned series,
 * skipping any year missing on either side. It also checks that the running PairSums can be
 * subtracted to give a run's correlation. An infinite t is expected for a perfect fit.
 */
#include "crossdate/correlation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "crossdate/ring_series_fixture.h"

namespace rwm {
namespace {

const double inf = std::numeric_limits<double>::infinity();

TEST(Correlation, PearsonRAndStudentsT) {
  struct Case {
    const char* what;
    std::vector<double> x, y;
    bool defined;
    int n;
    double r, t;
  };
  // A correlation needs at least three pairs and variation on both sides; otherwise it is
  // undefined, though n still counts the pairs used.
  const Case cases[] = {
      // deviations -2..2 and -1,-2,1,0,2: 8 / sqrt(10 * 10); t = 0.8 * sqrt(3) / 0.6
      {"five pairs", {1, 2, 3, 4, 5}, {2, 1, 4, 3, 5}, true, 5, 0.8, 2.309401077},
      {"negative", {1, 2, 3}, {1, 0, 0.5}, true, 3, -0.5, -0.577350269},
      {"a missing year on either side is passed over", {1, 2, none, 3, 9}, {1, 3, 7, 2, none}, true, 3, 0.5, 0.577350269},
      {"equal series", {1, 2, 4, 3}, {2, 4, 8, 6}, true, 4, 1, inf},
      {"opposite series", {1, 2, 4}, {3, 2, 0}, true, 3, -1, -inf},
      {"two pairs", {1, 2}, {2, 1}, false, 2, 0, 0},
      {"a constant side", {1, 2, 3, 4}, {0.3, 0.3, 0.3, 0.3}, false, 4, 0, 0},
      {"lengths differ: the shorter counts", {1, 2, 3, 4, 5, 6}, {2, 1, 4, 3, 5}, true, 5, 0.8, 2.309401077},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Correlation k = correlate(c.x, c.y);
    EXPECT_EQ(c.defined, k.defined);
    EXPECT_EQ(c.n, k.n);
    if (!c.defined) continue;
    EXPECT_NEAR(c.r, k.r, 1e-9);
    // An infinite t is compared exactly, since a tolerance cannot be measured against infinity.
    if (std::isinf(c.t))
      EXPECT_EQ(c.t, k.t);
    else
      EXPECT_NEAR(c.t, k.t, 1e-8);
  }
}

// Sums over the first one year and over the first six subtract to the sums of years 1 to 5. Those
// are the five pairs of the first case above, hence r 0.8 over 5.
TEST(Correlation, SumsOfARunAreTheDifferenceOfTwoPrefixes) {
  const std::vector<double> x{5, 1, 2, 3, 4, 5, 9}, y{0, 2, 1, 4, 3, 5, 7};
  PairSums before, through;
  for (size_t i = 0; i < x.size(); ++i) {
    if (i < 1) before.add(x[i], y[i]);
    if (i < 6) through.add(x[i], y[i]);
  }
  Correlation c = correlation(through - before);
  EXPECT_EQ(5, c.n);
  EXPECT_NEAR(0.8, c.r, 1e-12);
}

}  // namespace
}  // namespace rwm
