#pragma once
// The initial set-up menu: two-letter codes switch the run's options on.
#include "common/dialogue.h"
#include "common/run_state.h"
#include "control/state.h"

namespace rwm {

// Shows the menu until a reply that is no option code; Identity or AbortEnd.
State setupMenu(Dialogue& dialogue, ProgramOptions& options);

}  // namespace rwm
