#include "display/display_port.h"

namespace rwm {

int DisplayPort::readport(const char* portPath, char* buffer, char displayCode) {
  int count = readReply(portPath, buffer, displayCode);
  if (count > 0) keepReadingText(buffer);
  return count;
}

}  // namespace rwm
