#include "crossdate/series_check.h"

#include <algorithm>

#include "crossdate/near_shifts.h"
#include "crossdate/significance.h"

namespace rwm {

int SeriesCheck::markedSegments(SegmentMark mark) const {
  int marked = 0;
  if (tested)
    for (const SegmentResult& segment : lags.segments) marked += segment.mark == mark;
  return marked;
}

namespace {

// Glk of the series' years from..to (within its own) at `shift`.
Glk glkOver(const YearValues& own, const YearValues& master, int shift, long from, long to) {
  // the years of the series whose shifted year the master holds
  const long first = std::max({from, static_cast<long>(own.firstYear), static_cast<long>(master.firstYear) - shift});
  const long last = std::min({to, static_cast<long>(own.lastYear()), static_cast<long>(master.lastYear()) - shift});
  if (first > last) return Glk();
  return gleichlaeufigkeit(own.values.data() + (first - own.firstYear),
                           master.values.data() + (first + shift - master.firstYear), last - first + 1);
}

// Both runs of intervals as one.
Glk together(const Glk& a, const Glk& b) {
  if (!a.defined || !b.defined) return a.defined ? a : b;
  Glk glk;
  glk.defined = true;
  glk.intervals = a.intervals + b.intervals;
  glk.percent = (a.percent * a.intervals + b.percent * b.intervals) / glk.intervals;
  glk.stars = glkStars(glk.percent, glk.intervals);
  return glk;
}

// Years of the series from..to with a usable width whose year `shift` later
// the master covers.
int overlapOver(const SeriesIndices& own, const Master& master, int shift, long from, long to) {
  int years = 0;
  for (long year = from; year <= to; ++year) {
    const long i = year - own.logBp.firstYear;
    const long j = year + shift - master.logBp.firstYear;
    if (i >= 0 && i < static_cast<long>(own.usable.size()) && j >= 0 &&
        j < static_cast<long>(master.covered.size()))
      years += own.usable[static_cast<size_t>(i)] && master.covered[static_cast<size_t>(j)];
  }
  return years;
}

// A series is searched for a break when its verdict is not "dates at its
// years", a segment is marked "!", or its tBP at -1 or +1 reaches
// breakSearchT: the part after a ring missed or counted twice lifts one of
// them, while a series that dates at its years stands well below, the log
// indices of neighbouring years going opposite ways.
bool wantsBreakSearch(const SeriesCheck& c) {
  if (c.lags.shifts.size() < 3) return false;  // no shift but 0 tried
  return c.verdict.kind != VerdictKind::AtItsYears || c.markedSegments(SegmentMark::BetterElsewhere) > 0 ||
         c.lags.atShift(-1).tbp.t >= breakSearchT || c.lags.atShift(1).tbp.t >= breakSearchT;
}

// The break of a series that needs a look, with the Glk and the years
// shared of its parts at their shifts. The interval into the break's year
// spans the break and belongs to neither part.
void searchBreak(const SeriesIndices& indices, const Master& master, SeriesCheck* check) {
  check->breakSearched = true;
  check->ringBreak = findBreak(NearShifts(indices, master));
  RingBreak& b = check->ringBreak;
  if (!b.found) return;
  const YearValues& own = indices.hollstein;
  for (SeriesPart* part : {&b.before, &b.after}) {
    const SeriesPart& other = part == &b.before ? b.after : b.before;
    const long from = part == &b.after ? part->firstYear + 1 : part->firstYear;
    part->glk = glkOver(own, master.hollstein, part->shift, from, part->lastYear);
    part->glkAtOther = glkOver(own, master.hollstein, other.shift, from, part->lastYear);
  }
  check->breakGlk = together(b.before.glk, b.after.glk);
  check->breakOverlap = overlapOver(indices, master, b.before.shift, b.before.firstYear, b.before.lastYear) +
                        overlapOver(indices, master, b.after.shift, b.after.firstYear, b.after.lastYear);
}

}  // namespace

Glk glkAtShift(const YearValues& own, const YearValues& master, int shift) {
  return glkOver(own, master, shift, own.firstYear, own.lastYear());
}

bool matchesSomewhere(const SeriesCheck& c, double minimumT) {
  if (!c.tested) return false;
  if (c.verdict.kind != VerdictKind::NoConvincingMatch) return true;
  for (const ShiftResult& s : c.lags.shifts)
    if (s.match(minimumT)) return true;
  // each part of its break fitting at its shift as a segment must to be marked
  auto fits = [](const SeriesPart& part) { return partFits(part) && part.fit.r >= criticalR99(part.fit.n); };
  const RingBreak& b = c.ringBreak;
  return b.found && fits(b.before) && fits(b.after);
}

Suggestion suggestionOf(const SeriesCheck& c, const Verdict& verdict) {
  Suggestion suggestion;
  if (verdict.kind == VerdictKind::DatesBetter) {
    const ShiftResult& s = c.lags.atShift(verdict.shift);
    suggestion = {true, s.tbp.t, s.glk, s.overlap};
  } else if (verdict.kind == VerdictKind::Break) {
    suggestion = {true, c.ringBreak.mended.t, c.breakGlk, c.breakOverlap};
  }
  return suggestion;
}

SeriesCheck checkSeries(const RingSeries& series, const SeriesIndices& indices, const Master& master,
                        const LagOptions& options) {
  SeriesCheck check;
  check.id = series.id;
  check.firstYear = series.widths.firstYear;
  check.lastYear = series.widths.lastYear();
  check.lags = searchLags(indices, master, options);
  check.overlap = check.lags.atShift(0).overlap;
  check.tested = check.overlap >= minimumOverlap;
  if (!check.tested) return check;
  check.tbp = check.lags.atShift(0).tbp;
  // the years both hold, as a run of each
  const YearValues& own = indices.hollstein;
  const YearValues& other = master.hollstein;
  const long first = std::max(own.firstYear, other.firstYear);
  const long last = std::min(own.lastYear(), other.lastYear());
  if (first <= last) {
    const double* a = own.values.data() + (first - own.firstYear);
    const double* b = other.values.data() + (first - other.firstYear);
    check.tho = correlate(a, b, last - first + 1);
    check.glk = gleichlaeufigkeit(a, b, last - first + 1);
  }
  // Glk decides a match only where tBP reaches the threshold, and another
  // shift than 0 counts only flagMargin above shift 0: Glk is taken there
  // only, and at every shift that reaches the threshold when none convinces,
  // to tell why.
  ShiftResult& zero = check.lags.shifts[check.lags.shifts.size() / 2];
  if (zero.tried() && zero.tbp.t >= options.minimumT) zero.glk = check.glk;
  auto takeGlk = [&](bool onlyAboveZero) {
    for (ShiftResult& s : check.lags.shifts)
      if (s.shift != 0 && !s.glk.defined && s.tried() && s.tbp.t >= options.minimumT &&
          (!onlyAboveZero || (zero.tried() && s.tbp.t - zero.tbp.t >= flagMargin)))
        s.glk = glkAtShift(own, other, s.shift);
  };
  takeGlk(true);
  check.verdict = verdictOf(check.lags, options.minimumT);
  if (wantsBreakSearch(check)) {
    searchBreak(indices, master, &check);
    const RingBreak& b = check.ringBreak;
    if (breakConvinces(b, check.breakGlk, check.lags, check.verdict, options.minimumT))
      check.verdict = {VerdictKind::Break, 0, false, b.year, b.before.shift, b.after.shift};
  }
  if (check.verdict.kind == VerdictKind::NoConvincingMatch) takeGlk(false);
  // A series that fits the master nowhere gets no shift, not even for a segment.
  if (!matchesSomewhere(check, options.minimumT))
    for (SegmentResult& segment : check.lags.segments)
      if (segment.mark == SegmentMark::BetterElsewhere) segment.mark = SegmentMark::None;
  return check;
}

}  // namespace rwm
