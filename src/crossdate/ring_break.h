#pragma once
// A break in a series' dating: it fits its master at one shift before some
// year and at a shift one year different from that year on, as one ring
// missed or one counted twice leaves it. Found from the series' log indices
// and its master's alone (see NearShifts). The watch while measuring places
// its breaks its own way (ring_watch.h) but names them with breakKind.
#include "crossdate/correlation.h"
#include "crossdate/glk.h"
#include "crossdate/near_shifts.h"

namespace rwm {

enum class BreakKind { RingMissed, RingCountedTwice };

// The later part fits one year later than the earlier part: a ring was
// missed, and every later ring is dated a year early. One year earlier: a
// ring was counted twice. This holds whichever end the series was dated
// from: dated from the bark, the earlier part is the one misdated.
BreakKind breakKind(int shiftBefore, int shiftAfter);

// A part of the series, its years as dated now, against the master at its
// own shift and at the other part's.
struct SeriesPart {
  int firstYear = 0;
  int lastYear = 0;
  int shift = 0;
  Correlation fit;      // r and tBP at `shift`
  Correlation atOther;  // at the other part's shift
  // Glk at the two shifts, where the Hollstein indices are at hand (see
  // checkSeries): the year-to-year changes tell one year off more sharply
  // than the log indices, whose five-year means are alike a year apart.
  Glk glk;
  Glk glkAtOther;
};

struct RingBreak {
  bool found = false;  // some year leaves both parts long enough
  int year = 0;        // the later part's first year, as the series is dated now
  SeriesPart before;
  SeriesPart after;
  Correlation mended;  // the two parts at their shifts together
  BreakKind kind() const { return breakKind(before.shift, after.shift); }
};

// Each part needs this many pairs of log indices at its shift: fewer tell
// too little (chosen by the seeded trial of the tests with the rules of a
// break's verdict).
inline constexpr int minimumPartPairs = 20;

// For each pair of neighbouring shifts of which one is 0 (0 then +1, -1
// then 0: a ring missed; 0 then -1, +1 then 0: counted twice), the year from
// which the series mended there correlates best with the master; of those,
// the best. Not found when the series is too short for two parts.
RingBreak findBreak(const NearShifts& near, int minimumPairs = minimumPartPairs);

}  // namespace rwm
