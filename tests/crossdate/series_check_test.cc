#include "crossdate/series_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace rwm {
namespace {

// Widths of an irregular signal, the same on every run.
std::vector<double> widthsOf(int first, int last) {
  std::vector<double> w;
  for (int y = first; y <= last; ++y) w.push_back(std::exp(0.4 * std::sin(y * 1.7) + 0.3 * std::sin(y * 0.37 + 1)));
  return w;
}

TEST(SeriesCheck, GlkAtAShiftIsThatOfTheShiftedYears) {
  const YearValues own{1010, {1, -2, 3, 0, -1, 2, 2, -3, 1, 1, -1, 4}};
  const YearValues master{1000, {2, -1, 1, 1, -2, 3, -1, -1, 2, 1, -3, 2, 1, -1, 1, 2, -2, 1, 1, -1}};
  for (int shift : {-12, -3, 0, 2, 5, 9}) {
    std::vector<double> a, b;
    for (int y = own.firstYear; y <= own.lastYear(); ++y)
      if (hasValue(master.at(y + shift))) {
        a.push_back(own.at(y));
        b.push_back(master.at(y + shift));
      }
    const Glk direct = gleichlaeufigkeit(a, b);
    const Glk found = glkAtShift(own, master, shift);
    EXPECT_EQ(direct.intervals, found.intervals) << shift;
    EXPECT_EQ(direct.percent, found.percent) << shift;
  }
  EXPECT_FALSE(glkAtShift(own, master, 30).defined);
}

TEST(SeriesCheck, ASeriesDatedThreeYearsLateDatesBetterAtMinus3WithGlkThere) {
  const RingSeries chronology{"STD", {1700, widthsOf(1700, 1899)}};
  const Master master = chronologyMaster(chronology);
  // the widths of 1750..1849 dated 1753..1852
  const RingSeries late{"LATE", {1753, widthsOf(1750, 1849)}};
  const SeriesCheck check = checkSeries(late, seriesIndices(late), master, LagOptions());
  ASSERT_TRUE(check.tested);
  EXPECT_EQ(VerdictKind::DatesBetter, check.verdict.kind);
  EXPECT_EQ(-3, check.verdict.shift);
  EXPECT_EQ(3, check.lags.atShift(-3).glk.stars);
  EXPECT_EQ(100.0, check.lags.atShift(-3).glk.percent);
  // and dated right it dates at its years
  const RingSeries right{"RIGHT", {1750, widthsOf(1750, 1849)}};
  EXPECT_EQ(VerdictKind::AtItsYears, checkSeries(right, seriesIndices(right), master, LagOptions()).verdict.kind);
}

int mod7(int year) { return (year % 7 + 7) % 7; }

// A master that repeats a 7-year pattern, and a series of it dated a year
// early: shifts +1, -6 and +8 bring the very same pairs together, and their
// tBP differ in the last bits of their sums alone. The nearer shift wins,
// whatever shifts are tried.
TEST(SeriesCheck, TiesWithinRoundingGoToTheShiftNearerZero) {
  const double pattern[7] = {1.0, 1.6, 0.7, 1.3, 0.9, 1.8, 1.1};
  RingSeries chronology{"STD", {1700, {}}};
  for (int y = 1700; y <= 1999; ++y) chronology.widths.values.push_back(pattern[mod7(y)]);
  const Master master = chronologyMaster(chronology);
  RingSeries early{"EARLY", {1800, {}}};
  for (int y = 1800; y <= 1899; ++y) early.widths.values.push_back(pattern[mod7(y + 1)] * (1 + 0.3 * std::sin(y * 2.3)));
  for (int lags : {7, 8, 10}) {
    SCOPED_TRACE(lags);
    LagOptions options;
    options.lags = lags;
    const SeriesCheck check = checkSeries(early, seriesIndices(early), master, options);
    if (lags >= 8) {
      // the case: equal but for rounding, +8 a little above
      EXPECT_NE(check.lags.atShift(1).tbp.t, check.lags.atShift(8).tbp.t);
      EXPECT_NEAR(check.lags.atShift(1).tbp.t, check.lags.atShift(8).tbp.t, 1e-9);
    }
    EXPECT_EQ(1, check.lags.bestShift);
    EXPECT_EQ(VerdictKind::DatesBetter, check.verdict.kind);
    EXPECT_EQ(1, check.verdict.shift);
    for (const SegmentResult& segment : check.lags.segments) EXPECT_EQ(1, segment.bestShift) << segment.firstYear;
  }
}

}  // namespace
}  // namespace rwm
