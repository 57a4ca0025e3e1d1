#include "crossdate/series_check.h"

#include <algorithm>

namespace rwm {

int SeriesCheck::flaggedSegments() const {
  int flagged = 0;
  if (tested)
    for (const SegmentResult& segment : lags.segments) flagged += segment.flagged();
  return flagged;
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
  return check;
}

}  // namespace rwm
