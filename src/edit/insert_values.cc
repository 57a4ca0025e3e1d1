#include <string>

#include "edit/edit_commands.h"
#include "edit/edit_screens.h"
#include "edit/series_edits.h"

namespace rwm {

void insertValues(Dialogue& dialogue, SeriesBuffer& series, const ProgramOptions& options) {
  const bool reverse = options.reverseDirection;
  const int readingsAdded = options.earlyLate ? 2 : 1;
  const int pending = pendingPart(series, options);
  // One more year (and the part of a ring in progress behind it) and its
  // readings must still fit the arrays.
  if (series.yearCount + 1 + pending > seriesCapacity ||
      series.readingCount + readingsAdded > seriesCapacity) {
    refuseWithPause(dialogue, seriesFullNotice(series.yearCount));
    return;
  }

  long long year = dialogue.askFreeInt(indentText(insertYearPrompt));
  if (!yearInSeries(series, year, reverse)) {
    refuseYears(dialogue, yearOutsideSeries, series, reverse);
    return;
  }

  float value = 0.0f;
  float late = 0.0f;
  if (options.earlyLate) {
    value = static_cast<float>(dialogue.askFreeReal(indentText(insertEarlyPrompt)));
    late = static_cast<float>(dialogue.askFreeReal(indentText(insertLatePrompt)));
  } else {
    value = static_cast<float>(dialogue.askFreeReal(indentText(insertValuePrompt)));
  }

  const long at = static_cast<long>(yearIndexOf(series, year, reverse));
  for (long i = series.yearCount + 1 + pending; i > at; --i) moveYear(series, i, i - 1);
  series.ringWidth(at) = value;
  series.earlyWidth(at) = value;
  series.lateWidth(at) = late;
  series.totalWidth(at) = value + late;

  series.yearCount += 1;
  series.readingCount += readingsAdded;
}

}  // namespace rwm
