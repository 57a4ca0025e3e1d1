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

// `more` added at the end of `lines`.
void append(ScreenLines& lines, const ScreenLines& more);
// Those of `more` that `lines` does not hold yet: a thing told once.
void appendNew(ScreenLines& lines, const ScreenLines& more);

}  // namespace rwm
