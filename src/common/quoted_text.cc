/*
 * Writes and reads back one line of tokens. quotedText escapes a text into double quotes.
 * splitQuotedLine splits a line at blanks and undoes those escapes inside quoted tokens, so each
 * written text returns byte for byte.
 */
#include "common/quoted_text.h"

#include <cctype>
#include <cstdlib>

namespace rwm {

std::string quotedText(std::string_view text) {
  static const char hex[] = "0123456789abcdef";
  std::string out = "\"";
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    // A quote or backslash inside the text gets a backslash first, so the reader never takes an
    // inner quote for the end of the text.
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else {
      out += "\\x";
      // A line end, byte 10, becomes \x0a: the high nibble and then the low one, always two
      // digits, as the reader demands.
      out += hex[byte >> 4];
      out += hex[byte & 15];
    }
  }
  return out + "\"";
}

bool splitQuotedLine(std::string_view line, std::vector<TextToken>* tokens) {
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    TextToken token;
    if (line[i] != '"') {
      while (i < line.size() && line[i] != ' ') token.text += line[i++];
      tokens->push_back(token);
      continue;
    }
    token.quoted = true;
    ++i;
    for (;;) {
      // An unclosed quote, or a backslash last on the line, fails the whole line; tokens already
      // pushed stay in the vector.
      if (i >= line.size()) return false;
      char c = line[i++];
      if (c == '"') break;
      if (c != '\\') {
        token.text += c;
        continue;
      }
      if (i >= line.size()) return false;
      char e = line[i++];
      if (e == '"' || e == '\\') {
        token.text += e;
      } else if (e == 'x' && i + 2 <= line.size() && std::isxdigit(static_cast<unsigned char>(line[i])) &&
                 std::isxdigit(static_cast<unsigned char>(line[i + 1]))) {
        std::string hex(line.substr(i, 2));
        token.text += static_cast<char>(std::strtol(hex.c_str(), nullptr, 16));
        i += 2;
      } else {
        return false;
      }
    }
    // A closing quote must be followed by a blank or the line's end, so "ab"c fails.
    if (i < line.size() && line[i] != ' ') return false;
    tokens->push_back(token);
  }
  return true;
}

}  // namespace rwm
