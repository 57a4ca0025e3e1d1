#include "crossdate/ring_watch.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "crossdate/indices.h"
#include "crossdate/significance.h"
#include "crossdate/ties.h"

namespace rwm {
namespace {

// Widths as held: a ring without a number (noValue) is the same as another.
bool sameHeldWidth(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

Master watchedMaster(const MasterFile& file) {
  switch (file.kind) {
    case MasterFile::Kind::Chronology:
      return chronologyMaster(file.chronology);
    case MasterFile::Kind::RingWidths: {
      std::vector<SeriesIndices> indices;
      indices.reserve(file.series.size());
      for (const RingSeries& s : file.series) indices.push_back(seriesIndices(s));
      Master master;
      MasterSums(indices).leaveOut({}, &master);
      return master;
    }
    case MasterFile::Kind::None:
      break;
  }
  return Master();
}

RingWatch::RingWatch(const Master& master, bool fromTheBark, const WatchRule& rule)
    : master_(master), fromTheBark_(fromTheBark), rule_(rule) {}

void RingWatch::indexRing(long position) {
  const size_t p = static_cast<size_t>(position);
  // the Hollstein index of the year the ring closes: going forward its own,
  // from the bark inwards that of the ring before it, the year after
  const long later = fromTheBark_ ? position - 1 : position;
  if (later >= 0 && yearBefore(later) >= 0)
    hollstein_[static_cast<size_t>(later)] =
        hollsteinIndex(widths_[static_cast<size_t>(yearBefore(later))], widths_[static_cast<size_t>(later)]);
  // the log index of the ring two before, in the middle of its five
  if (p < 4) return;
  std::array<double, 5> calendar{};  // summed in calendar order, as the check sums them
  for (size_t k = 0; k < 5; ++k) {
    const double width = widths_[p - 4 + k];
    if (!usableWidth(width)) return;
    calendar[fromTheBark_ ? 4 - k : k] = width;
  }
  logIndex_[p - 2] = baillieLogIndex(calendar.data());
}

void RingWatch::clear(int firstYear) {
  firstYear_ = firstYear;
  widths_.clear();
  logIndex_.clear();
  hollstein_.clear();
  shift_ = 0;
  fresh_ = 0;
  told_.clear();
}

void RingWatch::takeSeries(int firstYear, const std::vector<double>& widths) {
  size_t common = 0;
  if (firstYear == firstYear_)
    while (common < widths.size() && common < widths_.size() && sameHeldWidth(widths[common], widths_[common]))
      ++common;
  if (common == widths.size() && common == widths_.size()) return;
  if (common == widths.size() && common > 0) {
    // Cut back: the rings taken back go, with the indices they completed, and
    // so does a break told of them.
    const long kept = static_cast<long>(common);
    widths_.resize(common);
    logIndex_.resize(common);
    hollstein_.resize(common);
    for (long p = std::max(0L, kept - 2); p < kept; ++p) logIndex_[static_cast<size_t>(p)] = noValue;
    if (fromTheBark_) hollstein_[common - 1] = noValue;
    while (!told_.empty() && told_.back().position >= kept) {
      shift_ = told_.back().shiftBefore;
      fresh_ = told_.back().freshBefore;
      told_.pop_back();
    }
    fresh_ = std::min(fresh_, std::max(0L, kept - 2));
    return;
  }
  clear(firstYear);
  widths_ = widths;
  logIndex_.assign(widths.size(), noValue);
  hollstein_.assign(widths.size(), noValue);
  for (long p = 0; p < rings(); ++p) indexRing(p);
}

std::optional<WatchedBreak> RingWatch::addRing(int year, double width) {
  if (widths_.empty() || year != yearOf(rings())) clear(year);
  widths_.push_back(width);
  logIndex_.push_back(noValue);
  hollstein_.push_back(noValue);
  indexRing(rings() - 1);
  return test();
}

PairSums RingWatch::sums(const std::vector<double>& own, const YearValues& master, int shift, long from,
                         long to) const {
  PairSums s;
  for (long p = from; p < to; ++p) {
    const double a = own[static_cast<size_t>(p)];
    const double b = master.at(static_cast<long>(yearOf(p)) + shift);
    if (hasValue(a) && hasValue(b)) s.add(a, b);
  }
  return s;
}

Glk RingWatch::glkOver(int shift, long from, long to) const {
  std::vector<double> own, master;
  own.reserve(static_cast<size_t>(to - from));
  master.reserve(static_cast<size_t>(to - from));
  for (long p = from; p < to; ++p) {
    own.push_back(hollstein_[static_cast<size_t>(p)]);
    master.push_back(master_.hollstein.at(static_cast<long>(yearOf(p)) + shift));
  }
  return gleichlaeufigkeit(own, master);
}

std::optional<WatchedBreak> RingWatch::test() {
  // the positions whose log index is final
  const long indexed = std::max(0L, static_cast<long>(rings()) - 2);
  if (indexed - fresh_ < rule_.window) return std::nullopt;
  const long from = indexed - rule_.window;
  WatchedBreak seen;
  seen.asBefore = pearsonR(sums(logIndex_, master_.logBp, shift_, from, indexed));
  if (!seen.asBefore.defined || seen.asBefore.n < rule_.minimumPairs) return std::nullopt;
  int shift = shift_;
  for (int other : {shift_ - 1, shift_ + 1}) {
    const Correlation c = pearsonR(sums(logIndex_, master_.logBp, other, from, indexed));
    if (!c.defined || c.n < rule_.minimumPairs || c.r < criticalR99(c.n) || c.r - seen.asBefore.r < rule_.margin)
      continue;
    if (shift != shift_ && c.r <= seen.recent.r) continue;
    // the year-to-year changes must agree too: a stretch of one or two odd
    // rings (a ring split in two) can lift r at the wrong shift
    const Glk glk = glkOver(other, from, indexed);
    const Glk glkBefore = glkOver(shift_, from, indexed);
    if (!glk.defined || !glkBefore.defined || glk.percent - glkBefore.percent < rule_.glkMargin) continue;
    shift = other;
    seen.recent = c;
    seen.recentGlk = glk;
    seen.asBeforeGlk = glkBefore;
  }
  if (shift == shift_) return std::nullopt;

  const long at = breakPosition(shift, indexed);
  // From about the first ring on, the rings fit at the new shift: no ring
  // was missed or counted twice, the first year was typed a year off.
  seen.sinceTheFirstRing = fresh_ == 0 && at < rule_.firstRings;
  // In calendar order the rings measured first are the earlier part going
  // forward, the later part from the bark inwards.
  seen.kind = fromTheBark_ ? breakKind(shift, shift_) : breakKind(shift_, shift);
  seen.year = fromTheBark_ ? yearOf(at - 1) : yearOf(at);
  seen.shift = shift - shift_;
  told_.push_back({seen, at, shift_, fresh_});
  shift_ = shift;
  fresh_ = indexed;
  return seen;
}

long RingWatch::breakPosition(int shift, long indexed) const {
  // The series mended at each position (the rings before it at the shift
  // fitted so far, from it on at `shift`) is set against the master by its
  // Hollstein indices, which change with a single year where a log index
  // holds five; the interval across the break belongs to neither part. The
  // position where the mended series correlates best is the break.
  const long start = fresh_;
  const size_t length = static_cast<size_t>(indexed - start);
  std::vector<PairSums> before(length + 1), after(length + 1);
  for (size_t k = 0; k < length; ++k) {
    const long p = start + static_cast<long>(k);
    before[k + 1] = before[k] + sums(hollstein_, master_.hollstein, shift_, p, p + 1);
    after[k + 1] = after[k] + sums(hollstein_, master_.hollstein, shift, p, p + 1);
  }
  long best = indexed - rule_.window;
  double bestT = -HUGE_VAL;
  for (size_t k = 1; k < length; ++k) {
    // the interval between the rings at k - 1 and k, held by the later year
    const size_t across = fromTheBark_ ? k - 1 : k;
    const PairSums& early = before[across];
    const PairSums late = after[length] - after[across + 1];
    if (early.n < rule_.minimumPart || late.n < rule_.minimumPart) continue;
    const Correlation mended = correlation(early + late);
    if (!mended.defined || !clearlyAbove(mended.t, bestT)) continue;
    best = start + static_cast<long>(k);
    bestT = mended.t;
  }
  return best;
}

}  // namespace rwm
