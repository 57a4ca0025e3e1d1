#include "display/serial_settings.h"

#include <cstring>

#include "display/display_model.h"

namespace rwm {

bool lineSettingsFor(char displayCode, termios* out) {
  const DisplayModel* model = displayModelForCode(displayCode);
  if (!model) return false;
  tcflag_t frame = model->dataBits == 7 ? CS7 : CS8;
  if (model->stopBits == 2) frame |= CSTOPB;
  if (model->parity == Parity::even) frame |= PARENB;  // even: PARODD stays off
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
