#include "common/visible_text.h"

#include "common/formats.h"

namespace rwm {
namespace {

bool isControl(unsigned char byte) { return byte < 32 || byte == 127; }

}  // namespace

std::string visibleText(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte != 0 && isControl(byte)) c = controlStandIn;
  }
  return shown;
}

std::string shownFileName(std::string_view name) { return fileNameField(visibleText(name)); }

std::string escapedText(std::string_view bytes) {
  static const char hex[] = "0123456789abcdef";
  std::string shown;
  for (char c : bytes) {
    unsigned char byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\r': shown += "\\r"; continue;
      case '\n': shown += "\\n"; continue;
      case '\t': shown += "\\t"; continue;
      case '\0': shown += "\\0"; continue;
      case '\\': shown += "\\\\"; continue;
      default: break;
    }
    if (isControl(byte) || byte > 126) {
      shown += "\\x";
      shown += hex[byte >> 4];
      shown += hex[byte & 15];
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace rwm
