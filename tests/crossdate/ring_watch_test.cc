#include "crossdate/ring_watch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "crossdate/ring_series_fixture.h"

namespace rwm {
namespace {

// An irregular signal the cores of a site share, and a little of each
// core's own: the same on every run.
double watchedSiteWidth(int year) {
  return std::exp(0.4 * std::sin(year * 2.3) + 0.3 * std::sin(year * 0.53 + 2) + 0.25 * std::cos(year * 4.7));
}

Master watchedSite() {
  RingSeries chronology{"SITE", {1500, {}}};
  for (int year = 1500; year <= 1999; ++year) chronology.widths.values.push_back(watchedSiteWidth(year));
  return chronologyMaster(chronology);
}

// A core of 1600 to 1899, in calendar order.
std::vector<double> watchedCore() {
  std::vector<double> widths;
  for (int year = 1600; year <= 1899; ++year)
    widths.push_back(watchedSiteWidth(year) * (1 + 0.25 * std::sin(year * 3.1 + 0.7)));
  return widths;
}

enum class Fault { None, RingLeftOut, RingSplit };

// The core as measured with `fault` at the ring of `year`: its widths in
// calendar order and its first year, the last year kept right when it is
// measured from the bark.
RingSeries measuredCore(Fault fault, int year, bool fromTheBark) {
  RingSeries core{"CORE", {1600, watchedCore()}};
  std::vector<double>& w = core.widths.values;
  const long at = year - 1600;
  if (fault == Fault::RingLeftOut) {
    w.erase(w.begin() + at);
    if (fromTheBark) core.widths.firstYear += 1;
  } else if (fault == Fault::RingSplit) {
    const double ring = w[static_cast<size_t>(at)];
    w[static_cast<size_t>(at)] = 0.45 * ring;
    w.insert(w.begin() + at + 1, 0.55 * ring);
    if (fromTheBark) core.widths.firstYear -= 1;
  }
  return core;
}

struct Told {
  int ring;  // how many rings were measured when it was told
  WatchedBreak seen;
};

// The core fed ring by ring in the order measured, from ring `from` on.
std::vector<Told> measure(RingWatch& watch, const RingSeries& core, bool fromTheBark, int from = 0) {
  std::vector<Told> told;
  const int n = core.widths.size();
  for (int k = from; k < n; ++k) {
    const int i = fromTheBark ? n - 1 - k : k;
    if (auto seen = watch.addRing(core.widths.firstYear + i, core.widths.values[static_cast<size_t>(i)]))
      told.push_back({k + 1, *seen});
  }
  return told;
}

// The first `rings` rings of the core in the order measured, and the year
// of the first.
std::vector<double> firstRings(const RingSeries& core, bool fromTheBark, int rings) {
  std::vector<double> widths;
  const int n = core.widths.size();
  for (int k = 0; k < rings; ++k) widths.push_back(core.widths.values[static_cast<size_t>(fromTheBark ? n - 1 - k : k)]);
  return widths;
}

// Where in the order measured the first misdated ring of the fault at 1750
// stands: forward the ring of 1750 on, from the bark the 150th ring on.
constexpr int faultYear = 1750;

TEST(RingWatch, ARingMissedOrCountedTwiceToldSoonAfterWithItsYearWhicheverWayTheCoreIsMeasured) {
  struct Case {
    Fault fault;
    bool fromTheBark;
    BreakKind kind;
    int shift;  // of the rings measured since
    int year;   // the later part's first year, as the check names a break
  };
  const Case cases[] = {
      // forward, the rings after a ring left out are dated a year early
      {Fault::RingLeftOut, false, BreakKind::RingMissed, 1, faultYear},
      {Fault::RingSplit, false, BreakKind::RingCountedTwice, -1, faultYear + 1},
      // from the bark the earlier rings are misdated: the rings since fit
      // the other way, and the kind is the same
      {Fault::RingLeftOut, true, BreakKind::RingMissed, -1, faultYear + 1},
      {Fault::RingSplit, true, BreakKind::RingCountedTwice, 1, faultYear},
  };
  const Master master = watchedSite();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fromTheBark ? "from the bark, " : "forward, ") +
                 (c.fault == Fault::RingLeftOut ? "ring left out" : "ring split"));
    const RingSeries core = measuredCore(c.fault, faultYear, c.fromTheBark);
    RingWatch watch(master, c.fromTheBark);
    const std::vector<Told> told = measure(watch, core, c.fromTheBark);
    ASSERT_EQ(1u, told.size());
    const WatchedBreak& seen = told[0].seen;
    EXPECT_EQ(c.kind, seen.kind);
    EXPECT_EQ(c.shift, seen.shift);
    EXPECT_NEAR(c.year, seen.year, 2);
    // within the window's 22 rings and the two an index waits for
    const int misdatedFrom = c.fromTheBark ? 1899 - c.year + 2 : c.year - 1600 + 1;
    EXPECT_GT(told[0].ring, misdatedFrom);
    EXPECT_LE(told[0].ring, misdatedFrom + 24);
    EXPECT_GT(seen.recent.r, seen.asBefore.r + 0.3);
    EXPECT_GE(seen.recentGlk.percent, seen.asBeforeGlk.percent + 10);
    ASSERT_NE(nullptr, watch.standing());
    EXPECT_EQ(seen.year, watch.standing()->year);
  }
}

