#include "crossdate/lag_search.h"

#include <cstdlib>

namespace rwm {
namespace {

long floorDiv(long a, long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// 0, -1, +1, -2, +2, ...: a later shift must be strictly better, so a tie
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
  return shifts.at(static_cast<size_t>(shift + static_cast<int>(shifts.size()) / 2));
}

bool LagSearch::datesBetterElsewhere() const {
  if (!hasBest || bestShift == 0) return false;
  const ShiftResult& zero = atShift(0);
  return zero.tried() && bestT - zero.tbp.t >= flagMargin;
}

std::vector<SegmentResult> segmentsWithin(int firstYear, int lastYear, int segmentLength) {
  std::vector<SegmentResult> segments;
  const long step = segmentLength / 2;
  if (step < 1) return segments;
  for (long start = -floorDiv(-static_cast<long>(firstYear), step) * step;
       start + segmentLength - 1 <= lastYear; start += step) {
    SegmentResult segment;
    segment.firstYear = static_cast<int>(start);
    segment.lastYear = static_cast<int>(start + segmentLength - 1);
    segments.push_back(segment);
  }
  return segments;
}

LagSearch searchLags(const SeriesIndices& series, const Master& master, const LagOptions& options) {
  const std::vector<double>& x = series.logBp.values;
  const std::vector<double>& m = master.logBp.values;
  const long length = static_cast<long>(x.size());
  const long masterLength = static_cast<long>(m.size());
  const long offset = static_cast<long>(series.logBp.firstYear) - master.logBp.firstYear;
  const int minimumPairs = options.segmentLength / 2;

  LagSearch search;
  search.shifts.resize(static_cast<size_t>(2 * options.lags + 1));
  search.segments = segmentsWithin(series.logBp.firstYear, series.logBp.lastYear(), options.segmentLength);
  // The sums of the first i pairs at the shift in hand: any run of years is
  // then the difference of two of them.
  std::vector<PairSums> prefix(static_cast<size_t>(length + 1));
  for (int shift : shiftOrder(options.lags)) {
    PairSums run;
    int overlap = 0;
    for (long i = 0; i < length; ++i) {
      const long j = i + offset + shift;
      if (j >= 0 && j < masterLength) {
        overlap += series.usable[i] && master.covered[j];
        if (hasValue(x[i]) && hasValue(m[j])) run.add(x[i], m[j]);
      }
      prefix[i + 1] = run;
    }
    ShiftResult& result = search.shifts[static_cast<size_t>(shift + options.lags)];
    result.shift = shift;
    result.overlap = overlap;
    result.tbp = correlation(run);
    if (result.tried() && (!search.hasBest || result.tbp.t > search.bestT)) {
      search.hasBest = true;
      search.bestShift = shift;
      search.bestT = result.tbp.t;
    }
    for (SegmentResult& segment : search.segments) {
      const long begin = segment.firstYear - series.logBp.firstYear;
      Correlation c = correlation(prefix[begin + options.segmentLength] - prefix[begin]);
      const bool enough = c.defined && c.n >= minimumPairs;
      if (shift == 0) {
        segment.atZero = c;
        segment.atZero.defined = enough;
      }
      if (enough && (!segment.hasBest || c.r > segment.bestR)) {
        segment.hasBest = true;
        segment.bestShift = shift;
        segment.bestR = c.r;
      }
    }
  }
  return search;
}

}  // namespace rwm
