#pragma once
// Subsystem interface for the interrupt menu's editing commands and help.
#include <string>
#include <vector>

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
// there, the first of `standIns` that is there.
void showHelp(Dialogue& dialogue, const std::string& helpFile,
              const std::vector<std::string>& standIns = {});
// Where the help file `helpFile` stands in for a missing one, in order, for a
// program at `executablePath`: beside the program (as in the build
// directory), then the copy installed with a program installed as
// PREFIX/bin/NAME, PREFIX/share/rwm/rwm.doc. None for an empty path.
std::vector<std::string> helpStandIns(const std::string& helpFile, const std::string& executablePath);
void unknownCommand(Dialogue& dialogue);

}  // namespace rwm