TEST(RingWatch, AFirstYearTypedAYearOffToldAsSuchSoonAfterTheFirstRings) {
  const Master master = watchedSite();
  for (bool fromTheBark : {false, true})
    for (int off : {-1, 1}) {
      SCOPED_TRACE(std::string(fromTheBark ? "from the bark, " : "forward, ") + std::to_string(off));
      RingSeries core = measuredCore(Fault::None, 0, fromTheBark);
      core.widths.firstYear += off;
      RingWatch watch(master, fromTheBark);
      const std::vector<Told> told = measure(watch, core, fromTheBark);
      ASSERT_EQ(1u, told.size());
      EXPECT_TRUE(told[0].seen.sinceTheFirstRing);
      // the value dated y fits the master's y - off
      EXPECT_EQ(-off, told[0].seen.shift);
      EXPECT_LE(told[0].ring, 30);
    }
  // a break near the start, once the first rings fit as dated, is a break
  RingWatch watch(master, false);
  const std::vector<Told> told = measure(watch, measuredCore(Fault::RingLeftOut, 1630, false), false);
  ASSERT_EQ(1u, told.size());
  EXPECT_FALSE(told[0].seen.sinceTheFirstRing);
  EXPECT_NEAR(1630, told[0].seen.year, 2);
}

TEST(RingWatch, SilentOnACoreDatedRightAndWhereTheMasterHasNoYears) {
  const Master site = watchedSite();
  RingSeries elsewhere{"ELSEWHERE", {1000, {}}};
  for (int year = 1000; year <= 1300; ++year) elsewhere.widths.values.push_back(watchedSiteWidth(year));
  const Master before = chronologyMaster(elsewhere);
  const Master none;
  for (const Master* master : {&site, &before, &none})
    for (bool fromTheBark : {false, true}) {
      RingWatch watch(*master, fromTheBark);
      EXPECT_TRUE(measure(watch, measuredCore(Fault::None, 0, fromTheBark), fromTheBark).empty());
      EXPECT_EQ(300, watch.rings());
      EXPECT_EQ(nullptr, watch.standing());
    }
  // nor on a fault where the master has no years
  RingWatch watch(before, false);
  EXPECT_TRUE(measure(watch, measuredCore(Fault::RingLeftOut, faultYear, false), false).empty());
}

TEST(RingWatch, ABreakIsToldOnceAndASecondOneAgain) {
  // A ring left out in 1700 and another in 1800: the rings after the first
  // fit one year later, those after the second two years later.
  RingSeries core{"CORE", {1600, watchedCore()}};
  std::vector<double>& w = core.widths.values;
  w.erase(w.begin() + 200);
  w.erase(w.begin() + 100);
  const Master master = watchedSite();
  RingWatch watch(master, false);
  const std::vector<Told> told = measure(watch, core, false);
  ASSERT_EQ(2u, told.size());
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(BreakKind::RingMissed, told[k].seen.kind);
    EXPECT_EQ(1, told[k].seen.shift);
  }
  EXPECT_NEAR(1700, told[0].seen.year, 2);
  // dated as the series stands: the ring of 1800 stands at 1799
  EXPECT_NEAR(1799, told[1].seen.year, 2);
}

// The first `rings` rings of a core measured forward.
RingSeries firstPart(const RingSeries& core, int rings) {
  RingSeries part = core;
  part.widths.values.resize(static_cast<size_t>(rings));
  return part;
}

