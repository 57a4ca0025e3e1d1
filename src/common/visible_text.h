#pragma once
// Text from outside the program (lines of a data file, a display's reply, a
// name typed or stored) shown on the terminal: control bytes in it must not
// drive the terminal (an escape sequence could clear the screen, retitle the
// window or hide what follows).
#include <string>
#include <string_view>

namespace rwm {

// What a control byte shows as on a column-exact screen: one column, so the
// fields after it stay where they belong.
inline constexpr char controlStandIn = '?';

// `text` with every control byte (1 to 31 and 127) as controlStandIn, and so
// every C1 control an eight-bit terminal obeys (OSC 0x9d and ST 0x9c make a
// window title, 0x9b introduces a control sequence): a byte 0x80 to 0x9f that
// is not part of valid UTF-8, and U+0080 to U+009F (C2 80 to C2 9F), one
// stand-in per byte so every field keeps its width. Valid UTF-8 text stays,
// and so do the other bytes of text in a single-byte encoding.
// NUL stays: a terminal shows nothing for it and obeys nothing in it, and the
// read error screen shows a cleared reply buffer's NUL bytes as they stand.
std::string visibleText(std::string_view text);

// A file name in the 20 columns screens give it, control bytes made visible.
std::string shownFileName(std::string_view name);

// `bytes` with each control byte, backslash and byte above 126 as an escape
// (\r, \n, \t, \0, \\, \xHH otherwise): every byte can be told apart, for
// a line that need not keep columns.
std::string escapedText(std::string_view bytes);

}  // namespace rwm
