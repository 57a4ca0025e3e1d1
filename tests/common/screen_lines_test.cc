/*
 * Tests the helpers that lay text out on the screen. wrapText breaks text at blanks into lines of
 * a given width and indents each continuation line. shortenedFromFront fits a name into a column
 * by keeping its end after three dots. messageLines combines the two so that every line stays
 * within screenColumns, and joinedLines puts lines back together with newlines.
 */
#include "common/screen_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace rwm {
namespace {

TEST(WrapText, BreaksAtBlanksAndCutsOnlyAWordLongerThanALine) {
  struct WrapCase {
    std::string text;
    size_t width, indent;
    ScreenLines lines;
  };
  // The width includes the indent: one two three in 7 columns with indent 2 gives one two, then
  // two blanks and three, 7 columns each. A word longer than a line is cut at the width, and its
  // continuation lines carry the indent.
  const WrapCase cases[] = {
      {"fits exactly", 12, 2, {"fits exactly"}},
      {"", 10, 2, {""}},
      {"one two three", 7, 2, {"one two", "  three"}},
      {"one two three", 8, 0, {"one two", "three"}},  // the blank at the break goes
      {"one   two    three", 6, 1, {"one", " two", " three"}},
      {"/dev/serial/by-id/usb-FTDI", 10, 2, {"/dev/seria", "  l/by-id/", "  usb-FTDI"}},
      {"cannot open /dev/averyveryverylongname: gone", 16, 2,
       {"cannot open", "  /dev/averyvery", "  verylongname:", "  gone"}},
      {"    2.41 s  13 bytes", 12, 4, {"    2.41 s", "    13 bytes"}},  // leading blanks kept
      // an indent as wide as a line leaves one column after it, and no endless loop
      {"abc def", 3, 5, {"abc", "     d", "     e", "     f"}},
  };
  for (const WrapCase& c : cases) EXPECT_EQ(c.lines, wrapText(c.text, c.width, c.indent)) << c.text;
}

TEST(ShortenedFromFront, KeepsTheEndOfANameTooLongForItsColumns) {
  struct Case {
    std::string name;
    size_t width;
    std::string shown;
  };
  // Three dots and the last eight characters fill 11 columns: 3 + 8 = 11.
  const Case cases[] = {
      {"/dev/ttyUSB0", 12, "/dev/ttyUSB0"},  // fits: as it is
      {"/dev/ttyUSB0", 40, "/dev/ttyUSB0"},
      {"/dev/ttyUSB0", 11, ".../ttyUSB0"},  // its own name stays whole as long as it can
      {"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3D4-if00-port0", 30, "...SB_UART_A1B2C3D4-if00-port0"},
      {"abcdef", 4, "...f"},
      {"abcdef", 3, "..."},  // no room for anything of the name
      {"abcdef", 1, "."},
      {"abcdef", 0, ""},
      {"", 5, ""},
  };
  for (const Case& c : cases) {
    const std::string shown = shortenedFromFront(c.name, c.width);
    EXPECT_EQ(c.shown, shown) << c.name << " in " << c.width;
    // Whatever the case, the shown text is never wider than its column.
    EXPECT_LE(shown.size(), c.width);
  }
}

TEST(MessageLines, FitEightyColumnsWithLongNamesShortenedFromTheFront) {
  const std::string s14(14, ' ');
  struct Case {
    std::string text;
    size_t indent, hang;
    ScreenLines lines;
  };
  // The hang indents continuation lines further than the first line. In the last case the path is
  // shortened from its front to fit exactly: 14 + 2 + 3 dots + 16 d + 1 slash + 40 e + 4 for .raw
  // = 80 columns. The trailing dots then go onto a line of their own.
  const Case cases[] = {
      {"Warning: /dev/ttyUSB0 does not exist.", 14, 0, {s14 + "Warning: /dev/ttyUSB0 does not exist."}},
      {"cannot open /dev/ttyUSB0: Permission denied (the user may need to be in the dialout group)", 0, 2,
       {"cannot open /dev/ttyUSB0: Permission denied (the user may need to be in the", "  dialout group)"}},
      {"rwm.journal cannot be read (line 12: a reading lower than the one before it): renamed rwm.journal.damaged",
       14, 0,
       {s14 + "rwm.journal cannot be read (line 12: a reading lower than the one",
        s14 + "before it): renamed rwm.journal.damaged"}},
      // A path longer than a line keeps its end.
      {"Waiting for " + std::string(40, 'd') + "/" + std::string(40, 'e') + ".raw ...", 14, 2,
       {s14 + "Waiting for", s14 + "  ..." + std::string(16, 'd') + "/" + std::string(40, 'e') + ".raw",
        s14 + "  ..."}},
  };
  for (const Case& c : cases) {
    ScreenLines lines = messageLines(c.text, c.indent, c.hang);
    EXPECT_EQ(c.lines, lines) << c.text;
    for (const std::string& line : lines) EXPECT_LE(line.size(), screenColumns) << line;
  }
  // A newline goes only between lines, never after the last one, so an empty first line gives a
  // leading newline.
  EXPECT_EQ(s14 + "one\n" + s14 + "two", joinedLines({s14 + "one", s14 + "two"}));
  EXPECT_EQ("\nsecond", joinedLines({"", "second"}));
}

}  // namespace
}  // namespace rwm
