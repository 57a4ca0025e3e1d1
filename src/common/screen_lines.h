#pragma once
// Screens are built as lists of whole lines and written in one place.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/dialogue.h"

namespace rwm {

using ScreenLines = std::vector<std::string>;

// Most texts of the screens stand this many columns in.
inline constexpr size_t textIndent = 14;

// `columns` blanks, then the text.
std::string indentText(std::string_view text, size_t columns = textIndent);

// Each text after textIndent blanks; an empty text stays an empty line.
ScreenLines indented(std::initializer_list<std::string> texts);

// Each line followed by a line end.
void showLines(Dialogue& dialogue, const ScreenLines& lines);

// `text` in lines of at most `width` columns, broken at blanks (the blanks
// at a break dropped), a word longer than a line cut where the line ends;
// every line after the first `continuationIndent` blanks in (less than
// `width`). An empty text is one empty line.
ScreenLines wrapText(std::string_view text, size_t width, size_t continuationIndent);

// The width of the terminals the program is read in: every line it adds to
// the screens it has always shown fits it.
inline constexpr size_t screenColumns = 80;

// `name` (a device, a file, a path) in at most `width` columns: a longer one
// keeps its end, where a device's or a file's own name stands, after "...".
std::string shortenedFromFront(std::string_view name, size_t width);

// `head`, `name` and `tail` as one line after `indent` blanks, the name
// shortened from the front so that the line fits screenColumns.
std::string lineWithName(std::string_view head, std::string_view name, std::string_view tail,
                         size_t indent = textIndent);

// A message the program adds to a screen: `text` after `indent` blanks in
// lines that fit screenColumns, broken at blanks, each line after the first
// `hang` columns further in; a word too long for a line (a long path) is
// shortened from the front. Control bytes are the caller's to make visible.
ScreenLines messageLines(std::string_view text, size_t indent = textIndent, size_t hang = 0);

// The lines as one text, a line end between each two (none after the last).
std::string joinedLines(const ScreenLines& lines);

// `more` added at the end of `lines`.
void append(ScreenLines& lines, const ScreenLines& more);
// Those of `more` that `lines` does not hold yet: a thing told once.
void appendNew(ScreenLines& lines, const ScreenLines& more);

}  // namespace rwm
