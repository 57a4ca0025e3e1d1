#pragma once
// The texts of the program's own line-based files (the journal, the mark of
// a write-out): a text written in double quotes with \" \\ and \xHH escapes,
// so that any bytes, blanks and line ends included, stand on one line and
// read back exactly.
#include <string>
#include <string_view>
#include <vector>

namespace rwm {

// `text` in quotes, every byte outside printable ASCII as \xHH.
std::string quotedText(std::string_view text);

struct TextToken {
  std::string text;
  bool quoted = false;
};

// Splits a line at blanks; a quoted text is one token, its escapes decoded.
// False when a quoted text is not closed or holds a wrong escape.
bool splitQuotedLine(std::string_view line, std::vector<TextToken>* tokens);

}  // namespace rwm
