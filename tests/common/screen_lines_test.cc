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

}  // namespace
}  // namespace rwm
