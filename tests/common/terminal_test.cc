#include "common/terminal.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace rwm {
namespace {

// Standard input replaced by a text for the length of a test.
class StandardInput {
 public:
  explicit StandardInput(const std::string& text) : text_(text), saved_(std::cin.rdbuf(text_.rdbuf())) {
    std::cin.clear();
  }
  ~StandardInput() {
    std::cin.rdbuf(saved_);
    std::cin.clear();
  }

 private:
  std::istringstream text_;
  std::streambuf* saved_;
};

TEST(StdTerminal, ReadsLinesOfAnyLengthWithNulBytesAndALastLineWithoutLineEnd) {
  const std::string huge(1 << 20, 'x');
  const std::string withNul("a\0b", 3);
  StandardInput input(huge + "\n" + withNul + "\r\n" + "\n" + "last");
  StdTerminal terminal;
  std::string line;
  ASSERT_TRUE(terminal.readLine(&line));
  EXPECT_EQ(huge, line);
  ASSERT_TRUE(terminal.readLine(&line));
  EXPECT_EQ(withNul, line);
  ASSERT_TRUE(terminal.readLine(&line));
  EXPECT_EQ("", line);
  ASSERT_TRUE(terminal.readLine(&line));
  EXPECT_EQ("last", line);
  // End of input stays the end: no line is made up, however often it is asked.
  EXPECT_FALSE(terminal.readLine(&line));
  EXPECT_FALSE(terminal.readLine(&line));
}

TEST(StdTerminal, EmptyInputEndsAtOnce) {
  StandardInput input("");
  StdTerminal terminal;
  std::string line = "old";
  EXPECT_FALSE(terminal.readLine(&line));
  EXPECT_EQ("", line);
}

}  // namespace
}  // namespace rwm
