#pragma once
// One series against its master: every statistic the check reports.
#include <string>

#include "crossdate/correlation.h"
#include "crossdate/glk.h"
#include "crossdate/lag_search.h"
#include "crossdate/master.h"
#include "crossdate/ring_series.h"

namespace rwm {

struct SeriesCheck {
  std::string id;
  int firstYear = 0;
  int lastYear = 0;  // firstYear - 1 for a series without values
  int overlap = 0;   // years with a usable width that the master covers
  bool tested = false;  // overlap of at least minimumOverlap years
  Correlation tbp;   // shift 0
  Correlation tho;
  Glk glk;           // the directions of the two sides' Hollstein indices
  LagSearch lags;

  bool datesBetterElsewhere() const { return tested && lags.datesBetterElsewhere(); }
  int flaggedSegments() const;
};

SeriesCheck checkSeries(const RingSeries& series, const SeriesIndices& indices, const Master& master,
                        const LagOptions& options);

}  // namespace rwm
