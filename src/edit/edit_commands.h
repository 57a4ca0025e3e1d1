#pragma once
// Subsystem interface for the interrupt menu's editing commands and help.
#include <string>

#include "common/dialogue.h"
#include "common/run_state.h"
#include "measure/measuring.h"
#include "measure/series_buffer.h"

namespace rwm {

// The commands as the interrupt menu hands them over.
class EditingCommands : public SeriesEditing {
 public:
  void carryOut(MenuCommand command, MeasureContext& context) override;
};

void viewData(Dialogue& dialogue, const SeriesBuffer& series, const ProgramOptions& options);
void deleteYears(Dialogue& dialogue, SeriesBuffer& series, const ProgramOptions& options);
void shiftSeries(Dialogue& dialogue, SeriesBuffer& series);
// Values are refused that no file with `stopMarker` could hold.
void insertValues(Dialogue& dialogue, SeriesBuffer& series, const ProgramOptions& options, int stopMarker);
// Pages the help file of the working directory or, only when there is none
// there, the installed copy (when one is named).
void showHelp(Dialogue& dialogue, const std::string& helpFile,
              const std::string& installedCopy = std::string());
// The installed copy of the help text of a program installed as
// PREFIX/bin/NAME: PREFIX/share/rwm/rwm.doc. Empty for an empty path.
std::string installedHelpPath(const std::string& executablePath);
void unknownCommand(Dialogue& dialogue);

}  // namespace rwm
