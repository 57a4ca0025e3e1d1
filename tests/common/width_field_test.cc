/*
 * Tests widthFitsFile, which tells whether a width in mm fits its fixed field in the file, and
 * checks it against the writer writeinc itself. It also tests the range texts that messages use.
 * The stop marker picks the precision: with -9999 the field holds -99.999 to 999.999, and with 999
 * it holds -999.99 to 9999.99.
 */
#include "common/width_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "files/writeinc.h"

namespace rwm {
namespace {

TEST(WidthField, WhatSixColumnsHoldInEachPrecision) {
  const float infinity = std::numeric_limits<float>::infinity();
  struct Case {
    float width;
    int stopMarker;
    bool fits;
  };
  // Rounding decides the edge cases: 999.9994 rounds to 999.999 and fits, while 999.9996 rounds to
  // 1000.000 and does not. Infinities and NaN never fit, and 1000.0 fits only at two decimals.
  const Case cases[] = {
      {0.736f, -9999, true},      {736.0f, -9999, true},       {999.999f, -9999, true},
      {999.9994f, -9999, true},   {999.9996f, -9999, false},   {1000.0f, -9999, false},
      {99999.0f, -9999, false},   {-99.999f, -9999, true},     {-99.9996f, -9999, false},
      {-100.0f, -9999, false},    {infinity, -9999, false},    {-infinity, -9999, false},
      {std::nanf(""), -9999, false},
      {9999.99f, 999, true},      {10000.0f, 999, false},      {-999.99f, 999, true},
      {-1000.0f, 999, false},     {1000.0f, 999, true},        {infinity, 999, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " with stop marker " + std::to_string(c.stopMarker));
    EXPECT_EQ(c.fits, widthFitsFile(c.width, c.stopMarker));
    // The writer writes a number exactly for the widths that fit.
    std::string text;
    // A width that does not fit shows up as asterisks in the written text, so the two functions
    // must agree case by case.
    writeinc(1, &c.width, 1990, text, "AB1", 1, "", false, c.stopMarker);
    EXPECT_EQ(c.fits, text.find('*') == std::string::npos) << text;
  }
}

TEST(WidthField, TheRangeAsMessagesGiveIt) {
  EXPECT_EQ("-99.999 to 999.999 mm", fileWidthRange(-9999));
  EXPECT_EQ("-999.99 to 9999.99 mm", fileWidthRange(999));
  EXPECT_EQ("9999.99 mm", widestFileWidth(999));
}

}  // namespace
}  // namespace rwm
