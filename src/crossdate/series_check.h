#pragma once
// One series against its master: every statistic the check reports, and
// its verdict.
#include <string>
#include <vector>

#include "crossdate/correlation.h"
#include "crossdate/glk.h"
#include "crossdate/lag_search.h"
#include "crossdate/master.h"
#include "crossdate/ring_series.h"
#include "crossdate/verdict.h"

namespace rwm {

// Another series that is the same as this one (see same_series.h), left out
// of its master.
struct SameAs {
  std::string id;
  std::string file;  // empty: the file checked; else the master file
  bool identical = false;
  int years = 0;
  double r = 0;
};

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
  Verdict verdict;   // TooShort unless tested
  std::vector<SameAs> sameAs;

  bool datesBetterElsewhere() const { return verdict.kind == VerdictKind::DatesBetter; }
  int markedSegments(SegmentMark mark) const;
};

SeriesCheck checkSeries(const RingSeries& series, const SeriesIndices& indices, const Master& master,
                        const LagOptions& options);

// Glk of the Hollstein indices with the series shifted by `shift` years (its
// value of year y against the master's of y + shift).
Glk glkAtShift(const YearValues& own, const YearValues& master, int shift);

}  // namespace rwm
