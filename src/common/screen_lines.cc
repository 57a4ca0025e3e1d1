/*
 * Builds screen lines as strings before they are shown. Texts are indented, wrapped at blanks to a
 * width, and long names are shortened from the front so a line fits screenColumns. The resulting
 * lines are written by showLines, or joined, appended or merged without repeats.
 */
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
    // A continuation indent at or beyond the width still leaves room for one character, so each
    // pass consumes text and the loop ends.
    const size_t room = width > indent ? width - indent : 1;
    size_t end = text.size();
    size_t next = end;
    if (text.size() > room) {
      // "abc def" with room 5 finds the blank at 3: the line is "abc" and the next starts at
      // "def".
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

std::string shortenedFromFront(std::string_view name, size_t width) {
  constexpr std::string_view ellipsis = "...";
  if (name.size() <= width) return std::string(name);
  // "/data/file.txt" in 8 columns keeps its last 5 characters as "...e.txt"; widths of 3 or less
  // give only dots.
  if (width <= ellipsis.size()) return std::string(ellipsis.substr(0, width));
  return std::string(ellipsis) + std::string(name.substr(name.size() - (width - ellipsis.size())));
}

std::string lineWithName(std::string_view head, std::string_view name, std::string_view tail, size_t indent) {
  const size_t taken = indent + head.size() + tail.size();
  // When head, tail and indent already fill the screen, the name shrinks to nothing.
  const size_t room = screenColumns > taken ? screenColumns - taken : 0;
  return indentText(std::string(head) + shortenedFromFront(name, room) + std::string(tail), indent);
}

ScreenLines messageLines(std::string_view text, size_t indent, size_t hang) {
  // Each word is made to fit the narrower room of a continued line, so that
  // wherever the breaks fall no word is cut.
  const size_t room = screenColumns > indent + hang ? screenColumns - indent - hang : 1;
  std::string words;
  size_t at = 0;
  while (at < text.size()) {
    // Consecutive blanks yield empty words, which stay as doubled blanks.
    const size_t end = std::min(text.find(' ', at), text.size());
    words += shortenedFromFront(text.substr(at, end - at), room);
    if (end < text.size()) words += ' ';
    at = end + 1;
  }
  // The indent is capped at screenColumns-1 so the width is at least 1; the indent is added to
  // each line after wrapping.
  ScreenLines lines = wrapText(words, screenColumns - std::min(indent, screenColumns - 1), hang);
  for (std::string& line : lines) line = indentText(line, indent);
  return lines;
}

std::string joinedLines(const ScreenLines& lines) {
  std::string text;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (k > 0) text += '\n';
    text += lines[k];
  }
  return text;
}

void append(ScreenLines& lines, const ScreenLines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

void appendNew(ScreenLines& lines, const ScreenLines& more) {
  for (const std::string& line : more)
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
}

}  // namespace rwm
