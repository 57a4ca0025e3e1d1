/*
 * Tests the parsers that turn an operator's typed reply into values: fixed-width text fields, the
 * quit and restart words, command codes, integers taken from a fixed number of columns, free-form
 * integers and reals, and true or false answers. Each parser returns a Parsed<T> whose kind is
 * Value, Empty or Unreadable, and its value is checked only when the kind is Value.
 */
#include "common/replies.h"

#include <gtest/gtest.h>

namespace rwm {
namespace {

// textField cuts the text to the width or pads it with blanks, and it keeps embedded NUL bytes as
// ordinary characters.
TEST(Replies, TextFieldCutsAndPads) {
  EXPECT_EQ("abcdefgh", textField("abcdefghij", 8));
  EXPECT_EQ("ab      ", textField("ab", 8));
  EXPECT_EQ("        ", textField("", 8));
  std::string withNul("a\0b", 3);
  EXPECT_EQ(std::string("a\0b  ", 5), textField(withNul, 5));
}

TEST(Replies, QuitAndRestart) {
  struct Case { const char* reply; bool quit; bool restart; };
  // Quit is q in either case followed only by blanks. Restart must be written all in lower case or
  // all in upper case, again followed only by blanks.
  const Case cases[] = {
      {"q", true, false},       {"Q", true, false},      {"q   ", true, false},
      {"qu", false, false},     {" q", false, false},    {"quit", false, false},
      {"restart", false, true}, {"RESTART", false, true}, {"Restart", false, false},
      {"restart x", false, false}, {"restart  ", false, true}, {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.quit, isQuitReply(c.reply)) << c.reply;
    EXPECT_EQ(c.restart, isRestartReply(c.reply)) << c.reply;
  }
}

TEST(Replies, CommandCodes) {
  struct Case { const char* reply; const char* code; bool match; };
  // A mixed-case code never matches. A two-letter code also matches a longer word, as exit does
  // for ex. A one-letter code matches only when a blank or the end follows it, so c more matches
  // but cc and qu do not.
  const Case cases[] = {
      {"ex", "ex", true},   {"EX", "ex", true},  {"Ex", "ex", false}, {"eX", "ex", false},
      {"exit", "ex", true}, {"c", "c", true},    {"C", "c", true},    {"c more", "c", true},
      {"cc", "c", false},   {"", "c", false},    {"q", "q", true},    {"qu", "q", false},
      {"rs", "rs", true},   {"Rs", "rs", false}, {"r", "rs", false},  {"r", "r", true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.match, matchesCode(c.reply, c.code)) << c.reply << " " << c.code;
}

TEST(Replies, ColumnIntegers) {
  struct Case { const char* reply; size_t columns; ReplyKind kind; long value; };
  // The reply is cut to the column count first. 0150391 in six columns reads 015039, which is
  // 15039, and 3x in one column reads 3. Blanks anywhere are skipped, and an empty or blank field
  // reads 0.
  const Case cases[] = {
      {"", 6, ReplyKind::Value, 0},          {"   ", 6, ReplyKind::Value, 0},
      {"150391", 6, ReplyKind::Value, 150391}, {"0150391", 6, ReplyKind::Value, 15039},
      {" 1 5 ", 6, ReplyKind::Value, 15},    {"12ab", 6, ReplyKind::Unreadable, 0},
      {"-3", 2, ReplyKind::Value, -3},       {"3x", 1, ReplyKind::Value, 3},
      {"+7", 2, ReplyKind::Value, 7},        {"-", 2, ReplyKind::Unreadable, 0},
      {"1.5", 4, ReplyKind::Unreadable, 0},
      // the range of an int, however many digits
      {"2147483647", 10, ReplyKind::Value, 2147483647}, {"2147483648", 10, ReplyKind::Unreadable, 0},
      {"-2147483648", 11, ReplyKind::Value, -2147483648L}, {"-2147483649", 11, ReplyKind::Unreadable, 0},
      {"0000000000000000000007", 22, ReplyKind::Value, 7},
      {"99999999999999999999", 20, ReplyKind::Unreadable, 0},
      // blanks anywhere, tabs too; the sign before every digit
      {"- 1", 3, ReplyKind::Value, -1},      {"\t4\t", 3, ReplyKind::Value, 4},
      {"1-", 2, ReplyKind::Unreadable, 0},   {"+-1", 3, ReplyKind::Unreadable, 0},
      {"1 -", 3, ReplyKind::Unreadable, 0},  {" + ", 3, ReplyKind::Unreadable, 0},
  };
  for (const Case& c : cases) {
    // Preset to -1, so the check shows that columnNumber leaves the value untouched when it fails.
    long value = -1;
    // columnNumber takes the field already cut, while parseColumnInt takes the whole reply and the
    // column count, and both must give the same answer.
    const std::string_view field = std::string_view(c.reply).substr(0, c.columns);
    EXPECT_EQ(c.kind == ReplyKind::Value, columnNumber(field, &value)) << c.reply;
    EXPECT_EQ(c.kind == ReplyKind::Value ? c.value : -1, value) << c.reply;
    Parsed<long> p = parseColumnInt(c.reply, c.columns);
    EXPECT_EQ(c.kind, p.kind) << c.reply;
    if (c.kind == ReplyKind::Value) {
      EXPECT_EQ(c.value, p.value) << c.reply;
    }
  }
}

// parseFreeInt reads the leading integer after blanks and ignores text after it, as in -5 years
// and 3,4. A decimal point, or a number too large, makes the reply unreadable rather than cut.
TEST(Replies, FreeNumbers) {
  EXPECT_EQ(ReplyKind::Empty, parseFreeInt("").kind);
  EXPECT_EQ(ReplyKind::Empty, parseFreeInt("   \t").kind);
  EXPECT_EQ(1950, parseFreeInt("  1950  ").value);
  EXPECT_EQ(-5, parseFreeInt("-5 years").value);
  EXPECT_EQ(3, parseFreeInt("3,4").value);
  EXPECT_EQ(ReplyKind::Unreadable, parseFreeInt("abc").kind);
  EXPECT_EQ(ReplyKind::Unreadable, parseFreeInt("12.5").kind);
  EXPECT_EQ(ReplyKind::Unreadable, parseFreeInt("99999999999999").kind);
  EXPECT_DOUBLE_EQ(9.5, parseFreeReal("9.5").value);
  EXPECT_DOUBLE_EQ(2.0, parseFreeReal(" 2 ").value);
  EXPECT_DOUBLE_EQ(-0.25, parseFreeReal("-.25").value);
  // d is accepted as an exponent letter: 1.5d2 is 1.5 times 10 squared, which is 150.
  EXPECT_DOUBLE_EQ(150.0, parseFreeReal("1.5d2").value);
  // Words such as nan, hexadecimal forms and a lone point are all refused.
  EXPECT_EQ(ReplyKind::Unreadable, parseFreeReal("nan").kind);
  EXPECT_EQ(ReplyKind::Unreadable, parseFreeReal("0x10").kind);
  EXPECT_EQ(ReplyKind::Unreadable, parseFreeReal(".").kind);
  EXPECT_EQ(ReplyKind::Empty, parseFreeReal("").kind);
}

TEST(Replies, TrueFalse) {
  struct Case { const char* reply; ReplyKind kind; bool value; };
  // Leading blanks and one leading point are skipped, then t or f in either case decides and any
  // later text is ignored, as in false yes. Other words and digits are unreadable.
  const Case cases[] = {
      {"t", ReplyKind::Value, true},       {"T", ReplyKind::Value, true},
      {".true.", ReplyKind::Value, true},  {"  true", ReplyKind::Value, true},
      {"f", ReplyKind::Value, false},      {".F", ReplyKind::Value, false},
      {"false yes", ReplyKind::Value, false}, {"", ReplyKind::Empty, false},
      {"   ", ReplyKind::Empty, false},    {"yes", ReplyKind::Unreadable, false},
      {".", ReplyKind::Unreadable, false}, {"1", ReplyKind::Unreadable, false},
  };
  for (const Case& c : cases) {
    Parsed<bool> p = parseTrueFalse(c.reply);
    EXPECT_EQ(c.kind, p.kind) << c.reply;
    if (c.kind == ReplyKind::Value) {
      EXPECT_EQ(c.value, p.value) << c.reply;
    }
  }
}

}  // namespace
}  // namespace rwm
