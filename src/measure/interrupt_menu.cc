// The interrupt menu: measuring is suspended and the operator decides how the
// series goes on.
#include "common/executable_path.h"
#include "common/formats.h"
#include "edit/edit_commands.h"
#include "measure/measuring.h"
#include "measure/menu_command.h"
#include "measure/menu_screens.h"
#include "measure/repositioning.h"
#include "measure/resume_messages.h"

namespace rwm {
namespace {

MenuOutcome quit(MeasureContext& context) {
  showLines(context.dialogue, quitQuestion());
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
  if (series.readingCount > 0) series.positions(series.readingCount) = 0.0f;
}

}  // namespace

MenuOutcome interruptMenu(MeasureContext& context) {
  Dialogue& dialogue = context.dialogue;
  SeriesBuffer& series = context.series;
  const ProgramOptions& options = context.options;
  for (;;) {
    dialogue.clearScreen();
    showLines(dialogue, menuScreen(series.recordNumber == 1));
    std::string reply = dialogue.ask(commandPrompt());
    dialogue.emptyLine();
    switch (menuCommand(reply)) {
      case MenuCommand::Quit:
        return quit(context);
      case MenuCommand::ResetStage:
        resetStage(context);
        return MenuOutcome::Resume;
      case MenuCommand::Continue:
        continueMeasuring(context);
        return MenuOutcome::Resume;
      case MenuCommand::Write:
        return MenuOutcome::Write;
      case MenuCommand::Remeasure:
        if (remeasure(context)) return MenuOutcome::Resume;
        break;
      case MenuCommand::StartOver:
        return startOver(context);
      case MenuCommand::Insert:
        insertValues(dialogue, series, options);
        break;
      case MenuCommand::View:
        viewData(dialogue, series, options);
        break;
      case MenuCommand::Delete:
        deleteYears(dialogue, series, options);
        break;
      case MenuCommand::Shift:
        shiftSeries(dialogue, series);
        break;
      case MenuCommand::Help:
        showHelp(dialogue, context.helpFile, installedHelpPath(executablePath()));
        break;
      case MenuCommand::Unknown:
        unknownCommand(dialogue);
        break;
    }
  }
}

}  // namespace rwm
