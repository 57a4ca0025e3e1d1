/*
 * Converts between calendar years and 1-based year indices, with index 1 always at startYear and
 * later indices counting down from it when the series is measured in reverse. It also copies one
 * year's four widths between slots.
 */
#include "edit/series_edits.h"

#include <string>

#include "edit/edit_screens.h"

namespace rwm {

long long firstYearOf(const SeriesBuffer& series) { return series.startYear; }

long long lastYearOf(const SeriesBuffer& series, bool reverseDirection) {
  // With yearCount 0 the span is -1, so a forward series ends at startYear - 1.
  long long span = static_cast<long long>(series.yearCount) - 1;
  return reverseDirection ? series.startYear - span : series.startYear + span;
}

// Forward with startYear 1950, year 1952 gives index 3; reversed, year 1948 gives 3.
long long yearIndexOf(const SeriesBuffer& series, long long year, bool reverseDirection) {
  return reverseDirection ? series.startYear - year + 1 : year - series.startYear + 1;
}

bool yearInSeries(const SeriesBuffer& series, long long year, bool reverseDirection) {
  long long index = yearIndexOf(series, year, reverseDirection);
  return index >= 1 && index <= series.yearCount;
}

void refuseYears(Dialogue& dialogue, std::string_view text, const SeriesBuffer& series,
                 bool reverseDirection) {
  showLines(dialogue, yearsOutsideLines(text, firstYearOf(series), lastYearOf(series, reverseDirection)));
  dialogue.pause();
}

int pendingPart(const SeriesBuffer& series, const ProgramOptions& options) {
  // Only earlywood/latewood mode with woodPhase exactly 1 counts; any other phase gives 0.
  return options.earlyLate && series.woodPhase == 1 ? 1 : 0;
}

void moveYear(SeriesBuffer& series, long to, long from) {
  series.ringWidth(to) = series.ringWidth(from);
  series.earlyWidth(to) = series.earlyWidth(from);
  series.lateWidth(to) = series.lateWidth(from);
  series.totalWidth(to) = series.totalWidth(from);
}

void refuseWithPause(Dialogue& dialogue, std::string_view text) {
  showLines(dialogue, messageLines(text));
  dialogue.pause();
}

}  // namespace rwm
