/*
 * Turns the lag search of a whole series, and a ring break found in it, into the verdict the check
 * reports. verdictOf takes shift 0 and scans the other shifts outward for one that is a match,
 * reaches the suggestion bar and stands flagMargin above shift 0. breakConvinces then weighs the
 * series mended at a break against shift 0 and the best whole shift, with partFits or a Glk test
 * on each part. Both use suggestionBarFor, which counts every tried shift but 0 as one try.
 */
#include "crossdate/verdict.h"

#include "crossdate/significance.h"
#include "crossdate/ties.h"

namespace rwm {

bool partFits(const SeriesPart& part) {
  return part.fit.defined && part.fit.r >= criticalR95(part.fit.n) &&
         (!part.atOther.defined || part.fit.r - part.atOther.r >= partMargin);
}

// Every shift but 0 counts as a try: 21 shifts give 20 tries.
double suggestionBarFor(const LagSearch& search, double minimumT) {
  return suggestionBar(minimumT, static_cast<int>(search.shifts.size()) - 1);
}

bool segmentsAgreeOn(const std::vector<SegmentResult>& segments, int shift) {
  bool any = false;
  for (const SegmentResult& s : segments) {
    // Segments that are not significant or have no best shift are passed over. One significant
    // segment best elsewhere returns false at once, and with none at all the result is false too.
    if (!s.significant || !s.hasBest) continue;
    if (s.bestShift != shift) return false;
    any = true;
  }
  return any;
}

Verdict verdictOf(const LagSearch& search, double minimumT) {
  const ShiftResult& zero = search.atShift(0);
  const double bar = suggestionBarFor(search, minimumT);
  Verdict verdict;
  const ShiftResult* better = nullptr;
  if (zero.tried()) {
    // With shifts laid out evenly around 0, half the count is the widest lag: 21 shifts give k
    // from 1 to 10.
    const int lags = static_cast<int>(search.shifts.size()) / 2;
    // -1, +1, -2, +2, ...: a later shift must be clearly better
    for (int k = 1; k <= lags; ++k)
      for (int shift : {-k, k}) {
        const ShiftResult& s = search.atShift(shift);
        // Nearer shifts come first, and a later one replaces the candidate only when clearlyAbove
        // it, so a tie keeps the shift nearer 0.
        if (s.match(minimumT) && s.tbp.t >= bar && s.tbp.t - zero.tbp.t >= flagMargin &&
            (!better || clearlyAbove(s.tbp.t, better->tbp.t)))
          better = &s;
      }
  }
  if (better) {
    verdict.kind = VerdictKind::DatesBetter;
    verdict.shift = better->shift;
    verdict.throughout = segmentsAgreeOn(search.segments, better->shift);
  } else {
    // Without a better shift, shift 0 alone decides.
    verdict.kind = zero.match(minimumT) ? VerdictKind::AtItsYears : VerdictKind::NoConvincingMatch;
  }
  return verdict;
}

bool breakConvinces(const RingBreak& b, const Glk& glk, const LagSearch& search, const Verdict& whole,
                    double minimumT) {
  // A break on a series too short for a verdict is never suggested.
  if (!b.found || !b.mended.defined || whole.kind == VerdictKind::TooShort) return false;
  const double t = b.mended.t;
  if (t < minimumT || glk.stars < 1 || t < suggestionBarFor(search, minimumT)) return false;
  const ShiftResult& zero = search.atShift(0);
  // When shift 0 was not tried, only the threshold and the bar hold the mended tBP down.
  if (zero.tried() && t - zero.tbp.t < breakMargin) return false;
  // above every whole dating, each part fitting at its shift
  if (partFits(b.before) && partFits(b.after) && (!search.hasBest || t - search.bestT >= breakMargin)) return true;
  // Nearer a whole shift, the year-to-year changes decide: the log indices,
  // means of five years, are much alike a year apart; Glk is not.
  auto changesFit = [](const SeriesPart& part) {
    return part.fit.defined && part.fit.r >= criticalR95(part.fit.n) && part.glk.defined && part.glkAtOther.defined &&
           part.glk.percent - part.glkAtOther.percent >= partGlkMargin;
  };
  // Here the mended series need only be clearly above the best whole shift, not breakMargin above
  // it, so each part's Glk must carry the rest.
  return (!search.hasBest || clearlyAbove(t, search.bestT)) && changesFit(b.before) && changesFit(b.after);
}

}  // namespace rwm
