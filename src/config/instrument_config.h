#pragma once
// Which display is attached and where.
#include <string>

#include "display/display_model.h"

namespace rwm {

struct InstrumentConfig {
  int displayType = 0;  // a DisplayType; 0 or another number when the file says so
  // 30 characters, blank-padded, as read from the setup file.
  std::string portPath = std::string(30, ' ');
  // The device path handed to the display reader: portPath up to its first blank.
  std::string devicePath;
  char displayCode = '\0';
};

}  // namespace rwm
