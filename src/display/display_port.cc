#include "display/display_port.h"

namespace rwm {

int DisplayPort::readport(const char* portPath, char* buffer, char displayCode) {
  int count = readReply(portPath, buffer, displayCode);
  if (count > 0) buffer[15] = '\0';
  return count;
}

}  // namespace rwm
