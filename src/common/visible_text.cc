#include "common/visible_text.h"

#include "common/formats.h"

namespace rwm {
namespace {

bool isC0Control(unsigned char byte) { return byte < 32 || byte == 127; }
bool isC1Range(unsigned char byte) { return byte >= 0x80 && byte <= 0x9f; }

// The length of the valid UTF-8 sequence that begins at `at`; 0 when none
// does (a continuation byte alone, a lead cut short, an overlong form, a
// surrogate or a code point beyond U+10FFFF).
size_t utf8Length(std::string_view text, size_t at) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;  // the second byte's range
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if (byte(at + k) < 0x80 || byte(at + k) > 0xbf) return 0;
  return length;
}

}  // namespace

std::string visibleText(std::string_view text) {
  std::string shown(text);
  size_t i = 0;
  while (i < shown.size()) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if (byte != 0 && isC0Control(byte)) shown[i] = controlStandIn;
      ++i;
      continue;
    }
    const size_t length = utf8Length(text, i);
    if (length == 0) {
      // Not text: a byte an eight-bit terminal takes for a C1 control.
      if (isC1Range(byte)) shown[i] = controlStandIn;
      ++i;
      continue;
    }
    // U+0080 to U+009F: C1 controls to a UTF-8 terminal; a stand-in for each byte.
    if (length == 2 && byte == 0xc2 && isC1Range(static_cast<unsigned char>(text[i + 1])))
      shown[i] = shown[i + 1] = controlStandIn;
    i += length;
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
    if (isC0Control(byte) || byte > 126) {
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
