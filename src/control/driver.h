#pragma once
// The program's main routine: start screen, run start, set-up, the loop over
// series and both endings.
#include "common/terminal.h"
#include "display/display_port.h"

namespace rwm {

// Runs one execution in the current directory; returns the exit status.
int runProgram(Terminal& terminal, DisplayPort& display);

}  // namespace rwm
