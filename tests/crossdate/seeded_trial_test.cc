// The check against errors put into the real site files of the test data,
// one series at a time: the whole series moved by 1, 2, 3 or 5 years either
// way, one ring left out, or one ring split in two. It must name every moved
// series with the exact shift that mends it, mark a segment at the right sign
// for almost every ring left out or split, name a ring left out or split in
// the middle of a series that dates cleanly as a ring missed or counted twice
// near its year, and mark few segments and name few breaks in the files as
// they are; and the watch while measuring must tell such a ring soon after
// it, ring by ring, with its year, and seldom tell a series that dates
// cleanly of anything. The errors' places come from fixed seeds, so every
// run finds the same figures; they are printed for doc/crossdating.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "crossdate/check_words.h"
#include "crossdate/file_check.h"
#include "crossdate/ring_watch.h"
#include "crossdate/series_reader.h"
#include "crossdate/ring_series_fixture.h"

namespace rwm {
namespace {

const char* const siteFiles[] = {"wa082.rwl", "co021.rwl", "brit039.rwl", "turk044.rwl", "TTHH_raw.txt"};

struct Rate {
  int found = 0, trials = 0;
  double share() const { return trials ? static_cast<double>(found) / trials : 0; }
  void count(bool hit) {
    ++trials;
    found += hit;
  }
};

void print(const char* what, const Rate& rate) {
  std::printf("%-50s %5d of %5d  %6.2f %%\n", what, rate.found, rate.trials, 100 * rate.share());
}

// With RWM_TRIAL_VERBOSE set, every trial missed is printed as well.
void tell(const std::string& what) {
  if (std::getenv("RWM_TRIAL_VERBOSE")) std::printf("  %s\n", what.c_str());
}

// A ring left out: every later value is dated a year early and fits the
// master one year later (+1). A ring split in two: every later value is dated
// a year late (-1). The error's year is that of the first value misdated.
RingSeries withRingLeftOut(const RingSeries& series, long at) {
  RingSeries leftOut = series;
  leftOut.widths.values.erase(leftOut.widths.values.begin() + at);
  return leftOut;
}

// The ring at `at` split into a first part of `share` of it and the rest.
RingSeries withRingSplit(const RingSeries& series, long at, double share) {
  RingSeries split = series;
  std::vector<double>& w = split.widths.values;
  const double whole = w[static_cast<size_t>(at)];
  w[static_cast<size_t>(at)] = whole * share;
  w.insert(w.begin() + at + 1, whole * (1 - share));
  return split;
}

SeriesCheck checkAlone(const RingSeries& series, const Master& master, const LagOptions& options) {
  return checkSeries(series, seriesIndices(series), master, options);
}

// Each series of each site file against the file's other series, with
// the check of it as it is.
template <typename Visit>
void eachSeries(const LagOptions& options, Visit visit) {
  for (const char* name : siteFiles) {
    const std::vector<RingSeries> site = testDataSeries(name);
    const FileMasters masters(site);
    Master master;
    for (size_t k = 0; k < site.size(); ++k) {
      masters.masterFor(k, &master);
      const SeriesCheck asItIs = checkAlone(site[k], master, options);
      // One that is the same as another would keep its twin out of its master
      // only while the two stay the same.
      visit(name, site[k], master, asItIs, masters.same(k).empty());
    }
  }
}

struct Figures {
  Rate shifted;      // verdict "dates better" by exactly the shift that mends it
  Rate shiftedClear; // the same, of series whose tBP at their years leaves room for the margin
  Rate ringLeftOut;  // a segment reaching the error marked "!" at +1
  Rate ringSplit;    // ... at -1
  Rate marks;        // "!" segments of the files as they are, among all their segments
  std::vector<std::string> missedShifts;  // of series whose dating leaves room for the margin
  std::vector<std::string> wronglyNamed;  // "dates at its years", or a shift that does not mend it
};

bool markedFromTheError(const SeriesCheck& check, int errorYear, int shift) {
  for (const SegmentResult& s : check.lags.segments)
    if (s.lastYear >= errorYear && s.flagged() && s.bestShift == shift) return true;
  return false;
}

Figures runTrial(const LagOptions& options) {
  Figures figures;
  const MasterFile none;
  for (const char* name : siteFiles)
    for (const SeriesCheck& c : checkFile(testDataSeries(name), none, options))
      for (const SegmentResult& s : c.lags.segments) figures.marks.count(s.flagged());
  std::mt19937 random(20240518);  // the same places on every run and every platform
  auto below = [&](long bound) { return static_cast<long>(random() % static_cast<unsigned long>(bound)); };
  eachSeries(options, [&](const char* name, const RingSeries& series, const Master& master,
                          const SeriesCheck& asItIs, bool alone) {
    // Only a series that dates at its years can show an error put into it.
    if (asItIs.verdict.kind != VerdictKind::AtItsYears || !alone) return;
    // A moved series is named only when its tBP at its true years beats by
    // flagMargin the tBP that chance gives its wrong ones. A series with
    // room for that must be named every time; any other may instead have
    // no convincing match, but never pass, nor be sent elsewhere.
    const bool clear = asItIs.tbp.t >= options.minimumT + flagMargin;
    for (int moved : {-5, -3, -2, -1, 1, 2, 3, 5}) {
      RingSeries later = series;
      later.widths.firstYear += moved;
      const SeriesCheck check = checkAlone(later, master, options);
      const Verdict& v = check.verdict;
      const bool named = v.kind == VerdictKind::DatesBetter && v.shift == -moved;
      const std::string trial = std::string(name) + " " + series.id + " moved " + std::to_string(moved);
      figures.shifted.count(named);
      if (clear) {
        figures.shiftedClear.count(named);
        if (!named) figures.missedShifts.push_back(trial);
      }
      if (!named) tell(trial + ": " + verdictText(v));
      if (!named && v.kind != VerdictKind::NoConvincingMatch) figures.wronglyNamed.push_back(trial);
    }
    // Errors with at least a segment's length of the series after them,
    // so that a segment can lie wholly after the error.
    const long n = series.widths.size();
    const long room = n - 1 - options.segmentLength;
    if (room < 1) return;
    for (int trial = 0; trial < 5; ++trial) {
      const long at = 1 + below(room);
      const int errorYear = series.widths.firstYear + static_cast<int>(at);
      figures.ringLeftOut.count(markedFromTheError(checkAlone(withRingLeftOut(series, at), master, options),
                                                   errorYear, 1));
      const double share = (300 + below(401)) / 1000.0;  // the first part: 30 % to 70 % of the ring
      figures.ringSplit.count(markedFromTheError(checkAlone(withRingSplit(series, at, share), master, options),
                                                 errorYear + 1, -1));
    }
  });
  return figures;
}

// Marks of the files as they are before segments needed significance and a
// margin: 16 of the 1694 segments of these five files (0.94 %), counted in
// the reports that check recorded.
constexpr double marksBefore = 16.0 / 1694;
// ... and before a series that fits the master nowhere lost its marks: 4 of
// 1905, with the closing segments.
constexpr double marksWithTheMargin = 4.0 / 1905;

TEST(SeededTrial, EveryMovedSeriesNamedMissedAndSplitRingsMarkedFewFalseMarks) {
  const Figures f = runTrial(LagOptions());
  print("series moved, named with the exact shift", f.shifted);
  print("... of those with tBP 4.5 or more at their years", f.shiftedClear);
  print("ring left out, marked +1 from the error on", f.ringLeftOut);
  print("ring split in two, marked -1 from the error on", f.ringSplit);
  print("segments of the files as they are marked !", f.marks);
  EXPECT_EQ(std::vector<std::string>(), f.missedShifts);
  EXPECT_EQ(std::vector<std::string>(), f.wronglyNamed) << "a moved series passed or sent elsewhere";
  EXPECT_GE(f.shiftedClear.trials, 1500);
  // those below the bar of a suggestion (tBP 4.2) at their true years are
  // told no convincing match instead
  EXPECT_GE(f.shifted.share(), 0.98);
  EXPECT_GE(f.ringLeftOut.trials, 1000);
  EXPECT_GE(f.ringLeftOut.share(), 0.95);
  EXPECT_EQ(f.ringLeftOut.trials, f.ringSplit.trials);
  EXPECT_GE(f.ringSplit.share(), 0.95);
  EXPECT_GT(f.marks.trials, 1694);  // with the closing segments
  EXPECT_LE(f.marks.share(), marksBefore / 2);
  EXPECT_LE(f.marks.share(), marksWithTheMargin);
}

// A series dates cleanly when it dates at its years with no segment marked.
bool datesCleanly(const SeriesCheck& check) {
  return check.verdict.kind == VerdictKind::AtItsYears && check.markedSegments(SegmentMark::BetterElsewhere) == 0 &&
         check.markedSegments(SegmentMark::NoSignificantShift) == 0;
}

// The verdict names the break of the right kind within 10 years of the error.
bool breakNamed(const Verdict& v, BreakKind kind, int errorYear) {
  return v.kind == VerdictKind::Break && breakKind(v.shiftBefore, v.shiftAfter) == kind &&
         std::abs(v.breakYear - errorYear) <= 10;
}

struct BreakFigures {
  Rate missed;      // a ring left out in the middle third: "a ring missed near Y", Y within 10 years
  Rate twice;       // a ring split there: "a ring counted twice near Y"
  Rate falseBreak;  // series that date cleanly as a whole, told of a break
  std::vector<std::string> wholeShifts;  // a single ring's error told as a whole shift
  std::vector<std::string> farShifts;    // ... by more than a year
};

BreakFigures runBreakTrial(const LagOptions& options) {
  BreakFigures figures;
  // a sequence of its own, so that the places of the other trial stay as they were
  std::mt19937 random(20261217);
  auto below = [&](long bound) { return static_cast<long>(random() % static_cast<unsigned long>(bound)); };
  eachSeries(options, [&](const char* name, const RingSeries& series, const Master& master,
                          const SeriesCheck& asItIs, bool alone) {
    // the verdict of the whole series, before any break is looked for
    SeriesCheck whole = asItIs;
    whole.verdict = verdictOf(asItIs.lags, options.minimumT);
    if (!datesCleanly(whole)) return;
    figures.falseBreak.count(asItIs.verdict.kind == VerdictKind::Break);
    if (asItIs.verdict.kind != VerdictKind::AtItsYears || !alone) return;
    const long third = series.widths.size() / 3;
    for (int trial = 0; trial < 5; ++trial) {
      const long at = third + below(third);
      const int errorYear = series.widths.firstYear + static_cast<int>(at);
      const std::string where = std::string(name) + " " + series.id + " at " + std::to_string(errorYear);
      const Verdict missed = checkAlone(withRingLeftOut(series, at), master, options).verdict;
      figures.missed.count(breakNamed(missed, BreakKind::RingMissed, errorYear));
      if (!breakNamed(missed, BreakKind::RingMissed, errorYear)) tell(where + " left out: " + verdictText(missed));
      if (missed.kind == VerdictKind::DatesBetter)
        (std::abs(missed.shift) == 1 ? figures.wholeShifts : figures.farShifts).push_back(where + " left out");

      const double share = (300 + below(401)) / 1000.0;
      const Verdict twice = checkAlone(withRingSplit(series, at, share), master, options).verdict;
      figures.twice.count(breakNamed(twice, BreakKind::RingCountedTwice, errorYear + 1));
      if (!breakNamed(twice, BreakKind::RingCountedTwice, errorYear + 1)) tell(where + " split: " + verdictText(twice));
      if (twice.kind == VerdictKind::DatesBetter)
        (std::abs(twice.shift) == 1 ? figures.wholeShifts : figures.farShifts).push_back(where + " split");
    }
  });
  return figures;
}

TEST(SeededTrial, RingsMissedOrCountedTwiceInTheMiddleNamedNearTheirYearFewFalseBreaks) {
  const BreakFigures f = runBreakTrial(LagOptions());
  Rate both = f.missed;
  both.found += f.twice.found;
  both.trials += f.twice.trials;
  print("ring left out in the middle third: missed, near", f.missed);
  print("ring split in the middle third: counted twice, near", f.twice);
  print("... both", both);
  print("series that date cleanly told of a break", f.falseBreak);
  std::printf("told as a whole shift of a year: %zu\n", f.wholeShifts.size());
  for (const std::string& w : f.wholeShifts) tell(w);
  EXPECT_GE(both.trials, 1500);
  EXPECT_GE(both.share(), 0.90);
  EXPECT_GE(f.missed.share(), 0.88);
  EXPECT_GE(f.twice.share(), 0.88);
  EXPECT_EQ(std::vector<std::string>(), f.farShifts) << "a single ring told as a whole shift of years";
  // Five series of 100 years or less whose part before the error is too
  // short to tell it from one a year off throughout (see doc/crossdating.md).
  EXPECT_LE(f.wholeShifts.size(), 5u);
  EXPECT_GE(f.falseBreak.trials, 150);
  EXPECT_LE(f.falseBreak.share(), 0.02);
}

// The watch while measuring, fed each series ring by ring as it would be
// measured: forward from its first ring, or from the bark inwards from its
// last, the year typed being that ring's.
struct WatchTold {
  long ring;  // in the order measured, from 0
  WatchedBreak seen;
};

std::vector<WatchTold> watchRingByRing(const Master& master, const RingSeries& series, bool fromTheBark) {
  RingWatch watch(master, fromTheBark);
  std::vector<WatchTold> told;
  const long n = series.widths.size();
  for (long k = 0; k < n; ++k) {
    const long i = fromTheBark ? n - 1 - k : k;
    if (auto seen = watch.addRing(series.widths.firstYear + static_cast<int>(i), series.widths.values[static_cast<size_t>(i)]))
      told.push_back({k, *seen});
  }
  return told;
}

// The share `q` of `values` lies at or below it.
long quantile(std::vector<long> values, double q) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const size_t k = static_cast<size_t>(std::ceil(q * static_cast<double>(values.size()))) - 1;
  return values[std::min(k, values.size() - 1)];
}

struct WatchFigures {
  Rate warned;             // errors told, of the right kind, after the error
  std::vector<long> delay;  // rings measured after the first misdated one until it is told
  std::vector<long> off;    // years between the year told and the error's
  long cleanRings = 0;      // rings of series that date cleanly, measured both ways
  long falseWarnings = 0;   // ... and what the watch told of them
  Rate movedAsFirstYear;    // series dated a year off throughout, told first to check the first year
  long movedAsBreak = 0;    // ... told first of a break instead
};

// In each series of the five site files that dates cleanly, one ring left
// out, and in turn one split in two (30 % to 70 %), at five places in the
// middle third, each measured forward and from the bark inwards against the
// mean of the file's other series; the series as they are, and each dated a
// year early and a year late throughout.
WatchFigures runWatchTrial(const LagOptions& options) {
  WatchFigures figures;
  // a sequence of its own, so that the places of the other trials stay as they were
  std::mt19937 random(20270105);
  auto below = [&](long bound) { return static_cast<long>(random() % static_cast<unsigned long>(bound)); };
  eachSeries(options, [&](const char* name, const RingSeries& series, const Master& master,
                          const SeriesCheck& asItIs, bool alone) {
    SeriesCheck whole = asItIs;
    whole.verdict = verdictOf(asItIs.lags, options.minimumT);
    if (!datesCleanly(whole) || asItIs.verdict.kind != VerdictKind::AtItsYears || !alone) return;
    for (bool fromTheBark : {false, true}) {
      const std::vector<WatchTold> told = watchRingByRing(master, series, fromTheBark);
      figures.cleanRings += series.widths.size();
      figures.falseWarnings += static_cast<long>(told.size());
      for (const WatchTold& t : told)
        tell(std::string(name) + " " + series.id + " as it is: told near " + std::to_string(t.seen.year));
      for (int off : {-1, 1}) {
        RingSeries moved = series;
        moved.widths.firstYear += off;
        const std::vector<WatchTold> told = watchRingByRing(master, moved, fromTheBark);
        figures.movedAsFirstYear.count(!told.empty() && told.front().seen.sinceTheFirstRing);
        figures.movedAsBreak += !told.empty() && !told.front().seen.sinceTheFirstRing;
      }
    }
    const long n = series.widths.size();
    const long third = n / 3;
    const int first = series.widths.firstYear;
    for (int trial = 0; trial < 5; ++trial) {
      const long at = third + below(third);
      const double share = (300 + below(401)) / 1000.0;
      for (bool split : {false, true})
        for (bool fromTheBark : {false, true}) {
          RingSeries measured = split ? withRingSplit(series, at, share) : withRingLeftOut(series, at);
          const long size = measured.widths.size();
          // the later part's first year as dated, and the first ring misdated
          // in the order measured; from the bark the last year stays right
          int year;
          long misdated;
          if (!fromTheBark) {
            misdated = split ? at + 1 : at;
            year = first + static_cast<int>(misdated);
          } else if (!split) {
            measured.widths.firstYear += 1;
            misdated = size - at;
            year = first + 1 + static_cast<int>(at);
          } else {
            measured.widths.firstYear -= 1;
            misdated = size - 1 - at;
            year = first + static_cast<int>(at);
          }
          const BreakKind kind = split ? BreakKind::RingCountedTwice : BreakKind::RingMissed;
          const std::vector<WatchTold> told = watchRingByRing(master, measured, fromTheBark);
          const auto after = std::find_if(told.begin(), told.end(),
                                          [&](const WatchTold& t) { return t.ring >= misdated; });
          const bool right = after != told.end() && after->seen.kind == kind && !after->seen.sinceTheFirstRing;
          figures.warned.count(right);
          if (right) {
            figures.delay.push_back(after->ring - misdated);
            figures.off.push_back(std::abs(after->seen.year - year));
          } else {
            tell(std::string(name) + " " + series.id + (split ? " split" : " left out") + " at " +
                 std::to_string(year) + (fromTheBark ? " from the bark" : " forward") + ": not told");
          }
        }
    }
  });
  return figures;
}

TEST(SeededTrial, TheWatchTellsARingMissedOrCountedTwiceSoonWithItsYearAndSeldomAnythingElse) {
  const WatchFigures f = runWatchTrial(LagOptions());
  print("ring left out or split, told by the watch", f.warned);
  std::printf("rings measured after the error until told: median %ld, 90 %% within %ld\n", quantile(f.delay, 0.5),
              quantile(f.delay, 0.9));
  std::printf("years between the year told and the error's: median %ld, 90 %% within %ld\n", quantile(f.off, 0.5),
              quantile(f.off, 0.9));
  std::printf("series that date cleanly: %ld told in %ld rings, %.2f per 10,000\n", f.falseWarnings, f.cleanRings,
              1e4 * static_cast<double>(f.falseWarnings) / static_cast<double>(f.cleanRings));
  print("series a year off throughout: first year told", f.movedAsFirstYear);
  std::printf("... told of a break instead: %ld\n", f.movedAsBreak);
  EXPECT_GE(f.warned.trials, 3500);
  EXPECT_GE(f.warned.share(), 0.95);
  EXPECT_LE(quantile(f.delay, 0.5), 35);
  EXPECT_LE(quantile(f.delay, 0.9), 45);
  EXPECT_LE(quantile(f.off, 0.5), 2);
  EXPECT_LE(quantile(f.off, 0.9), 10);
  EXPECT_GE(f.cleanRings, 90000);
  EXPECT_LE(static_cast<double>(f.falseWarnings) / static_cast<double>(f.cleanRings), 1e-4);
  EXPECT_GE(f.movedAsFirstYear.share(), 0.9);
}

}  // namespace
}  // namespace rwm
