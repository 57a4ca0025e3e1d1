#include "common/screen_lines.h"

#include <algorithm>

#include "common/formats.h"

namespace rwm {

std::string indentText(std::string_view text, size_t columns) { return spaces(columns) + std::string(text); }

ScreenLines indented(std::initializer_list<std::string> texts) {
  ScreenLines lines;
  for (const std::string& text : texts) lines.push_back(text.empty() ? text : indentText(text));
  return lines;
}

void showLines(Dialogue& dialogue, const ScreenLines& lines) {
  for (const std::string& text : lines) dialogue.line(text);
}

ScreenLines wrapText(std::string_view text, size_t width, size_t continuationIndent) {
  ScreenLines lines;
  size_t indent = 0;
  do {
    const size_t room = width > indent ? width - indent : 1;
    size_t end = text.size();
    size_t next = end;
    if (text.size() > room) {
      const size_t blank = text.rfind(' ', room);
      const size_t wordStart = blank == std::string_view::npos ? 0 : text.find_last_not_of(' ', blank);
      if (blank == std::string_view::npos || wordStart == std::string_view::npos) {
        end = next = room;  // no blank after a word: the word is cut
      } else {
        end = wordStart + 1;
        next = blank;
      }
    }
    lines.push_back(spaces(indent) + std::string(text.substr(0, end)));
    text.remove_prefix(next);
    const size_t rest = text.find_first_not_of(' ');
    text.remove_prefix(rest == std::string_view::npos ? text.size() : rest);
    indent = continuationIndent;
  } while (!text.empty());
  return lines;
}

void append(ScreenLines& lines, const ScreenLines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

void appendNew(ScreenLines& lines, const ScreenLines& more) {
  for (const std::string& line : more)
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
}

}  // namespace rwm
