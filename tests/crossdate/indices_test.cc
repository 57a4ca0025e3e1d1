#include "crossdate/indices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "crossdate/correlation.h"
#include "crossdate/ring_series_fixture.h"

namespace rwm {
namespace {

void expectIndices(const std::vector<double>& expected, const std::vector<double>& actual) {
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    if (std::isnan(expected[i]))
      EXPECT_TRUE(std::isnan(actual[i])) << "year " << i << " has " << actual[i];
    else
      EXPECT_NEAR(expected[i], actual[i], 1e-9) << "year " << i;
  }
}

TEST(BaillieLogIndices, CentredFiveYearMeanAndNoneForTheTwoYearsAtEachEnd) {
  struct Case {
    const char* what;
    std::vector<double> widths;
    std::vector<double> expected;
  };
  const Case cases[] = {
      // 1 / mean(2,4,1,3,5) = 1/3: ln(33.33); 3 / mean(4,1,3,5,2) = 3/3: ln(100); 5/3.4: ln(147.06)
      {"plain", {2, 4, 1, 3, 5, 2, 6}, {none, none, std::log(100.0 / 3), std::log(100.0), std::log(500 / 3.4), none, none}},
      // an absent ring has no log, but its 0 counts in the means of its neighbours
      {"zero width", {2, 4, 0, 3, 5, 2, 6}, {none, none, none, std::log(300 / 2.8), std::log(500 / 3.2), none, none}},
      // a negative value is no measurement: every window holding it is incomplete
      {"no measurement", {2, 4, -1, 3, 5, 2, 6}, {none, none, none, none, none, none, none}},
      {"window of zeros", {0, 0, 0, 0, 0}, {none, none, none, none, none}},
      {"shorter than a window", {1, 2, 3, 4}, {none, none, none, none}},
      {"empty", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectIndices(c.expected, baillieLogIndices(c.widths));
  }
}

TEST(HollsteinIndices, LogRatioToTheYearBeforeAndNoneBesideAZeroWidth) {
  const double ln2 = 100 * std::log(2.0);
  expectIndices({none, ln2, none, none, 0}, hollsteinIndices({1, 2, 0, 4, 4}));
  expectIndices({none, -ln2}, hollsteinIndices({2, 1}));
  expectIndices({none, none, none}, hollsteinIndices({1, -1, 1}));
  expectIndices({none}, hollsteinIndices({5}));
}

// Worked by hand from the definitions: five pairs of log indices, eight of
// Hollstein indices.
TEST(TStatistics, TwoSeriesOfNineYears) {
  const std::vector<double> a{1.0, 1.2, 0.8, 1.1, 0.9, 1.3, 0.7, 1.0, 1.2};
  const std::vector<double> b{2.0, 2.6, 1.5, 2.1, 1.9, 2.4, 1.6, 1.8, 2.5};
  Correlation bp = correlate(baillieLogIndices(a), baillieLogIndices(b));
  EXPECT_EQ(5, bp.n);
  EXPECT_NEAR(0.935666314, bp.r, 1e-9);
  EXPECT_NEAR(4.592478793, bp.t, 1e-8);
  Correlation ho = correlate(hollsteinIndices(a), hollsteinIndices(b));
  EXPECT_EQ(8, ho.n);
  EXPECT_NEAR(0.907146816, ho.r, 1e-9);
  EXPECT_NEAR(5.280350373, ho.t, 1e-8);
}

}  // namespace
}  // namespace rwm
