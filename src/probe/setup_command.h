#pragma once
// rwm --setup TYPE DEVICE [--force]: writes rwmsetup without the dialogue,
// for a lab that sets up many stations or a device the dialogue's table does
// not list. The device is checked as the probe checks it, and the file is
// the very one the dialogue writes.
#include <string>
#include <string_view>
#include <vector>

#include "common/terminal.h"
#include "display/display_model.h"
#include "display/display_port.h"

namespace rwm {

// The display type an operand names (1 to 4), as the probe and the set-up
// take it; null with why in one line for any other.
const DisplayModel* displayTypeOperand(const std::string& operand, std::string* error);

// `operands`: TYPE, DEVICE and, anywhere among them, --force to replace an
// rwmsetup that is there. What was written goes to standard output; a
// refusal, one line, to standard error. Returns the exit status: 0 written;
// 1 the device cannot be used as a serial device, rwmsetup is there without
// --force, or it cannot be written; 2 a command line it refuses (a TYPE of
// no display, a DEVICE rwmsetup cannot hold).
int runSetupCommand(const std::vector<std::string>& operands, std::string_view programName, Terminal& terminal,
                    DisplayPort& display);

}  // namespace rwm
