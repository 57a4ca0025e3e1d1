#pragma once
// A watch on a core while it is measured: after each ring, the latest rings
// against the master at the shift the series has fitted so far and a year
// either side, so that a ring missed or counted twice is told while the core
// is still on the stage, with its year. Fed in the order measured, forward
// or from the bark inwards; each ring's indices are kept, and a ring costs
// the sums of its window alone.
#include <optional>
#include <vector>

#include "crossdate/correlation.h"
#include "crossdate/file_check.h"
#include "crossdate/glk.h"
#include "crossdate/master.h"
#include "crossdate/ring_break.h"

namespace rwm {

// When the watch speaks, and where it places a break: chosen by the seeded
// trial of the tests (see doc/crossdating.md, "The watch while measuring").
struct WatchRule {
  // The latest rings tested: their log indices, which end two rings back
  // (an index needs the two rings after it).
  int window = 22;
  // Pairs with the master each shift needs in the window.
  int minimumPairs = 16;
  // At a year's shift either way, the window's r must be significant
  // (one-tailed p < 0.01 for its pairs) and this much above r at the shift
  // fitted so far ...
  double margin = 0.3;
  // ... and its Glk this many points above.
  double glkMargin = 10;
  // The break is placed among the rings since the series was taken or a
  // break was last told, each part with at least this many pairs of
  // Hollstein indices.
  int minimumPart = 5;
  // A break placed among the first rings of a series is none: the first
  // year was typed a year off.
  int firstRings = 12;
};

// What the watch saw: the rings measured since about a year fit the master
// a year off the rings before them.
struct WatchedBreak {
  BreakKind kind = BreakKind::RingMissed;
  // The first year of the later part as the series is dated now, as the
  // check's break verdict names it.
  int year = 0;
  // The rings measured since fit the master one year later (+1) or earlier
  // (-1) than those before them.
  int shift = 0;
  // ... since about the first ring measured: the first year typed is a year
  // off, and no ring was missed or counted twice.
  bool sinceTheFirstRing = false;
  // The window at its new shift and at the shift fitted before.
  Correlation recent, asBefore;
  Glk recentGlk, asBeforeGlk;
};

// The master a watch sets the rings against: a chronology's indices, or the
// mean indices of the series of a ring-width file; empty for none.
Master watchedMaster(const MasterFile& file);

class RingWatch {
 public:
  // `master` must outlive the watch. `fromTheBark`: the years fall ring by
  // ring.
  RingWatch(const Master& master, bool fromTheBark, const WatchRule& rule = WatchRule());

  // The series as it now stands, its rings in the order measured, the first
  // of `firstYear`. Unchanged, nothing changes; cut back (rings taken back
  // to be measured again), the watch is cut back with it, and a break told
  // of rings no longer there is forgotten; otherwise the watch takes the
  // series afresh, at its own years, and may tell again a break it still
  // sees.
  void takeSeries(int firstYear, const std::vector<double>& widths);

  // One more ring: a break when the window shows one. A break is told once:
  // the watch then takes the rings since as fitting at their new shift, and
  // tests only rings measured after this one. A ring of any other year than
  // the next begins the series anew.
  std::optional<WatchedBreak> addRing(int year, double width);

  int rings() const { return static_cast<int>(widths_.size()); }
  // The last break told whose rings are all still in the series.
  const WatchedBreak* standing() const { return told_.empty() ? nullptr : &told_.back().seen; }

 private:
  struct Told {
    WatchedBreak seen;
    long position = 0;  // the first ring at the new shift, in the order measured
    int shiftBefore = 0;
    long freshBefore = 0;
  };

  int yearOf(long position) const {
    return fromTheBark_ ? firstYear_ - static_cast<int>(position) : firstYear_ + static_cast<int>(position);
  }
  // The position of the ring of the year before `position`'s.
  long yearBefore(long position) const { return fromTheBark_ ? position + 1 : position - 1; }
  // The indices that the ring at `position` completes.
  void indexRing(long position);
  void clear(int firstYear);
  // The pairs of `own` indices of positions [from, to) with the master's
  // of their years at `shift`.
  PairSums sums(const std::vector<double>& own, const YearValues& master, int shift, long from, long to) const;
  Glk glkOver(int shift, long from, long to) const;
  std::optional<WatchedBreak> test();
  // Where the rings at `shift` begin among those since fresh_, up to
  // `indexed`.
  long breakPosition(int shift, long indexed) const;

  const Master& master_;
  bool fromTheBark_;
  WatchRule rule_;
  int firstYear_ = 0;
  // By position, in the order measured: widths, and their log and
  // Hollstein indices (noValue where none).
  std::vector<double> widths_, logIndex_, hollstein_;
  int shift_ = 0;   // the shift the rings fit at so far
  long fresh_ = 0;  // the first position a window may hold
  std::vector<Told> told_;
};

}  // namespace rwm
