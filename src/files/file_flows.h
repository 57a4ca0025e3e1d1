#pragma once
// Taking up an existing ring-width file: the edit flow (a series of the file
// is loaded and measured on, saved to a new file) and the append flow (new
// series are added at the end of the file).
#include "control/program.h"

namespace rwm {

enum class EditEntry {
  FilePrompt,   // ask for the file to edit
  SeriesList,   // continue with the same file: list its series again
};

// Next state: Series (a series is loaded, or the file is chosen for
// appending), RunStart (restart), AbortEnd, or Stop.
State editFlow(Program& program, EditEntry entry);
State appendFlow(Program& program);

}  // namespace rwm