TEST(RingWatch, TakesTheSeriesAsItNowStands) {
  const Master master = watchedSite();
  const RingSeries faulty = measuredCore(Fault::RingLeftOut, faultYear, false);
  const RingSeries right = measuredCore(Fault::None, 0, false);
  const int n = faulty.widths.size();
  RingWatch reference(master, false);
  const std::vector<Told> told = measure(reference, faulty, false);
  ASSERT_EQ(1u, told.size());
  const int toldAt = told[0].ring;
  const int beforeTheFault = faultYear - 1600 - 5;

  // Unchanged (the stage reset, measuring continued): the break stands, and
  // is not told again as measuring goes on.
  {
    RingWatch watch(master, false);
    EXPECT_EQ(1u, measure(watch, firstPart(faulty, toldAt), false).size());
    watch.takeSeries(1600, firstRings(faulty, false, toldAt));
    ASSERT_NE(nullptr, watch.standing());
    EXPECT_TRUE(measure(watch, faulty, false, toldAt).empty());
    EXPECT_EQ(n, watch.rings());
  }
  // Rings after the break taken back to be measured again: it stands, and is
  // not told again as they are measured anew.
  {
    RingWatch watch(master, false);
    EXPECT_EQ(1u, measure(watch, faulty, false).size());
    watch.takeSeries(1600, firstRings(faulty, false, toldAt - 3));
    ASSERT_NE(nullptr, watch.standing());
    EXPECT_TRUE(measure(watch, faulty, false, toldAt - 3).empty());
  }
  // Taken back to before the break: it is forgotten, and told again at the
  // same ring when they are measured as before ...
  {
    RingWatch watch(master, false);
    EXPECT_EQ(1u, measure(watch, faulty, false).size());
    watch.takeSeries(1600, firstRings(faulty, false, beforeTheFault));
    EXPECT_EQ(nullptr, watch.standing());
    const std::vector<Told> again = measure(watch, faulty, false, beforeTheFault);
    ASSERT_EQ(1u, again.size());
    EXPECT_EQ(toldAt, again[0].ring);
    EXPECT_EQ(told[0].seen.year, again[0].seen.year);
  }
  // ... and not when they are measured right.
  {
    RingWatch watch(master, false);
    measure(watch, faulty, false);
    watch.takeSeries(1600, firstRings(faulty, false, beforeTheFault));
    EXPECT_TRUE(measure(watch, right, false, beforeTheFault).empty());
  }
  // The ring left out inserted before the watch could tell: the series is
  // taken afresh, and measured on it dates right.
  {
    RingWatch watch(master, false);
    EXPECT_TRUE(measure(watch, firstPart(faulty, toldAt - 5), false).empty());
    watch.takeSeries(1600, firstRings(right, false, toldAt - 4));
    EXPECT_TRUE(measure(watch, right, false, toldAt - 4).empty());
  }
  // Another change (a width typed anew): taken afresh at its own years, and
  // a break it still sees told again at the next ring.
  {
    RingWatch watch(master, false);
    measure(watch, firstPart(faulty, toldAt + 10), false);
    std::vector<double> edited = firstRings(faulty, false, toldAt + 10);
    edited[3] *= 1.5;
    watch.takeSeries(1600, edited);
    EXPECT_EQ(nullptr, watch.standing());
    const std::vector<Told> again = measure(watch, faulty, false, toldAt + 10);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(toldAt + 11, again[0].ring);
    EXPECT_EQ(BreakKind::RingMissed, again[0].seen.kind);
    EXPECT_NEAR(faultYear, again[0].seen.year, 2);
  }
  // The series shifted a year later: at its new years it fits one year
  // earlier from its first ring on, which is no break but a first year a
  // year off, told at the next ring.
  {
    RingWatch watch(master, false);
    measure(watch, firstPart(right, 100), false);
    watch.takeSeries(1601, firstRings(right, false, 100));
    EXPECT_EQ(100, watch.rings());
    RingSeries shifted = right;
    shifted.widths.firstYear = 1601;
    const std::vector<Told> told = measure(watch, shifted, false, 100);
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(101, told[0].ring);
    EXPECT_TRUE(told[0].seen.sinceTheFirstRing);
    EXPECT_EQ(-1, told[0].seen.shift);
  }
}

TEST(RingWatch, ARingOfAnotherYearBeginsTheSeriesAnew) {
  const Master master = watchedSite();
  RingWatch watch(master, false);
  EXPECT_EQ(1u, measure(watch, measuredCore(Fault::RingLeftOut, faultYear, false), false).size());
  EXPECT_FALSE(watch.addRing(1601, 1.0));  // not 1899 + 1
  EXPECT_EQ(1, watch.rings());
  EXPECT_EQ(nullptr, watch.standing());
}

TEST(RingWatch, ItsMasterIsAChronologyOrTheMeanIndicesOfRingWidths) {
  const RingSeries a = series("A", 1800, {1, 2, 1, 2, 1, 3, 1});
  const RingSeries b = series("B", 1802, {2, 2, 1, 1, 3, 2, 2});
  MasterFile widths;
  widths.kind = MasterFile::Kind::RingWidths;
  widths.series = {a, b};
  const Master mean = watchedMaster(widths);
  const SeriesIndices ia = seriesIndices(a), ib = seriesIndices(b);
  ASSERT_EQ(1800, mean.logBp.firstYear);
  ASSERT_EQ(9, mean.logBp.size());
  for (int year = 1800; year <= 1808; ++year) {
    const double x = ia.logBp.at(year), y = ib.logBp.at(year);
    const double expected = hasValue(x) && hasValue(y) ? (x + y) / 2 : hasValue(x) ? x : y;
    if (hasValue(expected))
      EXPECT_DOUBLE_EQ(expected, mean.logBp.at(year)) << year;
    else
      EXPECT_FALSE(hasValue(mean.logBp.at(year))) << year;
  }
  MasterFile chronology;
  chronology.kind = MasterFile::Kind::Chronology;
  chronology.chronology = a;
  EXPECT_EQ(ia.logBp.values.size(), watchedMaster(chronology).logBp.values.size());
  EXPECT_EQ(0, watchedMaster(MasterFile()).logBp.size());
}

}  // namespace
}  // namespace rwm
