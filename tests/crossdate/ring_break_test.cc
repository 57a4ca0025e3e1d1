#include "crossdate/ring_break.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "crossdate/check_words.h"
#include "crossdate/series_check.h"

namespace rwm {
namespace {

// Widths of an irregular signal every core of a site shares, and the little
// of its own that each core adds: the same on every run.
double siteWidth(int year) {
  return std::exp(0.45 * std::sin(year * 1.7) + 0.35 * std::sin(year * 0.37 + 1) + 0.25 * std::cos(year * 5.1));
}
double ownPart(int year) { return 1 + 0.3 * std::sin(year * 2.9 + 0.5); }

Master siteMaster() {
  RingSeries chronology{"SITE", {1700, {}}};
  for (int year = 1700; year <= 1999; ++year) chronology.widths.values.push_back(siteWidth(year));
  return chronologyMaster(chronology);
}

// The core's widths of 1800 to 1919.
std::vector<double> core() {
  std::vector<double> widths;
  for (int year = 1800; year <= 1919; ++year) widths.push_back(siteWidth(year) * ownPart(year));
  return widths;
}

std::vector<double> withoutTheRingOf1860() {
  std::vector<double> widths = core();
  widths.erase(widths.begin() + 60);
  return widths;
}

std::vector<double> withTheRingOf1860Split() {
  std::vector<double> widths = core();
  const double ring = widths[60];
  widths[60] = 0.4 * ring;
  widths.insert(widths.begin() + 61, 0.6 * ring);
  return widths;
}

TEST(RingBreak, TheLaterPartOneYearLaterIsARingMissedWhicheverEndWasDated) {
  struct Case {
    int before, after;
    BreakKind kind;
  };
  for (const Case& c : {Case{0, 1, BreakKind::RingMissed}, Case{-1, 0, BreakKind::RingMissed},
                        Case{0, -1, BreakKind::RingCountedTwice}, Case{1, 0, BreakKind::RingCountedTwice}})
    EXPECT_EQ(c.kind, breakKind(c.before, c.after)) << c.before << " " << c.after;
}

// Each core against the site: a ring left out or split in 1860, the core
// dated from its first ring (the pith) or from its last (the bark).
TEST(RingBreak, ARingMissedOrCountedTwiceNamedNearItsYear) {
  struct Case {
    const char* what;
    int firstYear;
    std::vector<double> widths;
    std::string verdict;      // the verdict's words
    int before, after;        // the parts' shifts
    int year;                 // the later part's first year as dated, within 2 years
  };
  const Case cases[] = {
      // from 1860 on every ring is dated a year early
      {"missed, dated from the pith", 1800, withoutTheRingOf1860(), "a ring missed near", 0, 1, 1860},
      // up to 1859 every ring is dated a year late
      {"missed, dated from the bark", 1801, withoutTheRingOf1860(), "a ring missed near", -1, 0, 1860},
      // from the second part of 1860 on a year late
      {"counted twice, dated from the pith", 1800, withTheRingOf1860Split(), "a ring counted twice near", 0, -1,
       1861},
      {"counted twice, dated from the bark", 1799, withTheRingOf1860Split(), "a ring counted twice near", 1, 0, 1860},
  };
  const Master master = siteMaster();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RingSeries series{"CORE", {c.firstYear, c.widths}};
    const SeriesCheck check = checkSeries(series, seriesIndices(series), master, LagOptions());
    ASSERT_EQ(VerdictKind::Break, check.verdict.kind) << verdictText(check.verdict);
    EXPECT_EQ(c.before, check.verdict.shiftBefore);
    EXPECT_EQ(c.after, check.verdict.shiftAfter);
    EXPECT_LE(std::abs(check.verdict.breakYear - c.year), 2) << check.verdict.breakYear;
    EXPECT_EQ(c.verdict + " " + std::to_string(check.verdict.breakYear), verdictText(check.verdict));
    // the pure finder says as much on the indices alone
    const SeriesIndices indices = seriesIndices(series);
    const RingBreak found = findBreak(NearShifts(indices, master));
    ASSERT_TRUE(found.found);
    EXPECT_EQ(check.verdict.breakYear, found.year);
    EXPECT_EQ(found.year - 1, found.before.lastYear);
    EXPECT_EQ(c.firstYear, found.before.firstYear);
    EXPECT_EQ(c.firstYear + static_cast<int>(c.widths.size()) - 1, found.after.lastYear);
    // each part fits at its own shift far better than at the other's
    EXPECT_GT(found.before.fit.r, found.before.atOther.r + 0.3);
    EXPECT_GT(found.after.fit.r, found.after.atOther.r + 0.3);
    EXPECT_GT(found.mended.t, check.tbp.t + breakMargin);
  }
}

TEST(RingBreak, NoBreakInACoreDatedRightNorInOneMovedWhole) {
  const Master master = siteMaster();
  const RingSeries right{"CORE", {1800, core()}};
  const SeriesCheck dated = checkSeries(right, seriesIndices(right), master, LagOptions());
  EXPECT_EQ(VerdictKind::AtItsYears, dated.verdict.kind);
  EXPECT_FALSE(dated.breakSearched) << "a core that dates cleanly is not searched";
  // every ring dated a year late: one shift throughout, not a break
  const RingSeries late{"CORE", {1801, core()}};
  const SeriesCheck moved = checkSeries(late, seriesIndices(late), master, LagOptions());
  EXPECT_EQ(VerdictKind::DatesBetter, moved.verdict.kind);
  EXPECT_EQ(-1, moved.verdict.shift);
  EXPECT_TRUE(moved.verdict.throughout);
  EXPECT_EQ("dates better at -1 year: check the first year typed", verdictWithAdvice(moved.verdict));
  // too short for two parts of minimumPartPairs
  const std::vector<double> widths = core();
  const RingSeries shortCore{"CORE", {1800, std::vector<double>(widths.begin(), widths.begin() + 40)}};
  EXPECT_FALSE(findBreak(NearShifts(seriesIndices(shortCore), master)).found);
}

// The pairs at -1, 0 and +1 are those of the years the shift brings
// together, the years without an index on either side left out.
TEST(NearShifts, ThePairsOfEachRunOfYearsAtEachShift) {
  SeriesIndices series;
  series.logBp = {1800, {4.1, 4.7, noValue, 4.5, 4.9, 4.2, 4.6, 4.4, 4.8, 4.3}};
  Master master;
  master.logBp = {1797, {4.5, 4.6, 4.4, 4.8, 4.2, noValue, 4.7, 4.3, 4.9, 4.5, 4.6, 4.4}};  // 1797 to 1808
  const NearShifts near(series, master);
  EXPECT_EQ(1800, near.firstYear());
  EXPECT_EQ(10, near.size());
  for (int shift = -1; shift <= 1; ++shift)
    for (long begin = 0; begin <= 10; ++begin)
      for (long end = begin; end <= 10; ++end) {
        std::vector<double> a, b;
        for (long i = begin; i < end; ++i) {
          a.push_back(series.logBp.values[static_cast<size_t>(i)]);
          b.push_back(master.logBp.at(1800 + i + shift));
        }
        const Correlation direct = correlate(a, b);
        const Correlation summed = correlation(near.sums(shift, begin, end));
        ASSERT_EQ(direct.n, summed.n) << shift << " " << begin << " " << end;
        if (direct.defined) {
          EXPECT_NEAR(direct.r, summed.r, 1e-9) << shift << " " << begin << " " << end;
        }
      }
  // 1809 has no master year at +1 or at 0: no pair
  PairSums last[3];
  near.addPosition(9, last);
  EXPECT_EQ((std::vector<double>{1, 0, 0}), (std::vector<double>{last[0].n, last[1].n, last[2].n}));
  EXPECT_EQ(0, near.sums(2, 0, 10).n) << "beyond -1 to +1";
}

}  // namespace
}  // namespace rwm
