#include <algorithm>
#include <string>

#include "common/formats.h"
#include "edit/edit_commands.h"
#include "edit/series_edits.h"

namespace rwm {

void deleteYears(Dialogue& dialogue, SeriesBuffer& series, const ProgramOptions& options) {
  const bool reverse = options.reverseDirection;
  dialogue.emptyLine();
  dialogue.line(14, "Enter number of YEARS to delete.");
  long long count = dialogue.askFreeInt(spaces(14) + " (zer[0] to quit) >> ");
  // A negative count would move values from before the series; refuse it as 0.
  if (count <= 0) return;

  dialogue.emptyLine();
  long long first = dialogue.askFreeInt(
      spaces(14) + (count == 1 ? "Enter year to delete   >> " : "Enter FIRST year of delete range >> "));
  long long last = reverse ? first - count + 1 : first + count - 1;

  dialogue.emptyLine();
  dialogue.line(14, "Deleting " + formatInt(count, 4) + " Annual Measurement(s) ");
  dialogue.line(14, formatInt(first, 4) + " -- " + formatInt(last, 4));
  dialogue.emptyLine();

  if (!yearInSeries(series, first, reverse) || !yearInSeries(series, last, reverse)) {
    refuseYears(dialogue, reverse ? "You must enter a range between " : "You must enter a year between ",
                series, reverse);
    return;
  }
  if (!dialogue.askTrueFalse(spaces(14) + "OK?  (t)rue (f)alse     >> ")) return;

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
