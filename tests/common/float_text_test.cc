/*
 * Tests that exactFloatText writes the shortest text that parseExactFloat reads back to the same
 * bits, and that parseExactFloat accepts only a text that is entirely one number in float range.
 */
#include "common/float_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace rwm {
namespace {

// The bits are compared, not the values, so -0 and 0 stay apart, which == would treat as equal.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(FloatText, ShortestTextThatReadsBackTheSameValue) {
  struct Case {
    float value;
    const char* text;
  };
  // 1/3 needs eight digits to come back exactly. Very small and very large values take exponent
  // form.
  const Case cases[] = {
      {0.0f, "0"},          {-0.0f, "-0"},           {1.234f, "1.234"},
      {0.1f, "0.1"},        {12.345f, "12.345"},     {1.0f / 3.0f, "0.33333334"},
      {123456.7f, "123456.7"}, {1e-30f, "1e-30"},  {3.4028235e38f, "3.4028235e+38"},
      {-9.5f, "-9.5"},      {std::numeric_limits<float>::infinity(), "inf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.text, exactFloatText(c.value)) << c.text;
    float back = 0.0f;
    ASSERT_TRUE(parseExactFloat(exactFloatText(c.value), &back)) << c.text;
    EXPECT_TRUE(sameBits(c.value, back)) << c.text;
  }
}

TEST(FloatText, EveryValueOfARangeReadsBackBitForBit) {
  // Display positions and the widths their differences make.
  for (int thousandths = -3000; thousandths <= 250000; thousandths += 13) {
    float position = static_cast<float>(thousandths / 1000.0);
    float width = position - 1.111f;
    for (float value : {position, width, std::nextafter(position, 1e9f)}) {
      float back = 0.0f;
      ASSERT_TRUE(parseExactFloat(exactFloatText(value), &back)) << value;
      ASSERT_TRUE(sameBits(value, back)) << exactFloatText(value);
    }
  }
}

TEST(FloatText, OnlyAWholeNumberIsRead) {
  float value = 7.0f;
  // Blanks, trailing characters, a value beyond float range and a decimal comma are all refused.
  for (const char* text : {"", " 1", "1 ", "1.5x", "x", "1e39", "-1e39", "0x", "1,5"})
    EXPECT_FALSE(parseExactFloat(text, &value)) << '"' << text << '"';
  // A refused text leaves the output unchanged.
  EXPECT_EQ(7.0f, value);
  // Underflow is accepted and reads 0, while overflow above is refused.
  EXPECT_TRUE(parseExactFloat("1e-50", &value));  // below the smallest float: 0
  EXPECT_EQ(0.0f, value);
}

}  // namespace
}  // namespace rwm
