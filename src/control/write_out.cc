/*
 * Appends the series in hand to the run's files and shows the crossdating check of what was
 * written. It then clears the buffer's counts for the next series and asks whether to measure
 * another.
 */
#include "control/write_out.h"

#include "control/control_screens.h"
#include "files/write_out_targets.h"

namespace rwm {
namespace {

// "Do you want to measure another?", after the series was written and, in a
// run that checks, its crossdating check.
State askAnother(WriteOutContext& context, const ScreenLines& checked) {
  Dialogue& dialogue = context.dialogue;
  RunState& run = context.run;
  showLines(dialogue, seriesWrittenLines(context.series, run.options.expandedId, checked));
  bool another = dialogue.askTrueFalse(indentText(anotherPrompt));
  dialogue.spacer();
  if (!another) {
    dialogue.spacer();
    return State::NormalEnd;
  }
  // Edit mode and individual files move the file counter on and go through SeriesDispatch.
  // Otherwise the next series goes straight to Series.
  if (run.options.editExisting || run.options.individualFiles) {
    run.fileCounter.next();
    run.continuing = true;
    return State::SeriesDispatch;
  }
  return State::Series;
}

}  // namespace

State writeOut(WriteOutContext& context, RunDatingCheck* datingCheck) {
  SeriesBuffer& series = context.series;
  prepareOutArrays(series, context.run.options.reverseDirection);
  std::string error;
  if (!appendAll(context, &error)) {
    showLines(context.dialogue, notSavedLines(error));
    context.dialogue.pause();
    return State::InterruptMenu;
  }
  context.takenUp.lineEndFirst = false;
  // The check runs before the counts below are cleared, because afterWriteOut reads the series
  // just written.
  const ScreenLines checked = datingCheck ? datingCheck->afterWriteOut(series) : ScreenLines();
  series.recordNumber += 1;
  series.yearCount = 0;
  series.startYear = 0;
  series.readingCount = 0;
  return askAnother(context, checked);
}

}  // namespace rwm
