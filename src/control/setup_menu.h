#pragma once
// The initial set-up menu: two-letter codes switch the run's options on.
#include "control/program.h"

namespace rwm {

// Shows the menu until a reply that is no option code; Identity or AbortEnd.
State setupMenu(Program& program);

}  // namespace rwm
