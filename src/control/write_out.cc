#include "control/write_out.h"

#include "control/control_screens.h"
#include "files/write_out_targets.h"

namespace rwm {
namespace {

// "Do you want to measure another?", after the series was written.
State askAnother(WriteOutContext& context) {
  Dialogue& dialogue = context.dialogue;
  RunState& run = context.run;
  showLines(dialogue, seriesWrittenLines(context.series, run.options.expandedId));
  bool another = dialogue.askTrueFalse(indentText(anotherPrompt));
  dialogue.spacer();
  if (!another) {
    dialogue.spacer();
    return State::NormalEnd;
  }
  if (run.options.editExisting || run.options.individualFiles) {
    run.fileCounter.next();
    run.continuing = true;
    return State::SeriesDispatch;
  }
  return State::Series;
}

}  // namespace

State writeOut(WriteOutContext& context) {
  SeriesBuffer& series = context.series;
  prepareOutArrays(series, context.run.options.reverseDirection);
  std::string error;
  if (!appendAll(context, &error)) {
    showLines(context.dialogue, notSavedLines(error));
    context.dialogue.pause();
    return State::InterruptMenu;
  }
  context.takenUp.lineEndFirst = false;
  series.recordNumber += 1;
  series.yearCount = 0;
  series.startYear = 0;
  series.readingCount = 0;
  return askAnother(context);
}

}  // namespace rwm
