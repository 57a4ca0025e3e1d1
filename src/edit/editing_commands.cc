#include "edit/edit_commands.h"

#include "common/executable_path.h"

namespace rwm {

void EditingCommands::carryOut(MenuCommand command, MeasureContext& context) {
  Dialogue& dialogue = context.dialogue;
  SeriesBuffer& series = context.series;
  const ProgramOptions& options = context.options;
  switch (command) {
    case MenuCommand::Insert:
      insertValues(dialogue, series, options, context.stopMarker);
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
      showHelp(dialogue, context.helpFile, helpStandIns(context.helpFile, executablePath()));
      break;
    default:
      unknownCommand(dialogue);
      break;
  }
}

}  // namespace rwm
