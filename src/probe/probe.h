#pragma once
// rwm --probe: listens on the display's line with a display type's settings
// and shows each reply as it comes, with what measuring would take from it.
// It is how a lab finds the right device and display type, and how it
// reports trouble with the line. It writes no file.
#include <string>
#include <string_view>
#include <vector>

#include "common/terminal.h"
#include "display/display_port.h"

namespace rwm {

// `operands`: none (the device and type of rwmsetup in the current
// directory) or DEVICE and TYPE (1 to 4). Until Ctrl-C or a failure of the
// line. Returns the exit status: 0 when ended by Ctrl-C, 1 when the line
// failed or rwmsetup cannot be used, 2 for a TYPE that is no display type.
int runProbe(const std::vector<std::string>& operands, std::string_view programName, int readSize,
             Terminal& terminal, DisplayPort& display);

}  // namespace rwm
