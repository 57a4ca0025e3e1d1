#include "edit/edit_commands.h"
#include "edit/edit_screens.h"
#include "edit/series_edits.h"

namespace rwm {

void shiftSeries(Dialogue& dialogue, SeriesBuffer& series) {
  showLines(dialogue, shiftQuestion());
  long long shift = dialogue.askFreeInt(indentText(shiftPrompt));
  long long shifted = series.startYear + shift;
  // The same bound as for the first year typed at the start of a series.
  if (shifted >= startYearLimit || shifted <= -startYearLimit) {
    refuseWithPause(dialogue, shiftRefusal());
    return;
  }
  series.startYear = static_cast<int>(shifted);
}

}  // namespace rwm
