#pragma once
// How one line of the help file appears on the screen.
#include <string>
#include <string_view>

namespace rwm {

// Columns 1 to 6 of a help file line are its margin and never shown; at most
// this many columns follow them on the screen.
inline constexpr size_t helpMargin = 6;
inline constexpr size_t helpColumns = 80;

// Six blanks, then columns 7 to 86 of the line, padded with blanks. On a
// screen narrower than that (`screenColumns` 1 to 85) the padding would wrap
// onto a line of its own, so there the line ends at its last character; 0
// stands for a pipe or a file, which get the padded line.
std::string helpScreenLine(std::string_view fileLine, int screenColumns = 0);

}  // namespace rwm
