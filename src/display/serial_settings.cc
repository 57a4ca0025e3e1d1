#include "display/serial_settings.h"

#include <cstring>

namespace rwm {

bool lineSettingsFor(char displayCode, termios* out) {
  tcflag_t frame = 0;
  switch (displayCode) {
    case 'm': frame = CS8 | CSTOPB; break;
    case 'a': frame = CS7 | PARENB; break;   // even parity: PARODD stays off
    case 'b': frame = CS7 | CSTOPB; break;
    case 'v': frame = CS8; break;
    default: return false;
  }
  termios settings;
  std::memset(&settings, 0, sizeof settings);
  cfmakeraw(&settings);
  // The control flags are replaced before the speed is set: where the speed
  // lives in the control flags, replacing them afterwards would drop it to 0
  // baud, which hangs the line up.
  settings.c_cflag = CREAD | CLOCAL | frame;
  cfsetspeed(&settings, B9600);
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  *out = settings;
  return true;
}

}  // namespace rwm
