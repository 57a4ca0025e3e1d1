#include "control/driver.h"

namespace rwm {

int runProgram(Terminal&, DisplayPort&) { return 0; }

}  // namespace rwm
