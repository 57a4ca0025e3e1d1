/*
 * Checks writeinc's text output byte for byte. Each line starts with the series id and the year of
 * its first value in twelve columns, then holds up to ten six-column values, one line per decade,
 * with the stop marker after the last value. The stop marker also sets the scale the widths are
 * written in, and a label may follow the first line. The helper write gathers one call's output
 * into a string so each test can compare whole texts.
 */
#include "files/writeinc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/formats.h"

namespace rwm {
namespace {

// The fourteen widths of the worked examples, 1987 to 2000.
const std::vector<float> kExampleWidths = {1.234f, 0.567f, 2.000f, 0.999f, 1.0625f, 0.350f, 0.420f,
                                           0.500f, 0.610f, 0.700f, 0.810f, 0.900f, 1.010f, 1.120f};

// Passes 5000 as the first argument, so only the count of widths limits how many values are read;
// the last test passes a smaller first argument to show it also bounds the reading.
std::string write(const std::vector<float>& widths, int firstYear, int stopMarker,
                  const std::string& id = "ABC01", bool labelWanted = false,
                  const std::string& label = "") {
  std::string out;
  writeinc(5000, widths.data(), firstYear, out, id, static_cast<int>(widths.size()), label,
           labelWanted, stopMarker);
  return out;
}

TEST(Writeinc, WorkedExamplesByteForByte) {
  std::string label = padRight("North slope oak", 30);
  EXPECT_EQ("ABC01   1987  1234   567  2000" + spaces(43) + label + "\n" +
                "ABC01   1990   998  1063   350   420   500   610   700   810   900  1010\n"
                "ABC01   2000  1120 -9999\n",
            write(kExampleWidths, 1987, -9999, "ABC01   ", true, label));
  EXPECT_EQ(
      "ABC01   1987   123    57   200\n"
      "ABC01   1990   100   106    35    42    50    61    70    81    90   101\n"
      "ABC01   2000   112   999\n",
      write(kExampleWidths, 1987, 999));
}

TEST(Writeinc, LinesFollowTheDecades) {
  struct Case {
    int firstYear;
    int count;
    const char* text;
  };
  // A first line ends at its decade's last year, so 1983 with fifteen values puts seven (1983 to
  // 1989) on the first line. When the last line already holds ten values, as for 1990 with ten,
  // the marker opens a line of its own under the next decade. A count of zero writes the marker
  // alone.
  const Case cases[] = {
      {1995, 0, "X       1995   999\n"},
      {1995, 3, "X       1995   100   100   100   999\n"},
      {1990, 10,
       "X       1990   100   100   100   100   100   100   100   100   100   100\n"
       "X       2000   999\n"},
      {1983, 15,
       "X       1983   100   100   100   100   100   100   100\n"
       "X       1990   100   100   100   100   100   100   100   100   999\n"},
      {-15, 12,
       "X        -15   100   100   100   100   100\n"
       "X        -10   100   100   100   100   100   100   100   999\n"},
      // the decade -10..-1 is followed by 0..9
      {-3, 4, "X         -3   100   100   100\nX          0   100   999\n"},
      {-10, 9, "X        -10   100   100   100   100   100   100   100   100   100   999\n"},
      {1989, 1, "X       1989   100\nX       1990   999\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.text, write(std::vector<float>(c.count, 1.0f), c.firstYear, 999, "X"))
        << c.firstYear << " " << c.count;
}

TEST(Writeinc, ValueConversion) {
  struct Case {
    float width;
    int stopMarker;
    const char* field;
  };
  // Taken as the cases show them: 0.999 gives 998 in thousandths but 100 in hundredths, 0.0005
  // gives 1, -0.0015 gives -2, and any value needing more than six columns (1000.0, -100.0, 1e30)
  // is written as six asterisks.
  const Case cases[] = {
      {0.999f, -9999, "   998"},  {9.99f, 999, "   998"},     {0.999f, 999, "   100"},
      {1.0625f, -9999, "  1063"}, {1.0625f, 999, "   106"},   {0.0005f, -9999, "     1"},
      {0.005f, 999, "     1"},    {0.0f, -9999, "     0"},     {999.999f, -9999, "999999"},
      {1000.0f, -9999, "******"}, {10000.0f, 999, "******"}, {-100.0f, -9999, "******"},  {-0.0015f, -9999, "    -2"}, {1e30f, -9999, "******"},
      {-9.999f, -9999, " -9998"}, {-99.99f, 999, " -9998"},
  };
  // Each case is a one-value series in 2000, so the expected line is the twelve-column prefix, the
  // one field and the marker formatted six wide.
  for (const Case& c : cases)
    EXPECT_EQ(std::string("X       2000") + c.field + formatInt(c.stopMarker, 6) + "\n",
              write({c.width}, 2000, c.stopMarker, "X"))
        << c.width << " " << c.stopMarker;
}

TEST(Writeinc, LabelOnlyOnTheFirstLineFromColumn74) {
  std::string label = padRight("oak #3, north slope", 30);
  std::string text = write(std::vector<float>(3, 1.0f), 1998, 999, "X", true, label);
  EXPECT_EQ("X       1998   100   100" + spaces(49) + label + "\n" +
                "X       2000   100   999\n",
            text);
  // substr(73, 30) is columns 74 to 103 counted from one.
  EXPECT_EQ(label, text.substr(73, 30));
  // a first line of ten values still leaves column 73 blank
  std::string full = write(std::vector<float>(10, 1.0f), 1990, 999, "X", true, "short");
  EXPECT_EQ(" " + padRight("short", 30) + "\n", full.substr(72, 32));
}

TEST(Writeinc, YearsThatNeedMoreThanFourColumns) {
  struct Case {
    int firstYear;
    const char* text;
  };
  // The twelve columns before the first value stay fixed: a year wider than four columns takes
  // columns from the id, and 10000 prints as four asterisks.
  const Case cases[] = {
      {10000, "ABCDEFGH****   100   999\n"},
      {-2649, "ABCDEFG-2649   100   999\n"},
      {-1000, "ABCDEF -1000   100   999\n"},
      {-12000, "ABCDEF-12000   100   999\n"},
      {-999, "ABCDEFGH-999   100   999\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.text, write({1.0f}, c.firstYear, 999, "ABCDEFGH")) << c.firstYear;
  // a series crossing into shorter years changes layout line by line
  EXPECT_EQ(
      "ABCDEFG-1001   100\n"
      "ABCDEF -1000   100   100   100   100   100   100   100   100   100   100\n"
      "ABCDEFGH-990   100   999\n",
      write(std::vector<float>(12, 1.0f), -1001, 999, "ABCDEFGH"));
}

TEST(Writeinc, NeverReadsBeyondCapacity) {
  std::vector<float> widths(3, 1.0f);
  std::string out;
  // Capacity 2 against a count of 50: only two values are written, then the marker.
  writeinc(2, widths.data(), 2000, out, "X", 50, "", false, 999);
  EXPECT_EQ("X       2000   100   100   999\n", out);
}

}  // namespace
}  // namespace rwm
