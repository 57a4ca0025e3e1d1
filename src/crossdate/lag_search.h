#pragma once
// The Baillie-Pilcher t of a series against its master at every shift of the
// series from -lags to +lags years, and Pearson's r of the log indices in
// segments of the series at every shift. Shifting a series by +k years moves
// each of its values k years later: the value dated y meets the master's
// year y + k. "Dates better at +k years" therefore means its years should
// all be k higher.
#include <vector>

#include "crossdate/correlation.h"
#include "crossdate/glk.h"
#include "crossdate/master.h"

namespace rwm {

// Fewer years shared with the master than this and a series is not tested.
inline constexpr int minimumOverlap = 30;
// A shift must beat shift 0 by this much of tBP before the series dates
// better there.
inline constexpr double flagMargin = 1.0;
// The tBP a shift must reach to be a match (with Glk significant there).
inline constexpr double defaultMinimumT = 3.5;
// A segment's best shift must beat shift 0 by this much of r before the
// segment is marked. Chosen by the seeded trial of the crossdating tests:
// from 0 to 0.2 the injected errors found fall by about 1 %, the marks on
// the files as they are by two thirds (see doc/crossdating.md).
inline constexpr double segmentMarkMargin = 0.20;

struct LagOptions {
  int lags = 10;
  int segmentLength = 50;  // even; segments overlap by half of it
  double minimumT = defaultMinimumT;
  double markMargin = segmentMarkMargin;
};

struct ShiftResult {
  int shift = 0;
  int overlap = 0;   // years with a usable width whose shifted year the master covers
  Correlation tbp;
  Glk glk;           // taken only where tbp reaches the threshold of a match
  bool tried() const { return overlap >= minimumOverlap && tbp.defined; }
  // tBP of at least `minimumT` and Glk significant at p < 0.05.
  bool match(double minimumT) const { return tried() && tbp.t >= minimumT && glk.stars >= 1; }
};

enum class SegmentMark {
  None,
  BetterElsewhere,     // "!": the best shift's r is significant and beats shift 0 by the margin
  NoSignificantShift,  // "?": r is significant at no shift
};

// A segment is L calendar years starting at a multiple of L/2, or the
// closing segment that ends at the series' last year where those leave its
// last years out (the whole series when it is shorter than L). It has an r
// at a shift when at least half its years there hold a log index of both
// sides: L/2 years.
struct SegmentResult {
  int firstYear = 0;
  int lastYear = 0;
  Correlation atZero;  // defined only with enough pairs
  bool hasBest = false;
  int bestShift = 0;
  double bestR = 0;
  int bestPairs = 0;
  bool significant = false;  // r significant (one-tailed p < 0.01) at some shift
  SegmentMark mark = SegmentMark::None;
  bool flagged() const { return mark == SegmentMark::BetterElsewhere; }
};

struct LagSearch {
  std::vector<ShiftResult> shifts;  // -lags to +lags in order
  bool hasBest = false;  // among the shifts tried; on a tie the nearer to 0
  int bestShift = 0;
  double bestT = 0;
  std::vector<SegmentResult> segments;

  const ShiftResult& atShift(int shift) const;
};

LagSearch searchLags(const SeriesIndices& series, const Master& master, const LagOptions& options);

// The calendar years of the segments of a series of firstYear..lastYear:
// those starting at multiples of L/2 that lie within it, then the closing
// segment where they leave its last years out. None for a series of fewer
// than minimumOverlap years.
std::vector<SegmentResult> segmentsWithin(int firstYear, int lastYear, int segmentLength);

// The mark of a segment whose r at every shift is known.
SegmentMark segmentMark(const SegmentResult& segment, double criticalRAtBest, double margin);

}  // namespace rwm
