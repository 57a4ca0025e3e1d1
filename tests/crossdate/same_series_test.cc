/*
 * Tests of sameSeriesWithin, which gives each series of one file a list of the others that match
 * it, and of sameSeriesIn, which matches each series of one file against another file. Each match
 * carries the other's index, whether the widths are identical, the years shared and r. The tests
 * cover partial overlap, widths rounded as a file stores them, too few shared years, years without
 * a measurement, the r bound and constant widths.
 */
#include "crossdate/same_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "crossdate/correlation.h"
#include "crossdate/ring_series_fixture.h"

namespace rwm {
namespace {

// Widths of a tree, the same on every run.
std::vector<double> widths(int count, unsigned seed) {
  // A fixed mt19937 seed yields the same sequence on every platform, so each call with the same
  // seed gives the same tree.
  std::mt19937 random(seed);
  std::vector<double> w;
  // random() % 3000 is 0..2999, so widths run from 0.2 to 3.199 in steps of 0.001.
  for (int i = 0; i < count; ++i) w.push_back(0.2 + (random() % 3000) / 1000.0);
  return w;
}

TEST(SameSeries, TheSameWidthsOverTheYearsBothHave) {
  const std::vector<double> tree = widths(101, 1);
  // B holds 1850..1950, A 1800..1900: they share 1850..1900, 51 years
  std::vector<double> later(tree.begin() + 50, tree.end());
  // B keeps tree[50..100], which is 51 years, and is padded with 1.5 to 101 years so that it
  // reaches 1950.
  later.resize(101, 1.5);
  std::vector<double> inThousandths = later;
  // as read from a file in thousandths
  for (double& w : inThousandths) w = static_cast<float>(std::round(w * 1000) * 0.01f * 0.1f);
  const std::vector<RingSeries> file{series("A", 1800, tree), series("B", 1850, later),
                                     series("C", 1850, inThousandths), series("D", 1900, widths(40, 2))};
  const auto same = sameSeriesWithin(file);
  // There is one list per series, and D's list is empty.
  ASSERT_EQ(4u, same.size());
  ASSERT_EQ(2u, same[0].size());
  EXPECT_EQ(1u, same[0][0].other);
  EXPECT_TRUE(same[0][0].identical);
  EXPECT_EQ(51, same[0][0].sharedYears);
  EXPECT_EQ(1.0, same[0][0].r);
  EXPECT_EQ(2u, same[0][1].other);
  ASSERT_EQ(2u, same[1].size());  // A, and C over all its years
  EXPECT_EQ(0u, same[1][0].other);
  EXPECT_EQ(2u, same[1][1].other);
  // B and C share all of 1850..1950.
  EXPECT_EQ(101, same[1][1].sharedYears);
  EXPECT_TRUE(same[3].empty());
}

TEST(SameSeries, NotOverFewerThanThirtyYearsNorWhereOnlyTheStartIsTheSame) {
  const std::vector<double> tree = widths(60, 3);
  std::vector<double> copiedStart = widths(60, 4);
  std::copy(tree.begin(), tree.begin() + 20, copiedStart.begin());
  // B overlaps A over 1031..1059, which is 29 years and one short of the thirty required, while C
  // repeats only A's first 20 widths.
  const std::vector<RingSeries> file{series("A", 1000, tree), series("B", 1031, {tree.begin() + 31, tree.end()}),
                                     series("C", 1000, copiedStart)};
  for (const auto& list : sameSeriesWithin(file)) EXPECT_TRUE(list.empty());
}

TEST(SameSeries, YearsWithoutAMeasurementAreNoSharedYears) {
  std::vector<double> a = widths(80, 5), b = a;
  a[10] = -1;  // no measurement
  b[11] = -1;
  b[40] = 0;  // an absent ring is a width: it must be the same
  a[40] = 0;
  const auto same = sameSeriesWithin({series("A", 1, a), series("B", 1, b)});
  ASSERT_EQ(1u, same[0].size());
  EXPECT_TRUE(same[0][0].identical);
  // The 80 years less the one unmeasured in A and the one in B leave 78, and the zero widths at
  // year 40 still count.
  EXPECT_EQ(78, same[0][0].sharedYears);
}

TEST(SameSeries, RAtTheBoundDecidesAsTheWholeCorrelationDoes) {
  // A core measured again with more and more error: the early stop of the
  // test must find exactly the pairs whose r over all the years is 0.99 or more.
  const std::vector<double> tree = widths(300, 6);
  std::mt19937 random(7);
  std::normal_distribution<double> error;
  int above = 0, below = 0;
  for (int k = 0; k < 60; ++k) {
    // The spread runs from 0.02 to 0.256 over 60 remeasurements, so that r falls on both sides of
    // sameSeriesR.
    const double spread = 0.02 + 0.004 * k;
    std::vector<double> again = tree;
    // max keeps widths from going below zero.
    for (double& w : again) w = std::max(0.0, w + spread * error(random));
    again.resize(320, 1.0);  // years the first has not
    const Correlation whole = correlate(tree, again);
    const auto same = sameSeriesWithin({series("A", 1, tree), series("B", 1, again)});
    const bool expected = whole.r >= sameSeriesR;
    (expected ? above : below) += 1;
    ASSERT_EQ(expected ? 1u : 0u, same[0].size()) << spread << " r " << whole.r;
    if (expected) {
      EXPECT_FALSE(same[0][0].identical);
      EXPECT_NEAR(whole.r, same[0][0].r, 1e-12);
      EXPECT_EQ(300, same[0][0].sharedYears);
    }
  }
  // Both counts must exceed five, or the bound would not have been tested from both sides.
  EXPECT_GT(above, 5);
  EXPECT_GT(below, 5);
}

TEST(SameSeries, ConstantWidths) {
  const std::vector<RingSeries> file{series("A", 1, std::vector<double>(50, 1.0)),
                                     series("B", 1, std::vector<double>(50, 1.0)),
                                     series("C", 1, std::vector<double>(50, 2.0))};
  const auto same = sameSeriesWithin(file);
  // A and B are identical constants and match each other, while C is constant at a different value
  // and matches neither.
  ASSERT_EQ(1u, same[0].size());
  EXPECT_EQ(1u, same[0][0].other);
  EXPECT_TRUE(same[2].empty());
}

TEST(SameSeries, InAnotherFile) {
  const std::vector<double> tree = widths(100, 8);
  const std::vector<RingSeries> mine{series("NEW1", 1900, tree), series("NEW2", 1900, widths(100, 9))};
  const std::vector<RingSeries> site{series("OLD1", 1850, widths(200, 10)), series("OLD2", 1890, widths(50, 11)),
                                     series("COPY", 1900, tree)};
  const auto same = sameSeriesIn(mine, site);
  ASSERT_EQ(2u, same.size());
  ASSERT_EQ(1u, same[0].size());
  // Index 2 points into site, which is COPY.
  EXPECT_EQ(2u, same[0][0].other);
  EXPECT_TRUE(same[0][0].identical);
  EXPECT_TRUE(same[1].empty());
}

}  // namespace
}  // namespace rwm
