/*
 * Tests Gleichlaeufigkeit, the percentage of year-to-year intervals in which two series move the
 * same way. It is computed on hollsteinIndices of raw widths. The tests also cover the
 * significance stars, which depend on the number of intervals compared.
 */
#include "crossdate/glk.h"

#include <gtest/gtest.h>

#include <vector>

#include "crossdate/indices.h"

namespace rwm {
namespace {

Glk ofWidths(const std::vector<double>& a, const std::vector<double>& b) {
  // Widths pass through hollsteinIndices first, so a zero width takes out the intervals on either
  // side of it.
  return gleichlaeufigkeit(hollsteinIndices(a), hollsteinIndices(b));
}

TEST(Gleichlaeufigkeit, ScoresEachIntervalByTheDirectionsOfBothSeries) {
  struct Case {
    const char* what;
    std::vector<double> a, b;
    int intervals;
    double percent;
  };
  // An interval scores 1 when both series move the same way, 0 when they move opposite ways, and
  // 0.5 when either is flat. The percent is the mean score, so 3 of 4 gives 75.
  const Case cases[] = {
      {"all together", {1, 2, 1, 3}, {2, 3, 2, 4}, 3, 100},
      {"all opposite", {1, 2, 1, 2}, {2, 1, 2, 1}, 3, 0},
      // up/up 1, flat/down 0.5, down/flat 0.5, up/up 1
      {"ties on either side", {1, 2, 2, 1, 3}, {2, 3, 1, 1, 4}, 4, 75},
      {"both flat", {1, 1}, {2, 2}, 1, 50},
      // the intervals beside an absent ring have no direction to compare
      {"zero width", {1, 0, 2, 3}, {1, 2, 3, 4}, 1, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Glk glk = ofWidths(c.a, c.b);
    EXPECT_TRUE(glk.defined);
    EXPECT_EQ(c.intervals, glk.intervals);
    EXPECT_DOUBLE_EQ(c.percent, glk.percent);
  }
  // One width, or two widths with one of them zero, leave no interval to score, so the Glk is
  // undefined.
  EXPECT_FALSE(ofWidths({1}, {2}).defined);
  EXPECT_FALSE(ofWidths({1, 0}, {2, 3}).defined);
}

TEST(Gleichlaeufigkeit, StarsAboveTheBoundsFor100Intervals) {
  // 50 + 100 * z / (2 * 10): 58.225, 59.8 and 62.88
  struct Case {
    double percent;
    int stars;
  };
  for (Case c : {Case{58.2, 0}, Case{58.3, 1}, Case{59.7, 1}, Case{59.9, 2}, Case{62.8, 2}, Case{62.9, 3},
                 Case{100, 3}, Case{40, 0}})
    EXPECT_EQ(c.stars, glkStars(c.percent, 100)) << c.percent;
  // fewer intervals, wider bounds: 50 + 100 * 1.645 / (2 * 3) = 77.4
  EXPECT_EQ(0, glkStars(77.3, 9));
  // With 9 intervals, 77.5 % is just above the one-star bound of 77.4.
  EXPECT_EQ(1, glkStars(77.5, 9));
  // With no intervals there are no stars, even at 100 %.
  EXPECT_EQ(0, glkStars(100, 0));
}

}  // namespace
}  // namespace rwm
