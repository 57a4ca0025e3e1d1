#include "crossdate/ring_break.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "crossdate/ties.h"

namespace rwm {
namespace {

// t squared with the sign of r: it orders correlations as t does, without a
// square root. Lowest where the pairs give no r.
double signedTSquared(const PairSums& s) {
  if (s.n < 3) return -HUGE_VAL;
  const double cov = s.n * s.xy - s.x * s.y;
  const double varX = s.n * s.xx - s.x * s.x;
  const double varY = s.n * s.yy - s.y * s.y;
  if (varX <= correlationDust * s.n * s.xx || varY <= correlationDust * s.n * s.yy) return -HUGE_VAL;
  const double unexplained = varX * varY - cov * cov;
  if (unexplained <= 0) return cov > 0 ? HUGE_VAL : -HUGE_VAL;
  const double t2 = cov * cov * (s.n - 2) / unexplained;
  return cov < 0 ? -t2 : t2;
}

// The sums of the pairs before a position at the shifts -1, 0 and +1.
using NearSums = std::array<PairSums, 2 * NearShifts::reach + 1>;

size_t at(int shift) { return static_cast<size_t>(shift + NearShifts::reach); }

// One pair of shifts, before and from a year, and the year (as a position)
// at which the series mended there correlates best with the master so far.
struct Candidate {
  int shiftBefore = 0;
  int shiftAfter = 0;
  long position = -1;
  double score = -HUGE_VAL;
  NearSums sumsBefore{};  // the sums before `position`

  // The series mended at `p`, whose earlier positions are summed in
  // `running`; both parts need `minimumPairs`.
  void consider(long p, const NearSums& running, const NearSums& all, int minimumPairs) {
    const PairSums& early = running[at(shiftBefore)];
    const PairSums late = all[at(shiftAfter)] - running[at(shiftAfter)];
    if (early.n < minimumPairs || late.n < minimumPairs) return;
    const double mended = signedTSquared(early + late);
    // the earlier year on a tie, whatever the order tried
    if (position < 0 || clearlyAbove(mended, score) || (!clearlyAbove(score, mended) && p < position)) {
      position = p;
      score = mended;
      sumsBefore = running;
    }
  }
};

// The mended fit changes little from one year to the next away from a
// break, so every `stride`th year is tried first, then every year around the
// best of them.
constexpr long stride = 5;

}  // namespace

BreakKind breakKind(int shiftBefore, int shiftAfter) {
  return shiftAfter > shiftBefore ? BreakKind::RingMissed : BreakKind::RingCountedTwice;
}

RingBreak findBreak(const NearShifts& near, int minimumPairs) {
  const long length = near.size();
  // the sums before every stride-th position, in one pass; then every
  // stride-th position is tried
  std::vector<NearSums> kept;
  kept.reserve(static_cast<size_t>(length / stride) + 1);
  NearSums running{};
  for (long p = 0; p < length; ++p) {
    if (p % stride == 0) kept.push_back(running);
    near.addPosition(p, running.data());
  }
  const NearSums all = running;
  std::array<Candidate, 4> candidates{{{0, 1}, {-1, 0}, {0, -1}, {1, 0}}};
  for (size_t k = 0; k < kept.size(); ++k)
    for (Candidate& c : candidates) c.consider(static_cast<long>(k) * stride, kept[k], all, minimumPairs);
  RingBreak best;
  double bestScore = -HUGE_VAL;
  for (Candidate c : candidates) {
    if (c.position < 0) continue;
    const long from = std::max(0L, c.position - stride);
    running = kept[static_cast<size_t>(from / stride)];
    for (long p = from; p < std::min(length, c.position + stride); ++p) {
      c.consider(p, running, all, minimumPairs);
      near.addPosition(p, running.data());
    }
    if (best.found && !clearlyAbove(c.score, bestScore)) continue;
    bestScore = c.score;
    best.found = true;
    best.year = near.firstYear() + static_cast<int>(c.position);
    SeriesPart& before = best.before;
    SeriesPart& after = best.after;
    before = SeriesPart{near.firstYear(), best.year - 1, c.shiftBefore, {}, {}, {}, {}};
    after = SeriesPart{best.year, near.firstYear() + static_cast<int>(length) - 1, c.shiftAfter, {}, {}, {}, {}};
    const NearSums& early = c.sumsBefore;
    const PairSums beforeSums = early[at(before.shift)];
    const PairSums afterSums = all[at(after.shift)] - early[at(after.shift)];
    best.mended = correlation(beforeSums + afterSums);
    before.fit = correlation(beforeSums);
    before.atOther = correlation(early[at(after.shift)]);
    after.fit = correlation(afterSums);
    after.atOther = correlation(all[at(before.shift)] - early[at(before.shift)]);
  }
  return best;
}

}  // namespace rwm
