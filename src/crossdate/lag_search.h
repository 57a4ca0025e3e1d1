#pragma once
// The Baillie-Pilcher t of a series against its master at every shift of the
// series from -lags to +lags years, and Pearson's r of the log indices in
// segments of the series at every shift. Shifting a series by +k years moves
// each of its values k years later: the value dated y meets the master's
// year y + k. "Dates better at +k years" therefore means its years should
// all be k higher.
#include <vector>

#include "crossdate/correlation.h"
#include "crossdate/master.h"

namespace rwm {

// Fewer years shared with the master than this and a series is not tested.
inline constexpr int minimumOverlap = 30;
// A shift must beat shift 0 by this much of tBP before the series is flagged.
inline constexpr double flagMargin = 1.0;

struct LagOptions {
  int lags = 10;
  int segmentLength = 50;  // even; segments overlap by half of it
};

struct ShiftResult {
  int shift = 0;
  int overlap = 0;   // years with a usable width whose shifted year the master covers
  Correlation tbp;
  bool tried() const { return overlap >= minimumOverlap && tbp.defined; }
};

// A segment is its L calendar years, starting at a multiple of L/2; it has an
// r at a shift when at least L/2 years there hold a log index of both sides.
struct SegmentResult {
  int firstYear = 0;
  int lastYear = 0;
  Correlation atZero;  // defined only with enough pairs
  bool hasBest = false;
  int bestShift = 0;
  double bestR = 0;
  bool flagged() const { return hasBest && bestShift != 0; }
};

struct LagSearch {
  std::vector<ShiftResult> shifts;  // -lags to +lags in order
  bool hasBest = false;  // among the shifts tried; on a tie the nearer to 0
  int bestShift = 0;
  double bestT = 0;
  std::vector<SegmentResult> segments;

  const ShiftResult& atShift(int shift) const;
  // Best shift not 0, and its tBP at least flagMargin above shift 0's.
  bool datesBetterElsewhere() const;
};

LagSearch searchLags(const SeriesIndices& series, const Master& master, const LagOptions& options);

// The calendar years of the segments inside firstYear..lastYear.
std::vector<SegmentResult> segmentsWithin(int firstYear, int lastYear, int segmentLength);

}  // namespace rwm
