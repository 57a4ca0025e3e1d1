#include <climits>

#include "common/formats.h"
#include "edit/edit_commands.h"
#include "edit/series_edits.h"

namespace rwm {

namespace {
// Every year of the series (startYear plus or minus an index) must stay a
// number the program can hold.
constexpr long long yearLimit = INT_MAX - seriesCapacity;
}  // namespace

void shiftSeries(Dialogue& dialogue, SeriesBuffer& series) {
  dialogue.emptyLine();
  dialogue.line(14, "To shift a series provide:");
  dialogue.line(14, "a NEGATIVE integer to shift the series BACKWARDS, ");
  dialogue.line(14, "a POSITIVE integer to shift the series FORWARDS. ");
  dialogue.emptyLine();
  dialogue.line(14, "Enter number of years and ");
  long long shift = dialogue.askFreeInt(spaces(14) + "direction to shift > ");
  long long shifted = series.startYear + shift;
  if (shifted > yearLimit || shifted < -yearLimit) {
    refuseWithPause(dialogue, "Years that far off cannot be counted; the series was not shifted.");
    return;
  }
  series.startYear = static_cast<int>(shifted);
}

}  // namespace rwm
