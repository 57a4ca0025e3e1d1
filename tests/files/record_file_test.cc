/*
 * Checks the fixed-column text from recordHeader and recordSeriesLine: two header lines, and
 * series lines of an id, three right-aligned numbers of at most four characters in eight-column
 * fields, and an optional label that pads the line to 76 characters.
 */
#include "files/record_file.h"

#include <gtest/gtest.h>

namespace rwm {
namespace {

TEST(RecordFile, HeaderAndSeriesLinesStandInTheirColumns) {
  EXPECT_EQ("   Increment file =>> abc.raw             \n"
            "   Record ID     AGE    FYOM    LYOM         50391   JWS\n",
            recordHeader("abc.raw", 50391, "JWS"));
  EXPECT_EQ("    ABC01A       123    1890    2012\n", recordSeriesLine("ABC01A  ", 123, 1890, 2012, nullptr));
  std::string label = "North slope oak";
  std::string line = recordSeriesLine("ABC01A  ", 0, 1890, 1889, &label);
  EXPECT_EQ(76u, line.size());
  EXPECT_EQ("    ABC01A         0    1890    1889         North slope oak               \n", line);
  // Four columns each: what does not fit is asterisks.
  EXPECT_EQ("    X              1    -999    -999\n", recordSeriesLine("X", 1, -999, -999, nullptr));
  // 10000, -2649 and 22000 each need five characters, one more than the four allowed, so each
  // prints as ****, while -999 just fits.
  EXPECT_EQ("    X           ****    ****    ****\n", recordSeriesLine("X", 10000, -2649, 22000, nullptr));
}

}  // namespace
}  // namespace rwm
