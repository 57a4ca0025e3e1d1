#include "common/visible_text.h"

#include "common/formats.h"

namespace rwm {
namespace {

constexpr unsigned char controlSequenceIntroducer = 0x9b;
constexpr unsigned char utf8C1Lead = 0xc2;

bool isControl(unsigned char byte) { return byte < 32 || byte == 127 || byte == controlSequenceIntroducer; }

}  // namespace

std::string visibleText(std::string_view text) {
  std::string shown(text);
  for (size_t i = 0; i < shown.size(); ++i) {
    unsigned char byte = static_cast<unsigned char>(shown[i]);
    // A lead byte left before its stand-in would only join the next byte.
    bool leadOfIntroducer = byte == utf8C1Lead && i + 1 < shown.size() &&
                            static_cast<unsigned char>(shown[i + 1]) == controlSequenceIntroducer;
    if ((byte != 0 && isControl(byte)) || leadOfIntroducer) shown[i] = controlStandIn;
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
