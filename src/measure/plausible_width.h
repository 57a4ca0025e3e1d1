#pragma once
// A reading whose width no ring of the series is likely to have: the display
// not set back to zero between two series or after a reset of the stage, or
// the stage moved on past many rings. Measuring asks about such a reading
// before it is stored. The limits were chosen on the real files of the test
// data, where they ask about no ring of any series measured either way.
#include "common/run_state.h"
#include "measure/series_buffer.h"

namespace rwm {

// Wider than this, in millimetres, a width is asked about whatever came before.
inline constexpr float widestPlausibleRing = 10.0f;
// Once the series has this many rings, a width more than `usualRingFactor`
// times its usual ring is asked about too. The usual ring is the larger of the
// median of all its rings and the median of its last `recentRingCount`: the
// first stands for the series, the second follows a trend along the core
// (the wide rings near the pith, measured from the bark inwards).
inline constexpr int ringsForUsualWidth = 10;
inline constexpr int recentRingCount = 10;
inline constexpr float usualRingFactor = 8.0f;
static_assert(recentRingCount <= ringsForUsualWidth);

// The series' usual ring so far (totals of the rings in earlywood/latewood
// mode), or 0 while it has fewer than ringsForUsualWidth.
float usualRingWidth(const SeriesBuffer& series, const ProgramOptions& options);

// True when a reading of `width` is to be asked about before it is stored.
// In earlywood/latewood mode each reading's own width is judged against the
// ring's limits: a part of a ring is never wider than the ring.
bool widthImplausible(const SeriesBuffer& series, float width, const ProgramOptions& options);

}  // namespace rwm
