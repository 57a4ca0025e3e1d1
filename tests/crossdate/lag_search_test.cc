/*
 * Tests searchLags and segmentsWithin with a master drawn from one fixed irregular signal.
 * masterOver and seriesOf fill only the log-index values, with Hollstein indices all zero and
 * every year covered or usable, so the results depend on the log indices alone. A series' value
 * for year y is the master's value for y + offset(y), so a constant offset should come back as the
 * best shift. The tests compare each shift's and each segment's correlation with correlate over
 * the same years, and check tie-breaking, the 30-year overlap rule, the segment grid and the
 * segment marks.
 */
#include "crossdate/lag_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "crossdate/correlation.h"

namespace rwm {
namespace {

// An irregular master signal, the same on every run.
double signal(int year) { return std::sin(year * 1.7) + 0.6 * std::sin(year * 0.37 + 1) + 0.3 * std::cos(year * 5.1); }

// The master is indexed from first..last. Its logBpSide is built from the values after they are
// filled, and it must be rebuilt whenever they change.
Master masterOver(int first, int last) {
  Master m;
  m.logBp.firstYear = m.hollstein.firstYear = first;
  for (int y = first; y <= last; ++y) m.logBp.values.push_back(signal(y));
  // Hollstein values are all zero and every year is marked covered, so only the log indices
  // matter.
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
  // offset is asked per year, so one series can change its offset partway through, as the
  // missed-ring test does.
  for (int y = first; y <= last; ++y) s.logBp.values.push_back(signal(y + offset(y)));
  s.hollstein.values.assign(s.logBp.values.size(), 0);
  s.usable.assign(s.logBp.values.size(), 1);
  return s;
}

TEST(LagSearch, AShiftOfPlusKMovesTheSeriesKYearsLater) {
  for (int early : {3, -2, 7}) {
    SCOPED_TRACE(early);
    // With a constant offset, the series matches the master exactly at that shift: r is 1 and t is
    // infinite. Series 1050..1149 lies wholly inside master 1000..1199, so shift 0 shares all 100
    // years.
    LagSearch search = searchLags(seriesOf(1050, 1149, [&](int) { return early; }), masterOver(1000, 1199), {});
    ASSERT_TRUE(search.hasBest);
    EXPECT_EQ(early, search.bestShift);
    EXPECT_TRUE(std::isinf(search.bestT));
    EXPECT_EQ(21u, search.shifts.size());
    EXPECT_EQ(-10, search.shifts.front().shift);
    EXPECT_EQ(100, search.atShift(0).overlap);
  }
  LagSearch right = searchLags(seriesOf(1050, 1149, [](int) { return 0; }), masterOver(1000, 1199), {});
  EXPECT_EQ(0, right.bestShift);
  EXPECT_TRUE(std::isinf(right.bestT));
}

TEST(LagSearch, EveryShiftEqualsTheCorrelationOfTheShiftedYears) {
  const Master master = masterOver(1000, 1120);
  // The offset is 1 on years divisible by 7, so no shift fits perfectly. With options 5 and 20,
  // the test walks shifts -5..+5 and expects 20-year segments.
  SeriesIndices series = seriesOf(1010, 1100, [](int y) { return y % 7 == 0 ? 1 : 0; });
  // Index 4 is year 1014; both sides must leave this pair out, which the comparison of n checks.
  series.logBp.values[4] = std::nan("");  // a year without an index
  const LagSearch search = searchLags(series, master, {5, 20});
  for (int shift = -5; shift <= 5; ++shift) {
    std::vector<double> x, m;
    for (int y = 1010; y <= 1100; ++y) {
      x.push_back(series.logBp.at(y));
      // y + shift stays within 1005..1105, so every master year read lies inside 1000..1120.
      m.push_back(master.logBp.at(y + shift));
    }
    Correlation direct = correlate(x, m);
    const Correlation& found = search.atShift(shift).tbp;
    EXPECT_EQ(direct.n, found.n) << shift;
    EXPECT_NEAR(direct.r, found.r, 1e-12) << shift;
  }
  // Segment starts fall on multiples of 10, half the length. 1090..1109 would run past 1100, so a
  // closing segment ends at the last year.
  ASSERT_EQ(9u, search.segments.size());  // 1010..1029 to 1080..1099, and 1081..1100 to close
  for (const SegmentResult& segment : search.segments) {
    std::vector<double> x, m;
    for (int y = segment.firstYear; y <= segment.lastYear; ++y) {
      x.push_back(series.logBp.at(y));
      m.push_back(master.logBp.at(y));
    }
    // A segment's atZero must equal the plain correlation over its years at shift 0.
    Correlation direct = correlate(x, m);
    EXPECT_EQ(direct.n, segment.atZero.n) << segment.firstYear;
    EXPECT_NEAR(direct.r, segment.atZero.r, 1e-12) << segment.firstYear;
  }
}

TEST(LagSearch, ATieGoesToTheShiftNearer0) {
  // A master of period 2 fits the series equally at 0, -2, +2, ...
  Master master = masterOver(1000, 1199);
  // Values alternate -1 and 1 from 1000, so shifts 0, ±2, ±4 give identical correlations.
  for (size_t i = 0; i < master.logBp.values.size(); ++i) master.logBp.values[i] = i % 2 ? 1 : -1;
  // The side is rebuilt because the values were just overwritten.
  master.logBpSide = IndexSide(master.logBp.values);
  SeriesIndices series = seriesOf(1050, 1149, [](int) { return 0; });
  // The series copies the master's own years exactly.
  for (int y = 1050; y <= 1149; ++y) series.logBp.values[y - 1050] = master.logBp.at(y);
  LagSearch search = searchLags(series, master, {});
  EXPECT_EQ(0, search.bestShift);
  EXPECT_EQ(search.atShift(0).tbp.t, search.atShift(2).tbp.t);
}

TEST(LagSearch, AShiftIsTriedOnlyOverThirtyYearsSharedWithTheMaster) {
  // The master covers 1000..1031; the series 1000..1039 shares 32 years at
  // shift 0 and 29 when moved three years later.
  Master master = masterOver(1000, 1031);
  LagSearch search = searchLags(seriesOf(1000, 1039, [](int) { return 0; }), master, {});
  EXPECT_EQ(32, search.atShift(0).overlap);
  EXPECT_TRUE(search.atShift(0).tried());
  // At +2 the years 1002..1041 meet the master's 1000..1031 in 30 years, just enough to be tried.
  EXPECT_EQ(30, search.atShift(2).overlap);
  EXPECT_TRUE(search.atShift(2).tried());
  // At +3 only 29 years are shared, one short.
  EXPECT_EQ(29, search.atShift(3).overlap);
  EXPECT_FALSE(search.atShift(3).tried());
  // At -3 the years 997..1036 still hold all 32 master years.
  EXPECT_EQ(32, search.atShift(-3).overlap);
  // years the master does not cover count for nothing
  master.covered[0] = 0;
  EXPECT_EQ(31, searchLags(seriesOf(1000, 1039, [](int) { return 0; }), master, {}).atShift(0).overlap);
}

TEST(Segments, CalendarYearsStartingAtMultiplesOfHalfTheLengthAndOneClosing) {
  struct Case {
    int first, last, length;
    std::vector<std::pair<int, int>> segments;
  };
  // For example, 1811..1983 with L 50 starts at the first multiple of 25 from 1811, which is 1825.
  // Segments run while they end by 1983, up to 1925..1974, and the closing segment 1934..1983 ends
  // on the last year. For 1801..1860 the grid's first segment, 1825..1874, overruns, so only the
  // closing one remains. For -40..39 the grid's last segment already ends on 39, so no closing
  // segment is added.
  const Case cases[] = {
      {1811, 1983, 50, {{1825, 1874}, {1850, 1899}, {1875, 1924}, {1900, 1949}, {1925, 1974}, {1934, 1983}}},
      {1800, 1849, 50, {{1800, 1849}}},
      {1800, 1850, 50, {{1800, 1849}, {1801, 1850}}},
      {1801, 1849, 50, {{1801, 1849}}},  // shorter than L: its whole length
      {1801, 1830, 50, {{1801, 1830}}},
      {1801, 1829, 50, {}},  // fewer than 30 years
      {1801, 1860, 50, {{1811, 1860}}},  // no segment of the grid fits
      {-2649, -2412, 50,
       {{-2625, -2576}, {-2600, -2551}, {-2575, -2526}, {-2550, -2501}, {-2525, -2476}, {-2500, -2451},
        {-2475, -2426}, {-2461, -2412}}},
      {-40, 39, 40, {{-40, -1}, {-20, 19}, {0, 39}}},
      {-30, 29, 40, {{-20, 19}, {-10, 29}}},
      {1700, 1799, 100, {{1700, 1799}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> segments;
    // The list is cut down to year pairs so it can be compared with the expected pairs.
    for (const SegmentResult& s : segmentsWithin(c.first, c.last, c.length)) segments.emplace_back(s.firstYear, s.lastYear);
    EXPECT_EQ(c.segments, segments) << c.first << ".." << c.last;
  }
}

TEST(Segments, AYearLeftOutFlagsTheSegmentsAfterIt) {
  // 1175 is missing: from there on each value belongs one year later.
  SeriesIndices series = seriesOf(1100, 1248, [](int y) { return y < 1175 ? 0 : 1; });
  LagSearch search = searchLags(series, masterOver(1000, 1299), {});
  // The segments are 1100..1149, 1125..1174, 1150..1199, 1175..1224 and the closing 1199..1248.
  // The third mixes both sides of 1175 and is not checked.
  ASSERT_EQ(5u, search.segments.size());
  const SegmentResult& first = search.segments[0];
  EXPECT_EQ(1100, first.firstYear);
  EXPECT_EQ(1149, first.lastYear);
  EXPECT_FALSE(first.flagged());
  // Before 1175 the series is the master itself: r 1 over all 50 pairs.
  EXPECT_NEAR(1.0, first.atZero.r, 1e-12);
  EXPECT_EQ(50, first.atZero.n);
  EXPECT_FALSE(search.segments[1].flagged());
  for (size_t k : {3, 4}) {  // 1175..1224 and the closing 1199..1248
    const SegmentResult& after = search.segments[k];
    EXPECT_EQ(k == 3 ? 1175 : 1199, after.firstYear);
    // After 1175 each later segment fits exactly at +1, not at 0, so it is marked BetterElsewhere.
    EXPECT_EQ(SegmentMark::BetterElsewhere, after.mark);
    EXPECT_EQ(1, after.bestShift);
    EXPECT_NEAR(1.0, after.bestR, 1e-12);
    EXPECT_LT(after.atZero.r, 0.9);
  }
}

// With segments of 50, only 20 of the 50 years pair at shift 0. That is under half, so r stays
// undefined, no best shift is set and there is no flag.
TEST(Segments, ASegmentWithFewerThanHalfItsYearsPairedHasNoR) {
  // The master ends in 1119: the segment 1100..1149 has 20 paired years at shift 0.
  LagSearch search = searchLags(seriesOf(1100, 1149, [](int) { return 0; }), masterOver(1000, 1119), {0, 50});
  ASSERT_EQ(1u, search.segments.size());
  EXPECT_FALSE(search.segments[0].atZero.defined);
  EXPECT_EQ(20, search.segments[0].atZero.n);
  EXPECT_FALSE(search.segments[0].hasBest);
  EXPECT_FALSE(search.segments[0].flagged());
}

// 40 years are fewer than L = 100, so the series is one segment of its own, and it still gets r
// over its 40 pairs.
TEST(Segments, ASeriesShorterThanTheLengthHasOneSegmentOfItsOwnWithAnR) {
  // 40 years against segments of 100: one segment, r over its 40 pairs
  const LagSearch search = searchLags(seriesOf(1103, 1142, [](int) { return 0; }), masterOver(1000, 1299), {0, 100});
  ASSERT_EQ(1u, search.segments.size());
  const SegmentResult& only = search.segments[0];
  EXPECT_EQ(1103, only.firstYear);
  EXPECT_EQ(1142, only.lastYear);
  EXPECT_TRUE(only.atZero.defined);
  EXPECT_EQ(40, only.atZero.n);
  EXPECT_NEAR(1.0, only.atZero.r, 1e-12);
  EXPECT_EQ(SegmentMark::None, only.mark);
}

}  // namespace
}  // namespace rwm
