#pragma once
// The program's main routine: start screen, run start, set-up, the loop over
// series and both endings.
#include "common/terminal.h"
#include "crossdate/check_in_run.h"
#include "display/display_port.h"

namespace rwm {

// Runs one execution in the current directory; returns the exit status.
// With `check` on, each series is crossdated at (x) and after its write-out.
int runProgram(Terminal& terminal, DisplayPort& display, RunCheckChoice check = {});

}  // namespace rwm
