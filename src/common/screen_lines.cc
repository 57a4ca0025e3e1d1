#include "common/screen_lines.h"

#include "common/formats.h"

namespace rwm {

void showLines(Dialogue& dialogue, const ScreenLines& lines) {
  for (const std::string& text : lines) dialogue.line(text);
}

ScreenLines indented(size_t indent, std::initializer_list<std::string> texts) {
  ScreenLines lines;
  for (const std::string& text : texts) lines.push_back(spaces(indent) + text);
  return lines;
}

void append(ScreenLines& lines, const ScreenLines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

}  // namespace rwm
