#include "common/screen_lines.h"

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

void append(ScreenLines& lines, const ScreenLines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

}  // namespace rwm
