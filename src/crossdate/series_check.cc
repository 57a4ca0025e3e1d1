#include "crossdate/series_check.h"

#include <algorithm>

namespace rwm {

int SeriesCheck::markedSegments(SegmentMark mark) const {
  int marked = 0;
  if (tested)
    for (const SegmentResult& segment : lags.segments) marked += segment.mark == mark;
  return marked;
}

Glk glkAtShift(const YearValues& own, const YearValues& master, int shift) {
  // the years of the series whose shifted year the master holds
  const long first = std::max<long>(own.firstYear, static_cast<long>(master.firstYear) - shift);
  const long last = std::min<long>(own.lastYear(), static_cast<long>(master.lastYear()) - shift);
  if (first > last) return Glk();
  return gleichlaeufigkeit(own.values.data() + (first - own.firstYear),
                           master.values.data() + (first + shift - master.firstYear), last - first + 1);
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
  if (check.verdict.kind == VerdictKind::NoConvincingMatch) takeGlk(false);
  return check;
}

}  // namespace rwm
