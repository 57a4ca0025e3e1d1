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
void insertValues(Dialogue& dialogue, SeriesBuffer& series, const ProgramOptions& options);
void showHelp(Dialogue& dialogue, const std::string& helpFile);
void unknownCommand(Dialogue& dialogue);

}  // namespace rwm
