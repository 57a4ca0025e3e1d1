#include "crossdate/markup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace rwm {
namespace {

TEST(MarkupText, EveryByteBecomesWellFormedUtf8Text) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"ABC01", "ABC01"},
      {"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c&#39;"},
      {std::string("a\x1b[2Jb\x7f\tc\0", 10), "a?[2Jb??c?"},  // control bytes, NUL too
      {"Gl\xc3\xa4ufigkeit \xe2\x80\x93 \xf0\x9f\x8c\xb2", "Gl\xc3\xa4ufigkeit \xe2\x80\x93 \xf0\x9f\x8c\xb2"},
      {"Gl\xe4ufigkeit", "Gl\xc3\xa4ufigkeit"},  // Latin-1
      {"\xc3", "\xc3\x83"},                      // a lead byte at the end
      {"\xc3(", "\xc3\x83("},                    // a lead byte without its continuation
      {"\xed\xa0\x80", "\xc3\xad\xc2\xa0?"},      // a surrogate is no UTF-8: Latin-1, 0x80 a control
      {"\xc0\xaf", "\xc3\x80\xc2\xaf"},          // an overlong form
      {"\xc2\x9b" "2J", "?2J"},                  // a C1 control in UTF-8
      {"\x9b" "2J", "?2J"},                      // the same in Latin-1
  };
  for (const Case& c : cases) EXPECT_EQ(c.out, markupText(c.in)) << c.in;
}

TEST(AppendDecimal, RoundsToItsPlacesWithoutANegativeZero) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {0, 1, "0.0"},        {1.25, 1, "1.3"},     {-1.25, 1, "-1.3"},   {-0.04, 1, "0.0"},
      {4.605170, 6, "4.605170"}, {0.0005, 3, "0.001"}, {12.5, 0, "13"},  {-7, 0, "-7"},
      {123456.789, 2, "123456.79"}, {1e20, 1, "100000000000000000000.0"},
  };
  for (const Case& c : cases) {
    std::string out = "x";
    appendDecimal(out, c.value, c.decimals);
    EXPECT_EQ(std::string("x") + c.text, out) << c.value;
  }
}

}  // namespace
}  // namespace rwm
