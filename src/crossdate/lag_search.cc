/*
 * Correlates a series' log indices with the master's at every shift from -lags to +lags, giving a
 * whole-series t per shift and the best shift of each segment. For each shift the cross products
 * are summed once per stretch between segment boundaries. Those stretch sums are reused for the
 * whole overlap and for each grid segment. PairWalk then corrects the plain sums for years either
 * side lacks. The segment marks are set only after every shift has been tried.
 */
#include "crossdate/lag_search.h"

#include <algorithm>

#include "crossdate/index_side.h"
#include "crossdate/shared_years.h"
#include "crossdate/significance.h"
#include "crossdate/ties.h"

namespace rwm {
namespace {

// Rounds towards minus infinity where / truncates: floorDiv(-7, 2) gives -3 - 1 = -4.
long floorDiv(long a, long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// 0, -1, +1, -2, +2, ...: a later shift must be clearly better, so a tie
// goes to the shift nearer 0.
std::vector<int> shiftOrder(int lags) {
  std::vector<int> order{0};
  for (int k = 1; k <= lags; ++k) {
    order.push_back(-k);
    order.push_back(k);
  }
  return order;
}

}  // namespace

const ShiftResult& LagSearch::atShift(int shift) const {
  // shifts holds 2 * lags + 1 entries, so shift -lags maps to index 0; a shift outside the range
  // throws std::out_of_range from at().
  return shifts.at(static_cast<size_t>(shift + static_cast<int>(shifts.size()) / 2));
}

// Segments start on the first multiple of L/2 at or after firstYear. Example with years 1203-1290
// and L = 50 (step 25): the loop starts at 1225 and gives 1225-1274. The closing segment is then
// max(1203, 1241)-1290, i.e. 1241-1290.
std::vector<SegmentResult> segmentsWithin(int firstYear, int lastYear, int segmentLength) {
  std::vector<SegmentResult> segments;
  const long step = segmentLength / 2;
  // No segments when L is below 2 or the series spans fewer than minimumOverlap years.
  if (step < 1 || static_cast<long>(lastYear) - firstYear + 1 < minimumOverlap) return segments;
  auto add = [&](long first, long last) {
    SegmentResult segment;
    segment.firstYear = static_cast<int>(first);
    segment.lastYear = static_cast<int>(last);
    segments.push_back(segment);
  };
  for (long start = -floorDiv(-static_cast<long>(firstYear), step) * step;
       start + segmentLength - 1 <= lastYear; start += step)
    add(start, start + segmentLength - 1);
  if (segments.empty() || segments.back().lastYear < lastYear)
    add(std::max<long>(firstYear, static_cast<long>(lastYear) - segmentLength + 1), lastYear);
  return segments;
}

SegmentMark segmentMark(const SegmentResult& s, double criticalRAtBest, double margin) {
  if (!s.hasBest) return SegmentMark::None;
  // The best shift only counts against year 0 when it reaches the critical r at its own pair count
  // and beats a defined r at 0 by at least margin.
  if (s.bestShift != 0 && s.bestR >= criticalRAtBest && s.atZero.defined && s.bestR - s.atZero.r >= margin)
    return SegmentMark::BetterElsewhere;
  return s.significant ? SegmentMark::None : SegmentMark::NoSignificantShift;
}

LagSearch searchLags(const SeriesIndices& series, const Master& master, const LagOptions& options) {
  const IndexSide x(series.logBp.values);
  const IndexSide& m = master.logBpSide;
  const SharedYears shared(series.usable, master.covered);
  const long length = x.size();
  const long masterLength = m.size();
  // Maps series position i to master position i + offset + shift.
  const long offset = static_cast<long>(series.logBp.firstYear) - master.logBp.firstYear;

  LagSearch search;
  search.shifts.resize(static_cast<size_t>(2 * options.lags + 1));
  search.segments = segmentsWithin(series.logBp.firstYear, series.logBp.lastYear(), options.segmentLength);
  const long step = options.segmentLength / 2;
  // The segments on the grid start every L/2 years: segment k runs from
  // boundary k to boundary k + 2, and the products are summed once per
  // stretch between two. A closing segment is summed on its own.
  size_t onGrid = search.segments.size();
  if (onGrid > 0) {
    const SegmentResult& last = search.segments.back();
    const bool fullLength = last.lastYear - last.firstYear + 1 == options.segmentLength;
    // The last segment is the closing one when it is off the grid or short. In the example, 1241
    // is not a multiple of 25, so onGrid is 1.
    if (floorDiv(last.firstYear, step) * step != last.firstYear || !fullLength) --onGrid;
  }
  std::vector<long> boundaries;
  if (onGrid > 0) {
    // In the example, the boundaries are positions 22, 47 and 72 from the series start, and
    // segment 0 spans 22 to 72.
    const long first = search.segments.front().firstYear - series.logBp.firstYear;
    for (size_t k = 0; k < onGrid + 2; ++k) boundaries.push_back(first + static_cast<long>(k) * step);
  }
  const CriticalR criticalR(options.segmentLength);
  // A segment has an r where half its years hold pairs: L/2, or half the
  // whole length of a series shorter than L.
  auto consider = [&](SegmentResult& segment, Correlation c, int shift) {
    // The division truncates, so a 50-year segment needs 25 pairs. At shift 0, atZero is stored
    // even when it falls short, with defined set to false.
    const bool enough = c.defined && c.n >= (segment.lastYear - segment.firstYear + 1) / 2;
    if (shift == 0) {
      segment.atZero = c;
      segment.atZero.defined = enough;
    }
    if (!enough) return;
    // shift 0 comes first, and most segments are significant there
    if (!segment.significant && c.r >= criticalR(c.n)) segment.significant = true;
    if (!segment.hasBest || clearlyAbove(c.r, segment.bestR)) {
      segment.hasBest = true;
      segment.bestShift = shift;
      segment.bestR = c.r;
      segment.bestPairs = c.n;
    }
  };
  std::vector<long> cuts(boundaries.size());
  std::vector<double> products(boundaries.size() + 1);  // stretch k ends at cut k; the last ends the series
  for (int shift : shiftOrder(options.lags)) {
    // the series positions whose shifted year lies within the master's
    const long toMaster = offset + shift;
    // begin and end bound the series positions whose master position exists. Example: toMaster 101
    // gives begin 0 and end masterLength - 101. Without overlap, end equals begin and every run is
    // empty.
    const long begin = std::clamp(-toMaster, 0L, length);
    const long end = std::clamp(masterLength - toMaster, begin, length);
    long at = begin;
    double all = 0;
    for (size_t k = 0; k <= boundaries.size(); ++k) {
      // Clamping the cuts keeps every stretch inside [begin, end], as crossProducts requires;
      // stretches outside the overlap sum to 0.
      const long cut = k < boundaries.size() ? std::clamp(boundaries[k], begin, end) : end;
      products[k] = crossProducts(x, m, toMaster, at, cut);
      all += products[k];
      if (k < boundaries.size()) cuts[k] = cut;
      at = cut;
    }

    ShiftResult& result = search.shifts[static_cast<size_t>(shift + options.lags)];
    result.shift = shift;
    result.overlap = shared.count(toMaster, begin, end);
    // all is the sum of every stretch, which equals crossProducts over [begin, end], so the
    // whole-series sums need no second pass.
    result.tbp = correlation(PairWalk(x, m, toMaster).sums(begin, end, all));
    if (result.tried() && (!search.hasBest || clearlyAbove(result.tbp.t, search.bestT))) {
      search.hasBest = true;
      search.bestShift = shift;
      search.bestT = result.tbp.t;
    }
    PairWalk segmentWalk(x, m, toMaster);
    for (size_t k = 0; k < onGrid; ++k) {
      // Stretch k ends at cut k, so stretches k + 1 and k + 2 cover cut k to cut k + 2. Grid
      // segments are visited with begins and ends that never go back, as segmentWalk requires.
      const double segmentProducts = products[k + 1] + products[k + 2];
      consider(search.segments[k], pearsonR(segmentWalk.sums(cuts[k], cuts[k + 2], segmentProducts)), shift);
    }
    if (onGrid < search.segments.size()) {
      SegmentResult& closing = search.segments.back();
      // The closing segment gets its own walk and its own products over its clamped run.
      const long from = std::clamp(static_cast<long>(closing.firstYear) - series.logBp.firstYear, begin, end);
      const long to = std::clamp(static_cast<long>(closing.lastYear) - series.logBp.firstYear + 1, from, end);
      consider(closing, pearsonR(PairWalk(x, m, toMaster).sums(from, to, crossProducts(x, m, toMaster, from, to))),
               shift);
    }
  }
  for (SegmentResult& segment : search.segments)
    segment.mark = segmentMark(segment, criticalR(segment.bestPairs), options.markMargin);
  return search;
}

}  // namespace rwm
