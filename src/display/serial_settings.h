#pragma once
// The serial line settings each display model needs.
#include <termios.h>

namespace rwm {

// Fills `out` for a display code (m, a, b, v): 9600 baud, the model's
// character size, stop bits and parity, receiver on, local line, no flow
// control, raw; a read returns once a byte is there. False for any other
// code, `out` untouched.
bool lineSettingsFor(char displayCode, termios* out);

}  // namespace rwm
