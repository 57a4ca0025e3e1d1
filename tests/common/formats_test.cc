/*
 * Tests formatInt, formatFixed and padRight. A number too wide for its field becomes a field of
 * '*'. formatFixed must round exactly as printf does, and padRight fills out to, or cuts to, the
 * given width.
 */
#include "common/formats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace rwm {
namespace {

TEST(Formats, Integers) {
  struct Case { long long value; int width; const char* text; };
  // -1000 needs five characters, so width 4 gives stars. The smallest long long is written in
  // full, with no overflow from taking its magnitude.
  const Case cases[] = {
      {0, 4, "   0"},     {1998, 4, "1998"}, {-999, 4, "-999"}, {-1000, 4, "****"},
      {10000, 4, "****"}, {12, 2, "12"},     {123, 2, "**"},    {5, 6, "     5"},
      {-9223372036854775807LL - 1, 20, "-9223372036854775808"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, formatInt(c.value, c.width)) << c.value;
}

TEST(Formats, FixedPoint) {
  struct Case { double value; int width; int decimals; const char* text; };
  // The float 0.512f widens to a double slightly off 0.512, yet it still prints as " 0.512". -10.0
  // would need seven characters in a width of 6.
  const Case cases[] = {
      {0.0, 6, 3, " 0.000"},       {0.512f, 6, 3, " 0.512"},   {99.999, 6, 3, "99.999"},
      {100.0, 6, 3, "******"},     {-9.999, 6, 3, "-9.999"},   {-10.0, 6, 3, "******"},
      {1.755f, 9, 3, "    1.755"}, {12.3456, 7, 3, " 12.346"}, {1234.5, 7, 3, "*******"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, formatFixed(c.value, c.width, c.decimals)) << c.value;
}

// Exactly as printf rounds: on the binary value, a true tie to the even digit.
TEST(Formats, FixedPointRoundsAsPrintfDoes) {
  auto printfText = [](double value, int width, int decimals) {
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
    // The reference applies the same rule as formatFixed: printf output longer than the width
    // becomes that many stars.
    return length > width ? std::string(width, '*') : std::string(buffer);
  };
  // Some of these values are exact binary ties, and 0.125 rounds to 0.12 at two decimals by going
  // to the even digit. Others only look like ties: 2.675 is stored just below, so it rounds to
  // 2.67. The rest test very small, very large and near-integer limits.
  const double edges[] = {0.125, 0.375, -0.625, 2.675, 1.005, 0.995, 9.995, -0.001, -0.0, 0.005,
                          0.015, 0.5, 1.5, 2.5, -2.5, 0.45, 1e-300, 123456.785, 4503599627370495.0,
                          1e17, -1e300, 0.999999999, 4.35, 0.0049999999999999999};
  for (double v : edges)
    for (int decimals = 0; decimals <= 4; ++decimals)
      EXPECT_EQ(printfText(v, 30, decimals), formatFixed(v, 30, decimals)) << v << " " << decimals;
  // A negative value that rounds to zero keeps its sign.
  EXPECT_EQ(" -0.00", formatFixed(-0.001, 6, 2));
  // The fixed seed makes every run test the same values.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> r(-1, 1);
  std::uniform_int_distribution<int> exponent(-8, 12), decimals(0, 9);
  for (int k = 0; k < 200000; ++k) {
    const int e = exponent(random);
    // values near a rounding edge as well as anywhere
    double v = r(random) * std::pow(10.0, e);
    const int d = decimals(random);
    // For odd k, the value is moved to the halfway point between two d-decimal results, then one
    // step toward 0 or toward 1e300. This tests both sides of a rounding edge.
    if (k % 2) v = std::nextafter(std::round(v * std::pow(10.0, d)) / std::pow(10.0, d) + 0.5 / std::pow(10.0, d),
                                  k % 4 == 1 ? 0.0 : 1e300);
    ASSERT_EQ(printfText(v, 24, d), formatFixed(v, 24, d)) << v << " " << d;
  }
}

TEST(Formats, PadRight) {
  EXPECT_EQ("ab.raw              ", padRight("ab.raw", 20));
  // A text longer than the width is cut to the width.
  EXPECT_EQ("abcdefghijklmnopqrst", padRight("abcdefghijklmnopqrstuvwxyz", 20));
}

}  // namespace
}  // namespace rwm
