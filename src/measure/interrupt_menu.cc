// The interrupt menu: measuring is suspended and the operator decides how the
// series goes on.
#include "common/formats.h"
#include "measure/measuring.h"
#include "measure/menu_command.h"
#include "measure/menu_screens.h"
#include "measure/repositioning.h"
#include "measure/resume_messages.h"

namespace rwm {
namespace {

// Abort follows only a false answer; a true answer leads to the write-out, so the series is thrown
// away only when the operator says so.
MenuOutcome quit(MeasureContext& context) {
  showLines(context.dialogue, quitQuestion());
  // The answer may throw the series away: it must be typed for this question.
  context.dialogue.discardTypedAhead();
  return context.dialogue.askTrueFalse(quitPrompt()) ? MenuOutcome::Write : MenuOutcome::Abort;
}

void continueMeasuring(MeasureContext& context) {
  SeriesBuffer& series = context.series;
  showLines(context.dialogue, continueMessage(series, context.options));
  // A series taken up from a file goes on from 0 after its loaded years.
  if (context.options.editExisting && series.readingCount > 0)
    series.positions(series.readingCount) = 0.0f;
}

// The display is set to 0 at the last boundary measured.
void resetStage(MeasureContext& context) {
  SeriesBuffer& series = context.series;
  showLines(context.dialogue, resetStageMessage(series, context.options));
  // With no readings there is no boundary and nothing is set; otherwise only the slot at
  // readingCount is zeroed.
  if (series.readingCount > 0) series.positions(series.readingCount) = 0.0f;
}

}  // namespace

// Each pass records the opening in the journal and redraws the menu; commands that leave return an
// outcome, the rest break back to the top. A command that alters the series is followed by
// seriesChanged, so the journal matches the series that measuring resumes with.
MenuOutcome interruptMenu(MeasureContext& context) {
  Dialogue& dialogue = context.dialogue;
  SeriesBuffer& series = context.series;
  for (;;) {
    context.journal.menuOpened();
    dialogue.clearScreen();
    showLines(dialogue, menuScreen(series.recordNumber == 1, context.datingCheck != nullptr));
    std::string reply = dialogue.ask(commandPrompt());
    dialogue.emptyLine();
    MenuCommand command = menuCommand(reply);
    // Without a check in this run, x is answered like any unknown command, by the editing
    // subsystem.
    if (command == MenuCommand::Crossdate && context.datingCheck == nullptr) command = MenuCommand::Unknown;
    switch (command) {
      case MenuCommand::Quit:
        return quit(context);
      case MenuCommand::ResetStage:
        resetStage(context);
        context.journal.seriesChanged();
        return MenuOutcome::Resume;
      case MenuCommand::Continue:
        continueMeasuring(context);
        // continueMeasuring alters the series only in edit mode, so only then is there a change to
        // journal.
        if (context.options.editExisting) context.journal.seriesChanged();
        return MenuOutcome::Resume;
      case MenuCommand::Write:
        return MenuOutcome::Write;
      case MenuCommand::Remeasure:
        // A remeasure that returns false shows the menu again, with nothing journaled.
        if (remeasure(context)) {
          context.journal.seriesChanged();
          return MenuOutcome::Resume;
        }
        break;
      case MenuCommand::StartOver: {
        MenuOutcome outcome = startOver(context);
        // Only a resumed series is journaled here; Reinitialize goes back to initializeSeries,
        // which begins the series in the journal once it is confirmed.
        if (outcome == MenuOutcome::Resume) context.journal.seriesChanged();
        return outcome;
      }
      case MenuCommand::Insert:
      case MenuCommand::Delete:
      case MenuCommand::Shift:
        context.editing.carryOut(command, context);
        context.journal.seriesChanged();
        break;
      case MenuCommand::Crossdate:
        showLines(dialogue, context.datingCheck->linesFor(series));
        dialogue.pause();
        break;
      case MenuCommand::View:
      case MenuCommand::Help:
      case MenuCommand::Unknown:
        context.editing.carryOut(command, context);
        break;
    }
  }
}

}  // namespace rwm
