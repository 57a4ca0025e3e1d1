#pragma once
// What delete and insert share: calendar years against year indices, the
// notice for years outside the series, and moving a year's widths.
#include <string_view>

#include "common/dialogue.h"
#include "common/run_state.h"
#include "measure/series_buffer.h"

namespace rwm {

// First and last calendar year of the series in measuring order (the last
// comes before the first in a series measured forward when it is empty).
long long firstYearOf(const SeriesBuffer& series);
long long lastYearOf(const SeriesBuffer& series, bool reverseDirection);

// Year index of a calendar year (it may lie outside 1 to yearCount).
long long yearIndexOf(const SeriesBuffer& series, long long year, bool reverseDirection);

// True when the year lies inside the series, in either direction.
bool yearInSeries(const SeriesBuffer& series, long long year, bool reverseDirection);

// An empty line, the text with the series' first and last year, an empty line
// and the pause.
void refuseYears(Dialogue& dialogue, std::string_view text, const SeriesBuffer& series,
                 bool reverseDirection);

// 1 while the first part of a ring is stored at yearCount + 1 and its second
// part is still to come (earlywood/latewood mode), else 0. Delete and insert
// carry that part along so that the ring in progress is not lost.
int pendingPart(const SeriesBuffer& series, const ProgramOptions& options);

// Element `to` of ringWidth, earlyWidth, lateWidth and totalWidth takes
// element `from`.
void moveYear(SeriesBuffer& series, long to, long from);

// A one-line notice at the usual indent and the pause.
void refuseWithPause(Dialogue& dialogue, std::string_view text);

}  // namespace rwm
