#include <cmath>
#include <string>

#include "common/width_field.h"
#include "edit/edit_commands.h"
#include "edit/edit_screens.h"
#include "edit/series_edits.h"
#include "measure/measuring_screens.h"

namespace rwm {
namespace {

// A width typed in, asked again (with the reason) while no file with this
// stop marker could hold it, and while the operator does not confirm one
// far beyond any ring.
float askWidth(Dialogue& dialogue, std::string_view prompt, int stopMarker) {
  for (;;) {
    float value = static_cast<float>(dialogue.askFreeReal(indentText(prompt)));
    if (!widthFitsFile(value, stopMarker)) {
      dialogue.line(unwritableValueLine(stopMarker));
      continue;
    }
    if (std::fabs(value) >= implausibleWidth && !dialogue.askTrueFalse(indentText(implausibleWidthPrompt(value))))
      continue;
    return value;
  }
}

}  // namespace

void insertValues(Dialogue& dialogue, SeriesBuffer& series, const ProgramOptions& options, int stopMarker) {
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
    value = askWidth(dialogue, insertEarlyPrompt, stopMarker);
    for (;;) {
      late = askWidth(dialogue, insertLatePrompt, stopMarker);
      if (widthFitsFile(value + late, stopMarker)) break;
      dialogue.line(unwritableTotalLine(stopMarker));
    }
  } else {
    value = askWidth(dialogue, insertValuePrompt, stopMarker);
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
