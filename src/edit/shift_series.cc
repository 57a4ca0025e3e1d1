#include "common/formats.h"
#include "edit/edit_commands.h"
#include "edit/series_edits.h"

namespace rwm {

void shiftSeries(Dialogue& dialogue, SeriesBuffer& series) {
  dialogue.emptyLine();
  dialogue.line(14, "To shift a series provide:");
  dialogue.line(14, "a NEGATIVE integer to shift the series BACKWARDS, ");
  dialogue.line(14, "a POSITIVE integer to shift the series FORWARDS. ");
  dialogue.emptyLine();
  dialogue.line(14, "Enter number of years and ");
  long long shift = dialogue.askFreeInt(spaces(14) + "direction to shift > ");
  long long shifted = series.startYear + shift;
  // The same bound as for the first year typed at the start of a series.
  if (shifted >= startYearLimit || shifted <= -startYearLimit) {
    refuseWithPause(dialogue, "Years that far off cannot be counted; the series was not shifted.");
    return;
  }
  series.startYear = static_cast<int>(shifted);
}

}  // namespace rwm
