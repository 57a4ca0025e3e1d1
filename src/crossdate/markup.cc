/*
 * Escapes text for the XHTML report and writes decimals by hand. markupText makes one pass over
 * the bytes. It turns markup characters into references and control bytes into '?', keeps each
 * well-formed UTF-8 sequence that utf8Length measures, and recodes any other high byte from
 * Latin-1 into two UTF-8 bytes. appendDecimal builds its digits from the right in a fixed buffer.
 */
#include "crossdate/markup.h"

#include <cmath>
#include <cstdio>

namespace rwm {
namespace {

// The length of the valid UTF-8 sequence of more than one byte at `at`, or 0.
size_t utf8Length(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  size_t length = 0;
  unsigned minimum = 0;
  unsigned code = 0;
  // 0xc0 and 0xc1 could only start an overlong two-byte form, and a lead above 0xf4 would pass
  // U+10FFFF.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2, minimum = 0x80, code = lead & 0x1fu;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, minimum = 0x800, code = lead & 0x0fu;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, minimum = 0x10000, code = lead & 0x07u;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xc0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3fu);
  }
  // The minimum rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
  const bool surrogate = code >= 0xd800 && code <= 0xdfff;
  return code >= minimum && code <= 0x10ffff && !surrogate ? length : 0;
}

}  // namespace

std::string markupText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '&': out += "&amp;"; continue;
      case '<': out += "&lt;"; continue;
      case '>': out += "&gt;"; continue;
      case '"': out += "&quot;"; continue;
      case '\'': out += "&#39;"; continue;
      default: break;
    }
    if (c < 0x20 || c == 0x7f) {
      out += '?';
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (size_t length = utf8Length(text, i)) {
      // C1 controls (U+0080 to U+009F) are no text either
      if (length == 2 && c == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0)
        out += '?';
      else
        out.append(text.substr(i, length));
      // Skips the continuation bytes; the loop's ++i steps past the lead.
      i += length - 1;
    } else if (c < 0xa0) {
      out += '?';  // a Latin-1 control
    } else {
      // A Latin-1 byte from 0xA0 up is its own code point: 0xE9 becomes C3 A9.
      out += static_cast<char>(0xc0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3f));
    }
  }
  return out;
}

void appendDecimal(std::string& out, double value, int decimals) {
  static const double powers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
  if (decimals < 0) decimals = 0;
  if (decimals > 6) decimals = 6;
  // half away from zero, as a truncation: std::round is a call into the library
  const double scaled = std::fabs(value) * powers[decimals] + 0.5;
  // The negated test also sends NaN and infinities to snprintf.
  if (!(scaled < 1e15)) {  // beyond what a long long holds exactly
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    out += buffer;
    return;
  }
  auto whole = static_cast<unsigned long long>(scaled);
  char buffer[32];
  char* const end = buffer + sizeof buffer;
  char* first = end;
  for (int d = 0; d < decimals; ++d) {
    *--first = static_cast<char>('0' + whole % 10);
    whole /= 10;
  }
  if (decimals > 0) *--first = '.';
  do {
    *--first = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  // The sign follows the rounded whole: -0.004 with 2 places gives 0.9, truncated to 0, so "0.00"
  // with no minus.
  if (value < 0 && static_cast<unsigned long long>(scaled) != 0) *--first = '-';
  out.append(first, static_cast<size_t>(end - first));
}

}  // namespace rwm
