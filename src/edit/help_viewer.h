#pragma once
// How one line of the help file appears on the screen.
#include <string>
#include <string_view>

namespace rwm {

// Columns 1 to 6 of a help file line are its margin and never shown; at most
// this many columns follow them on the screen.
inline constexpr size_t helpMargin = 6;
inline constexpr size_t helpColumns = 80;

// Six blanks, then columns 7 to 86 of the line, padded with blanks.
std::string helpScreenLine(std::string_view fileLine);

}  // namespace rwm
