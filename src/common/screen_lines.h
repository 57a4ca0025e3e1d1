#pragma once
// Screens are built as lists of whole lines and written in one place.
#include <string>
#include <vector>

#include "common/dialogue.h"

namespace rwm {

using ScreenLines = std::vector<std::string>;

// Each line followed by a line end.
void showLines(Dialogue& dialogue, const ScreenLines& lines);

// `indent` blanks before each text.
ScreenLines indented(size_t indent, std::initializer_list<std::string> texts);

// `more` added at the end of `lines`.
void append(ScreenLines& lines, const ScreenLines& more);

}  // namespace rwm
