#include <algorithm>
#include <string>

#include "edit/edit_commands.h"
#include "edit/edit_screens.h"
#include "edit/series_edits.h"

namespace rwm {

void deleteYears(Dialogue& dialogue, SeriesBuffer& series, const ProgramOptions& options) {
  const bool reverse = options.reverseDirection;
  showLines(dialogue, deleteCountQuestion());
  long long count = dialogue.askFreeInt(indentText(deleteCountPrompt));
  // A negative count would move values from before the series; refuse it as 0.
  if (count <= 0) return;

  dialogue.emptyLine();
  long long first = dialogue.askFreeInt(indentText(count == 1 ? deleteYearPrompt : deleteFirstYearPrompt));
  long long last = reverse ? first - count + 1 : first + count - 1;

  showLines(dialogue, deletingLines(count, first, last));
  if (!yearInSeries(series, first, reverse) || !yearInSeries(series, last, reverse)) {
    refuseYears(dialogue, reverse ? rangeOutsideSeries : yearOutsideSeries, series, reverse);
    return;
  }
  if (!dialogue.askTrueFalse(indentText(deleteOkPrompt))) return;

  // The range lies inside the series, so every index below is within 1..yearCount
  // (plus the part of a ring in progress, stored at yearCount + 1).
  const long removed = static_cast<long>(count);
  const long from = static_cast<long>(yearIndexOf(series, first, reverse));
  const int pending = pendingPart(series, options);
  const long moveEnd = std::min<long>(series.yearCount + pending, seriesCapacity);
  for (long i = from; i + removed <= moveEnd; ++i) moveYear(series, i, i + removed);

  series.yearCount -= removed;
  const long readingsRemoved = options.earlyLate ? 2 * removed : removed;
  series.readingCount = static_cast<int>(std::max<long>(0, series.readingCount - readingsRemoved));

  for (long i = series.yearCount + pending + 1; i <= seriesCapacity; ++i) {
    series.ringWidth(i) = 0.0f;
    series.earlyWidth(i) = 0.0f;
    series.lateWidth(i) = 0.0f;
    series.totalWidth(i) = 0.0f;
  }
  // The next reading is measured from 0: the operator sets the display to 0 there.
  if (series.readingCount >= 1) series.positions(series.readingCount) = 0.0f;
}

}  // namespace rwm
