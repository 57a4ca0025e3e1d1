#include "crossdate/lag_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "crossdate/correlation.h"

namespace rwm {
namespace {

// An irregular master signal, the same on every run.
double signal(int year) { return std::sin(year * 1.7) + 0.6 * std::sin(year * 0.37 + 1) + 0.3 * std::cos(year * 5.1); }

Master masterOver(int first, int last) {
  Master m;
  m.logBp.firstYear = m.hollstein.firstYear = first;
  for (int y = first; y <= last; ++y) m.logBp.values.push_back(signal(y));
  m.hollstein.values.assign(m.logBp.values.size(), 0);
  m.covered.assign(m.logBp.values.size(), 1);
  m.logBpSide = IndexSide(m.logBp.values);
  return m;
}

// A series dated firstYear..lastYear whose value of year y is the master's
// year y + offset(y): an offset of +3 means the series was dated three years
// too early.
template <typename Offset>
SeriesIndices seriesOf(int first, int last, Offset offset) {
  SeriesIndices s;
  s.logBp.firstYear = s.hollstein.firstYear = first;
  for (int y = first; y <= last; ++y) s.logBp.values.push_back(signal(y + offset(y)));
  s.hollstein.values.assign(s.logBp.values.size(), 0);
  s.usable.assign(s.logBp.values.size(), 1);
  return s;
}

TEST(LagSearch, AShiftOfPlusKMovesTheSeriesKYearsLater) {
  for (int early : {3, -2, 7}) {
    SCOPED_TRACE(early);
    LagSearch search = searchLags(seriesOf(1050, 1149, [&](int) { return early; }), masterOver(1000, 1199), {});
    ASSERT_TRUE(search.hasBest);
    EXPECT_EQ(early, search.bestShift);
    EXPECT_TRUE(std::isinf(search.bestT));
    EXPECT_TRUE(search.datesBetterElsewhere());
    EXPECT_EQ(21u, search.shifts.size());
    EXPECT_EQ(-10, search.shifts.front().shift);
    EXPECT_EQ(100, search.atShift(0).overlap);
  }
  LagSearch right = searchLags(seriesOf(1050, 1149, [](int) { return 0; }), masterOver(1000, 1199), {});
  EXPECT_EQ(0, right.bestShift);
  EXPECT_FALSE(right.datesBetterElsewhere());
}

TEST(LagSearch, EveryShiftEqualsTheCorrelationOfTheShiftedYears) {
  const Master master = masterOver(1000, 1120);
  SeriesIndices series = seriesOf(1010, 1100, [](int y) { return y % 7 == 0 ? 1 : 0; });
  series.logBp.values[4] = std::nan("");  // a year without an index
  const LagSearch search = searchLags(series, master, {5, 20});
  for (int shift = -5; shift <= 5; ++shift) {
    std::vector<double> x, m;
    for (int y = 1010; y <= 1100; ++y) {
      x.push_back(series.logBp.at(y));
      m.push_back(master.logBp.at(y + shift));
    }
    Correlation direct = correlate(x, m);
    const Correlation& found = search.atShift(shift).tbp;
    EXPECT_EQ(direct.n, found.n) << shift;
    EXPECT_NEAR(direct.r, found.r, 1e-12) << shift;
  }
  ASSERT_EQ(8u, search.segments.size());  // 1010..1029 to 1080..1099
  for (const SegmentResult& segment : search.segments) {
    std::vector<double> x, m;
    for (int y = segment.firstYear; y <= segment.lastYear; ++y) {
      x.push_back(series.logBp.at(y));
      m.push_back(master.logBp.at(y));
    }
    Correlation direct = correlate(x, m);
    EXPECT_EQ(direct.n, segment.atZero.n) << segment.firstYear;
    EXPECT_NEAR(direct.r, segment.atZero.r, 1e-12) << segment.firstYear;
  }
}

TEST(LagSearch, ATieGoesToTheShiftNearer0) {
  // A master of period 2 fits the series equally at 0, -2, +2, ...
  Master master = masterOver(1000, 1199);
  for (size_t i = 0; i < master.logBp.values.size(); ++i) master.logBp.values[i] = i % 2 ? 1 : -1;
  master.logBpSide = IndexSide(master.logBp.values);
  SeriesIndices series = seriesOf(1050, 1149, [](int) { return 0; });
  for (int y = 1050; y <= 1149; ++y) series.logBp.values[y - 1050] = master.logBp.at(y);
  LagSearch search = searchLags(series, master, {});
  EXPECT_EQ(0, search.bestShift);
  EXPECT_FALSE(search.datesBetterElsewhere());
}

TEST(LagSearch, AShiftIsTriedOnlyOverThirtyYearsSharedWithTheMaster) {
  // The master covers 1000..1031; the series 1000..1039 shares 32 years at
  // shift 0 and 29 when moved three years later.
  Master master = masterOver(1000, 1031);
  LagSearch search = searchLags(seriesOf(1000, 1039, [](int) { return 0; }), master, {});
  EXPECT_EQ(32, search.atShift(0).overlap);
  EXPECT_TRUE(search.atShift(0).tried());
  EXPECT_EQ(30, search.atShift(2).overlap);
  EXPECT_TRUE(search.atShift(2).tried());
  EXPECT_EQ(29, search.atShift(3).overlap);
  EXPECT_FALSE(search.atShift(3).tried());
  EXPECT_EQ(32, search.atShift(-3).overlap);
  // years the master does not cover count for nothing
  master.covered[0] = 0;
  EXPECT_EQ(31, searchLags(seriesOf(1000, 1039, [](int) { return 0; }), master, {}).atShift(0).overlap);
}

TEST(LagSearch, TheMarginOverShift0) {
  LagSearch search;
  search.shifts.resize(5);
  for (int k = 0; k < 5; ++k) {
    search.shifts[k].shift = k - 2;
    search.shifts[k].overlap = 40;
    search.shifts[k].tbp.defined = true;
  }
  search.shifts[2].tbp.t = 3.0;
  search.hasBest = true;
  search.bestShift = -1;
  for (auto [bestT, flagged] : {std::pair{3.99, false}, std::pair{4.0, true}, std::pair{9.0, true}}) {
    search.bestT = bestT;
    EXPECT_EQ(flagged, search.datesBetterElsewhere()) << bestT;
  }
  search.bestShift = 0;
  EXPECT_FALSE(search.datesBetterElsewhere());
}

TEST(Segments, CalendarYearsStartingAtMultiplesOfHalfTheLength) {
  struct Case {
    int first, last, length;
    std::vector<int> starts;
  };
  const Case cases[] = {
      {1811, 1983, 50, {1825, 1850, 1875, 1900, 1925}},
      {1800, 1849, 50, {1800}},
      {1801, 1849, 50, {}},
      {-2649, -2412, 50, {-2625, -2600, -2575, -2550, -2525, -2500, -2475}},
      {-40, 39, 40, {-40, -20, 0}},
      {-30, 29, 40, {-20}},
      {1700, 1799, 100, {1700}},
  };
  for (const Case& c : cases) {
    std::vector<int> starts;
    for (const SegmentResult& s : segmentsWithin(c.first, c.last, c.length)) {
      EXPECT_EQ(s.firstYear + c.length - 1, s.lastYear);
      starts.push_back(s.firstYear);
    }
    EXPECT_EQ(c.starts, starts) << c.first << ".." << c.last;
  }
}

TEST(Segments, AYearLeftOutFlagsTheSegmentsAfterIt) {
  // 1175 is missing: from there on each value belongs one year later.
  SeriesIndices series = seriesOf(1100, 1248, [](int y) { return y < 1175 ? 0 : 1; });
  LagSearch search = searchLags(series, masterOver(1000, 1299), {});
  ASSERT_EQ(4u, search.segments.size());
  const SegmentResult& first = search.segments[0];
  EXPECT_EQ(1100, first.firstYear);
  EXPECT_EQ(1149, first.lastYear);
  EXPECT_FALSE(first.flagged());
  EXPECT_NEAR(1.0, first.atZero.r, 1e-12);
  EXPECT_EQ(50, first.atZero.n);
  EXPECT_FALSE(search.segments[1].flagged());
  const SegmentResult& last = search.segments[3];
  EXPECT_EQ(1175, last.firstYear);
  EXPECT_TRUE(last.flagged());
  EXPECT_EQ(1, last.bestShift);
  EXPECT_NEAR(1.0, last.bestR, 1e-12);
  EXPECT_LT(last.atZero.r, 0.9);
}

TEST(Segments, ASegmentWithFewerThanHalfItsYearsPairedHasNoR) {
  // The master ends in 1119: the segment 1100..1149 has 20 paired years at shift 0.
  LagSearch search = searchLags(seriesOf(1100, 1149, [](int) { return 0; }), masterOver(1000, 1119), {0, 50});
  ASSERT_EQ(1u, search.segments.size());
  EXPECT_FALSE(search.segments[0].atZero.defined);
  EXPECT_EQ(20, search.segments[0].atZero.n);
  EXPECT_FALSE(search.segments[0].hasBest);
  EXPECT_FALSE(search.segments[0].flagged());
}

}  // namespace
}  // namespace rwm
