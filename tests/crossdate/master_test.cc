/*
 * Tests MasterSums, which builds masters from a file's series by averaging each year's log and
 * Hollstein indices, and chronologyMaster, which indexes one chronology. meanAt recomputes a
 * year's mean from baillieLogIndices and hollsteinIndices of the series kept in, and expectSame
 * compares it with NaN matching only NaN. The tests cover leaving one series out, leaving out a
 * list of them, the covered flags, series without widths, and one Master filled again and again.
 */
#include "crossdate/master.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "crossdate/indices.h"
#include "crossdate/ring_series_fixture.h"

namespace rwm {
namespace {

// The mean of what the given series have in `year`, or NaN.
double meanAt(const std::vector<YearValues>& of, int year) {
  // Only the series with a value in that year count; with none, the result is NaN.
  double sum = 0;
  int count = 0;
  for (const YearValues& v : of)
    if (hasValue(v.at(year))) {
      sum += v.at(year);
      ++count;
    }
  return count ? sum / count : std::nan("");
}

void expectSame(double expected, double actual, int year) {
  // EXPECT_NEAR fails on NaN, so a year with no mean is checked with isnan instead.
  if (std::isnan(expected))
    EXPECT_TRUE(std::isnan(actual)) << year;
  else
    EXPECT_NEAR(expected, actual, 1e-12) << year;
}

// Series of 1000..1030, a width of 0 in B and no measurement in C among them.
std::vector<RingSeries> fourSeries() {
  // Together they span 1000..1030. No series covers 1017..1024, so those master years have no
  // value.
  return {
      series("A", 1000, {1.2, 0.8, 1.5, 0.9, 1.1, 0.7, 1.3, 1.0, 0.9, 1.4}),
      series("B", 1003, {2.0, 1.1, 0, 1.8, 2.4, 1.2, 1.9, 2.2, 1.0, 1.6, 2.1, 1.3}),
      series("C", 1006, {0.5, 0.6, 0.4, 0.7, 0.3, 0.5, 0.6, -1, 0.4, 0.5, 0.6}),
      series("D", 1025, {0.9, 1.0, 1.1, 1.0, 0.8, 0.9}),
  };
}

TEST(LeaveOneOutMaster, EachYearIsTheMeanOfTheOtherSeriesIndices) {
  const std::vector<RingSeries> all = fourSeries();
  std::vector<SeriesIndices> indices;
  for (const RingSeries& s : all) indices.push_back(seriesIndices(s));
  const MasterSums sums(indices);
  for (size_t own = 0; own < all.size(); ++own) {
    SCOPED_TRACE(all[own].id);
    std::vector<YearValues> bp, ho;
    for (size_t k = 0; k < all.size(); ++k)
      if (k != own) {
        bp.push_back({all[k].widths.firstYear, baillieLogIndices(all[k].widths.values)});
        ho.push_back({all[k].widths.firstYear, hollsteinIndices(all[k].widths.values)});
      }
    Master master;
    // The span stays 1000..1030 for every series left out, even D, which alone reaches 1025..1030.
    sums.leaveOneOut(indices[own], &master);
    ASSERT_EQ(1000, master.logBp.firstYear);
    ASSERT_EQ(1030, master.logBp.lastYear());
    for (int year = 1000; year <= 1030; ++year) {
      expectSame(meanAt(bp, year), master.logBp.at(year), year);
      expectSame(meanAt(ho, year), master.hollstein.at(year), year);
    }
  }
}

TEST(LeaveOutMaster, TheMeanOfEverySeriesButThoseLeftOut) {
  std::vector<RingSeries> all = fourSeries();
  // E's year, 1400, is far outside the others, yet the master must still span 1000..1030.
  all.push_back(series("E", 1400, {}));  // no width: it sets no bound of the years
  std::vector<SeriesIndices> indices;
  for (const RingSeries& s : all) indices.push_back(seriesIndices(s));
  const MasterSums sums(indices);
  // The left-out sets include none, several, out of order ({3, 1, 4}), and one holding E.
  for (const std::vector<size_t>& out : std::vector<std::vector<size_t>>{{}, {1}, {0, 2}, {3, 1, 4}, {0, 1, 2}}) {
    std::vector<const SeriesIndices*> leftOut;
    std::vector<YearValues> bp, ho;
    std::vector<char> covered(31, 0);
    for (size_t k = 0; k < all.size(); ++k) {
      if (std::find(out.begin(), out.end(), k) != out.end()) {
        leftOut.push_back(&indices[k]);
        continue;
      }
      bp.push_back({all[k].widths.firstYear, baillieLogIndices(all[k].widths.values)});
      ho.push_back({all[k].widths.firstYear, hollsteinIndices(all[k].widths.values)});
      // A year is covered by any kept series with a width >= 0 there, so an absent ring (0) counts
      // and -1 does not.
      for (int i = 0; i < all[k].widths.size(); ++i)
        if (all[k].widths.values[i] >= 0) covered[all[k].widths.firstYear + i - 1000] = 1;
    }
    Master master;
    sums.leaveOut(leftOut, &master);
    ASSERT_EQ(1000, master.logBp.firstYear);
    ASSERT_EQ(1030, master.logBp.lastYear());
    for (int year = 1000; year <= 1030; ++year) {
      expectSame(meanAt(bp, year), master.logBp.at(year), year);
      expectSame(meanAt(ho, year), master.hollstein.at(year), year);
    }
    EXPECT_EQ(covered, master.covered);
    // the side the lag search takes holds the same values
    const IndexSide direct(master.logBp.values);
    // The master's side must give the same cross products as a side built freshly from its values.
    EXPECT_EQ(crossProducts(direct, direct, 0, 0, 31), crossProducts(master.logBpSide, direct, 0, 0, 31));
  }
  // one left out: exactly the leave-one-out master
  Master one, viaList;
  sums.leaveOneOut(indices[2], &one);
  // Leaving out a list of one must give the same master as leaveOneOut.
  sums.leaveOut({&indices[2]}, &viaList);
  ASSERT_EQ(one.logBp.values.size(), viaList.logBp.values.size());
  for (size_t i = 0; i < one.logBp.values.size(); ++i)
    expectSame(one.logBp.values[i], viaList.logBp.values[i], static_cast<int>(i));
}

TEST(LeaveOneOutMaster, AYearIsCoveredWhenAnotherSeriesHasAUsableWidthThere) {
  // The file spans 2000..2007, so covered has 8 flags.
  const std::vector<RingSeries> all{series("A", 2000, {1, 1, 1, 1}), series("B", 2002, {1, 0, -1, 1}),
                                    series("C", 2007, {1})};
  std::vector<SeriesIndices> indices;
  for (const RingSeries& s : all) indices.push_back(seriesIndices(s));
  const MasterSums sums(indices);
  // for A: B's 2002, 2003 (an absent ring counts) and 2005, C's 2007; not B's 2004
  // one master filled in turn, as the check does
  Master master;
  sums.leaveOneOut(indices[0], &master);
  EXPECT_EQ((std::vector<char>{0, 0, 1, 1, 0, 1, 0, 1}), master.covered);
  // For B: A's 2000..2003 and C's 2007. Year 2005 was set for A and must be cleared when the
  // Master is filled again.
  sums.leaveOneOut(indices[1], &master);
  EXPECT_EQ((std::vector<char>{1, 1, 1, 1, 0, 0, 0, 1}), master.covered);
}

// A series of no width (only its stop marker) sets no bound of the file's
// years, whatever year it names: before the others, after them, or with none.
TEST(LeaveOneOutMaster, ASeriesWithoutWidthsTakesTheWholeMaster) {
  // E with no widths is tried before, inside and after the others' years.
  for (int emptyAt : {1200, 1550, 1900}) {
    SCOPED_TRACE(emptyAt);
    const std::vector<RingSeries> all{series("A", 1500, {1.2, 0.8, 1.5, 0.9, 1.1, 0.7}),
                                      series("B", 1502, {2.0, 1.1, 1.4, 1.8, 2.4}),
                                      series("E", emptyAt, {})};
    std::vector<SeriesIndices> indices;
    for (const RingSeries& s : all) indices.push_back(seriesIndices(s));
    const MasterSums sums(indices);
    Master master;
    sums.leaveOneOut(indices[2], &master);
    ASSERT_EQ(1500, master.logBp.firstYear);
    ASSERT_EQ(1506, master.logBp.lastYear());
    const std::vector<YearValues> bp{{1500, baillieLogIndices(all[0].widths.values)},
                                     {1502, baillieLogIndices(all[1].widths.values)}};
    for (int year = 1500; year <= 1506; ++year) expectSame(meanAt(bp, year), master.logBp.at(year), year);
    // A covers 1500..1505 and B covers 1502..1506, so all 7 years are covered.
    EXPECT_EQ((std::vector<char>(7, 1)), master.covered);
  }
  // nothing but series without widths: an empty master
  const std::vector<SeriesIndices> none{seriesIndices(series("E", 1900, {})), seriesIndices(series("F", 1950, {}))};
  Master master;
  // With only series without widths there are no years, so the master is empty.
  MasterSums(none).leaveOneOut(none[0], &master);
  EXPECT_EQ(0u, master.logBp.values.size());
}

TEST(ChronologyMaster, IndexedAsASeriesIs) {
  // Years -12..-6; the final width of 0 still counts as covered.
  const RingSeries chronology = series("STD", -12, {1.1, 0.9, 1.0, 1.2, 0.8, 1.0, 0});
  const Master master = chronologyMaster(chronology);
  const std::vector<double> bp = baillieLogIndices(chronology.widths.values);
  ASSERT_EQ(-12, master.logBp.firstYear);
  ASSERT_EQ(bp.size(), master.logBp.values.size());
  for (int i = 0; i < 7; ++i) expectSame(bp[i], master.logBp.values[i], i);
  // The Hollstein index of -11 is 100 times the log of its width over the year before's.
  EXPECT_NEAR(100 * std::log(0.9 / 1.1), master.hollstein.at(-11), 1e-12);
  EXPECT_EQ((std::vector<char>(7, 1)), master.covered);
}

}  // namespace
}  // namespace rwm
