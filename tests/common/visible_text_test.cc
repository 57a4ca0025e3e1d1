#include "common/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace rwm {
namespace {

using namespace std::string_literals;

TEST(VisibleText, ControlBytesBecomeOneColumnEach) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"ABC01   1998", "ABC01   1998"},
      {"\x1b]0;owned\x07title", "?]0;owned?title"},     // window title
      {"\x1b[2J\x1b[31mred", "?[2J?[31mred"},             // clear, colour
      {"a\tb\rc\nd\x7f" "e", "a?b?c?d?e"},
      {"\x01\x1f\x20", "?? "},                            // 1 and 31 are, the blank is not
      {"12.34\r\0\0"s, "12.34?\0\0"s},                    // a cleared reply's NULs stay
      {"Gl\xc3\xa4nz\xe9", "Gl\xc3\xa4nz\xe9"},           // letters of other alphabets stay
      {"\x9b" "2J" "ab", "?2Jab"},                           // CSI of an eight-bit terminal
      {"\xc2\x9b" "31m" "red", "??31mred"},                 // and its UTF-8 form
      {"\xc2\xa0\xc2", "\xc2\xa0\xc2"},                    // other C2 sequences, a last C2
  };
  for (const Case& c : cases) {
    std::string shown = visibleText(c.text);
    EXPECT_EQ(c.shown, shown);
    EXPECT_EQ(c.text.size(), shown.size());
  }
}

TEST(VisibleText, FileNameKeepsItsTwentyColumns) {
  EXPECT_EQ("ab?[2J.raw          ", shownFileName("ab\x1b[2J.raw"));
  EXPECT_EQ("abcdefghijklmnopqrst", shownFileName("abcdefghijklmnopqrstuvwxyz"));
}

TEST(VisibleText, EscapesTellEveryByteApart) {
  struct Case {
    std::string bytes;
    std::string shown;
  };
  const Case cases[] = {
      {"X     12.345\r", "X     12.345\\r"},
      {"+00012.345\r\n", "+00012.345\\r\\n"},
      {"\0\t\x1b[2J"s, "\\0\\t\\x1b[2J"},
      {"a\\b", "a\\\\b"},
      {"\x7f\x80\xff", "\\x7f\\x80\\xff"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.shown, escapedText(c.bytes));
}

}  // namespace
}  // namespace rwm
