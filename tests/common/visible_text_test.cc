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

// Every C1 control (0x80 to 0x9f) drives an eight-bit terminal: OSC 0x9d and
// ST 0x9c make a window title. A byte of that range is shown as "?" unless it
// is part of valid UTF-8 text, and U+0080 to U+009F (C2 80 to C2 9F) as "??".
TEST(VisibleText, EveryC1ControlBecomesOneColumnEachAndUtf8TextStays) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"\x9d" "0;PWNED\x9c", "?0;PWNED?"},                  // OSC ... ST: a window title
      {"\xc2\x9d" "0;PWNED\xc2\x9c", "??0;PWNED??"},        // the same as UTF-8
      {"\x80\x85\x90\x9f", "????"},                         // every byte of the range
      {"\xc2\x80\xc2\x9f", "????"},                         // U+0080 and U+009F
      {"\xc2\xa0\xc2\xbf", "\xc2\xa0\xc2\xbf"},             // U+00A0 on: no controls
      {"Gleichl\xc3\xa4ufigkeit", "Gleichl\xc3\xa4ufigkeit"}, // valid UTF-8 stays
      {"t\xe2\x82\x82", "t\xe2\x82\x82"},                   // subscript two: 82 82 are its own
      {"\xf0\x9f\x8c\xb2 tree", "\xf0\x9f\x8c\xb2 tree"},   // four bytes, 9f and 8c its own
      {"\xe2\x82", "\xe2?"},                                // a sequence cut short
      {"\xc0\x80", "\xc0?"},                                // an overlong form is none
      {"\xed\xa0\x80", "\xed\xa0?"},                        // nor a surrogate
      {"caf\xe9\x9d", "caf\xe9?"},                           // Latin-1 text stays, the control not
      {"\xc3\x9d", "\xc3\x9d"},                              // U+00DD, a letter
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
