#include "edit/edit_commands.h"

namespace rwm {

// Placeholders until the editing commands are built.
void viewData(Dialogue&, const SeriesBuffer&, const ProgramOptions&) {}
void deleteYears(Dialogue&, SeriesBuffer&, const ProgramOptions&) {}
void shiftSeries(Dialogue&, SeriesBuffer&) {}
void insertValues(Dialogue&, SeriesBuffer&, const ProgramOptions&) {}
void showHelp(Dialogue&, const std::string&) {}
void unknownCommand(Dialogue&) {}

}  // namespace rwm
