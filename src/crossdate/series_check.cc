#include "crossdate/series_check.h"

namespace rwm {
namespace {

// The master's values over the series' years, so that both line up index by index.
std::vector<double> overSeriesYears(const YearValues& master, const YearValues& series) {
  std::vector<double> aligned(series.values.size());
  for (size_t i = 0; i < aligned.size(); ++i) aligned[i] = master.at(series.firstYear + static_cast<long>(i));
  return aligned;
}

}  // namespace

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
  const std::vector<double> masterHo = overSeriesYears(master.hollstein, indices.hollstein);
  check.tho = correlate(indices.hollstein.values, masterHo);
  check.glk = gleichlaeufigkeit(indices.hollstein.values, masterHo);
  return check;
}

}  // namespace rwm
