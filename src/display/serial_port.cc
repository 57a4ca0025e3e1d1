#include "display/serial_port.h"

namespace rwm {

// Placeholder until the serial reader is built.
int SerialDisplayPort::readport(const char*, char*, char) { return -1; }

}  // namespace rwm
