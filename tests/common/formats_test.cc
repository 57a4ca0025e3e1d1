#include "common/formats.h"

#include <gtest/gtest.h>

namespace rwm {
namespace {

TEST(Formats, Integers) {
  struct Case { long long value; int width; const char* text; };
  const Case cases[] = {
      {0, 4, "   0"},     {1998, 4, "1998"}, {-999, 4, "-999"}, {-1000, 4, "****"},
      {10000, 4, "****"}, {12, 2, "12"},     {123, 2, "**"},    {5, 6, "     5"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, formatInt(c.value, c.width)) << c.value;
}

TEST(Formats, FixedPoint) {
  struct Case { double value; int width; int decimals; const char* text; };
  const Case cases[] = {
      {0.0, 6, 3, " 0.000"},       {0.512f, 6, 3, " 0.512"},   {99.999, 6, 3, "99.999"},
      {100.0, 6, 3, "******"},     {-9.999, 6, 3, "-9.999"},   {-10.0, 6, 3, "******"},
      {1.755f, 9, 3, "    1.755"}, {12.3456, 7, 3, " 12.346"}, {1234.5, 7, 3, "*******"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, formatFixed(c.value, c.width, c.decimals)) << c.value;
}

TEST(Formats, PadRight) {
  EXPECT_EQ("ab.raw              ", padRight("ab.raw", 20));
  EXPECT_EQ("abcdefghijklmnopqrst", padRight("abcdefghijklmnopqrstuvwxyz", 20));
}

}  // namespace
}  // namespace rwm
