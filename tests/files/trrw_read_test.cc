/*
 * Drives the reading side of trrw through SeriesFileFixture, one next() call per series. Each test
 * checks what the call leaves in params (ID, first year, count, precision, call counter, title and
 * text lines), the values it stores in millimetres, and what it prints to the fixture's terminal.
 * Decadal files are read in the fixture's default mode and index files in "ir". In decadal files
 * the stop marker, 999 or -9999, decides whether the fields were hundredths or thousandths.
 * Running out of file before a stop marker, and each refused call, leave callCounter at -999.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/formats.h"
#include "files/trrw.h"
#include "files/series_reader_fixture.h"

namespace rwm {
namespace {

// Fourteen values over three lines: the 1987 line holds 1987 to 1989, the 1990 line all ten years
// of its decade, and the 2000 line one year before the stop marker. That 999 makes every field
// hundredths, so 123 reads as 1.23.
const std::string kHundredths =
    "ABC01   1987   123    57   200\n"
    "ABC01   1990   100   106    35    42    50    61    70    81    90   101\n"
    "ABC01   2000   112   999\n";
// The fields of kHundredths divided by 100, in file order; the 999 stop marker is not among the
// values.
const std::vector<float> kMillimetres = {1.23f, 0.57f, 2.00f, 1.00f, 1.06f, 0.35f, 0.42f,
                                         0.50f, 0.61f, 0.70f, 0.81f, 0.90f, 1.01f, 1.12f};

// Each case is a whole file read by one call. In "first line to the decade's end" the 1995 line
// counts only its first five fields, 1995 to 1999, so its 60 and 70 are dropped and the 60 of the
// 2000 line becomes the sixth value. "negative years" works the same way, with -15 to -11 on the
// first line and -10 on the next. "stop marker alone" gives a series of no values whose first year
// is still set.
TEST(TrrwRead, DecadalSeriesInEitherPrecisionComeBackInMillimetres) {
  struct Case {
    const char* name;
    std::string content;
    std::string id;
    int firstYear;
    std::vector<float> values;
  };
  // The ID is eight columns, padded with blanks when the year takes more: "ABCDEFG-2649" gives
  // "ABCDEFG " and -2649, and "ABCDEF-12000" gives "ABCDEF  " and -12000. In "missing stop marker"
  // the A line's ten slots give 0.1 and nine blank zeros for 2001 to 2009. The B line's 20 becomes
  // the eleventh value although that line names 2001, and B's 999 ends the series of A in
  // hundredths.
  const Case cases[] = {
      {"hundredths", kHundredths, "ABC01   ", 1987, kMillimetres},
      {"thousandths",
       "ABC01   1987  1234   567  2000\n"
       "ABC01   1990   998  1063   350   420   500   610   700   810   900  1010\n"
       "ABC01   2000  1120 -9999\n",
       "ABC01   ", 1987,
       {1.234f, 0.567f, 2.0f, 0.998f, 1.063f, 0.35f, 0.42f, 0.5f, 0.61f, 0.7f, 0.81f, 0.9f, 1.01f,
        1.12f}},
      // the first line holds 1995 to 1999 only, whatever else stands on it
      {"first line to the decade's end",
       "X       1995    10    20    30    40    50    60    70\nX       2000    60   999\n", "X       ",
       1995, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}},
      {"stop marker alone", "X       2000   999\n", "X       ", 2000, {}},
      {"negative years", "X        -15     1     2     3     4     5\nX        -10     6   999\n",
       "X       ", -15, {0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.06f}},
      {"seven-character id, five-column year", "ABCDEFG-2649   100   999\n", "ABCDEFG ", -2649,
       {1.0f}},
      {"six-character id, six-column year", "ABCDEF-12000   100   999\n", "ABCDEF  ", -12000,
       {1.0f}},
      {"year -1000 in six columns", "ABCDEF -1000   100   999\n", "ABCDEF  ", -1000, {1.0f}},
      // blank lines and lines without a year are passed over, not headings
      {"skipped lines", "\n        \n              12    34\nX       2000    50   999\n", "X       ",
       2000, {0.5f}},
      // a series without its stop marker runs on into the next one; the blank
      // fields of its short line read as zeros
      {"missing stop marker", "A       2000    10\nB       2001    20   999\n", "A       ", 2000,
       {0.1f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.2f}},
      // the reader keeps the known limit: 999 ends a series of thousandths too
      {"999 in thousandths", "X       2000  1234   999  2000 -9999\n", "X       ", 2000, {12.34f}},
  };
  // In "999 in thousandths" the 999 after 1234 ends the series, so the fields are taken as
  // hundredths and 1234 gives 12.34; the 2000 and -9999 after it are not in the series.
  for (const Case& c : cases) {
    SeriesFileFixture f(c.content);
    ASSERT_TRUE(f.opened());
    // Set to 999 before each read so the check below shows that the call overwrites it: every
    // case, hundredths or thousandths alike, leaves -9999.
    f.params.precision = 999;
    EXPECT_EQ(TrrwStatus::Ok, f.next().status) << c.name;
    EXPECT_EQ(c.id, f.params.seriesId) << c.name;
    EXPECT_EQ(c.firstYear, f.params.firstYear) << c.name;
    EXPECT_EQ(-9999, f.params.precision) << c.name;
    // The first call on each fresh fixture leaves the counter at 1.
    EXPECT_EQ(1, f.params.callCounter) << c.name;
    expectValues(c.values, f.series(), c.name);
    // None of these files has a heading line, so nothing is printed.
    EXPECT_EQ("", f.terminal().screen()) << c.name;
  }
}

// Four series back to back: kHundredths, DEF02 with one thousandths value, then GHI03 with no stop
// marker before the end of the file.
TEST(TrrwRead, ReadsSeriesAfterSeriesUntilTheEndOfTheFile) {
  SeriesFileFixture f(kHundredths + "DEF02   2001    50 -9999\nGHI03   1999    70");
  f.params.callCounter = -5;  // counts as 0
  f.next();
  // The whole first series, 3 + 10 + 1 values, is read, and the counter then goes up by one per
  // series read.
  EXPECT_EQ(14, f.params.count);
  EXPECT_EQ(1, f.params.callCounter);
  f.next();
  EXPECT_EQ("DEF02   ", f.params.seriesId);
  expectValues({0.05f}, f.series());
  EXPECT_EQ(2, f.params.callCounter);
  // the last series has no stop marker: lost at the end of the file
  f.next();
  // Both count and callCounter take -999 in this case.
  EXPECT_EQ(-999, f.params.count);
  EXPECT_EQ(-999, f.params.callCounter);
}

TEST(TrrwRead, HeadingLinesAreShownAndKept) {
  SeriesFileFixture f(
      "Site heading one\n"
      "second heading\n"
      "third heading of the file, long enough to be cut at column eighty: 0123456789ABCDEF\n"
      "fourth heading\n" +
      kHundredths + "trailing text line\n");
  // Preset so the check below shows that each heading line read replaces what an earlier file left
  // in its slot.
  f.params.textLines[1] = "left from an earlier file";
  f.next();
  EXPECT_EQ(14, f.params.count);
  const std::string third = "third heading of the file, long enough to be cut at column eighty: 0123456789ABC";
  // The printed block is an empty line, then ten blanks and "title of data:" with 44 underscores.
  // Each heading line follows after ten blanks, padded with blanks or cut to 80 columns, so the
  // third line loses its closing "DEF".
  EXPECT_EQ("\n" + spaces(10) + "title of data:" + std::string(44, '_') + "\n" + spaces(10) +
                padRight("Site heading one", 80) + "\n" + spaces(10) + padRight("second heading", 80) +
                "\n" + spaces(10) + third + "\n" + spaces(10) + padRight("fourth heading", 80) + "\n",
            f.terminal().screen());
  // The first heading line also becomes the title. Title and text lines are padded to 85 columns,
  // and the text lines keep the 80-column cut.
  EXPECT_EQ(padRight("Site heading one", 85), f.params.title);
  EXPECT_EQ(padRight("Site heading one", 85), f.params.textLines[0]);
  EXPECT_EQ(padRight("second heading", 85), f.params.textLines[1]);
  EXPECT_EQ(padRight(third, 85), f.params.textLines[2]);
  // a later call that meets a heading line shows the title block again; the
  // text lines of the first call are not blanked
  f.next();
  EXPECT_EQ(padRight("trailing text line", 85), f.params.title);
  EXPECT_EQ(padRight("trailing text line", 85), f.params.textLines[0]);
  EXPECT_EQ(padRight("second heading", 85), f.params.textLines[1]);
  // After the trailing line the file ends with no series, so the call ends with -999.
  EXPECT_EQ(-999, f.params.callCounter);
}

TEST(TrrwRead, HeadingLinesDriveNoTerminalButKeepTheirBytes) {
  // Escape, bell and tab bytes in a heading are printed as "?" but kept unchanged in the title.
  const std::string heading = "Site \x1b]0;owned\a\x1b[2J\x1b[31mred\tend";
  SeriesFileFixture f(heading + "\n" + kHundredths);
  f.next();
  EXPECT_EQ(14, f.params.count);
  const std::string screen = f.terminal().screen();
  EXPECT_EQ(std::string::npos, screen.find('\x1b'));
  EXPECT_EQ(std::string::npos, screen.find('\a'));
  // Five control bytes, each replaced one for one by "?", so the shown line keeps its length and
  // its 80-column padding.
  EXPECT_NE(std::string::npos, screen.find(spaces(10) + padRight("Site ?]0;owned??[2J?[31mred?end", 80)));
  EXPECT_EQ(padRight(heading, 85), f.params.title);
}

TEST(TrrwRead, TheTwentySixthHeadingLineEndsTheReading) {
  std::string headings;
  // Twenty-five heading lines are the most one call takes before a series.
  for (int i = 1; i <= 25; ++i) headings += "heading line " + std::to_string(i) + "\n";
  SeriesFileFixture within(headings + kHundredths);
  EXPECT_EQ(TrrwStatus::Ok, within.next().status);
  EXPECT_EQ(14, within.params.count);

  // A 26th heading line is refused with TooManyHeadingLines even though a series follows, and
  // count is left at -999.
  SeriesFileFixture beyond(headings + "heading line 26\n" + kHundredths);
  TrrwResult result = beyond.next();
  EXPECT_EQ(TrrwStatus::TooManyHeadingLines, result.status);
  EXPECT_EQ("sbr trrw:  over 25 text lines", result.message);
  EXPECT_EQ(-999, beyond.params.callCounter);
  EXPECT_EQ(-999, beyond.params.count);
}

TEST(TrrwRead, ASeriesLongerThanTheCapacityStopsThereAndIsReadToItsStopMarker) {
  SeriesFileFixture f(
      "LONG    1995  1000  2000  3000  4000  5000\n"
      "LONG    2000  6000  7000 -9999\n"
      "NEXT    2000   100   999\n");
  // With room for 3 values the call keeps 1995 to 1997 and marks the result truncated. It still
  // reads on through the 4000 to 7000 fields to -9999, so the 3 kept values are thousandths and
  // the next call starts at NEXT.
  f.params.capacity = 3;
  TrrwResult result = f.next();
  EXPECT_TRUE(result.truncated);
  expectValues({1.0f, 2.0f, 3.0f}, f.series());  // thousandths, as the stop marker says
  f.next();
  EXPECT_EQ("NEXT    ", f.params.seriesId);
  expectValues({1.0f}, f.series());
}

TEST(TrrwRead, KnownMisreadsAreKept) {
  // a seventh or eighth ID character "-" takes the line for a longer year field
  SeriesFileFixture seventh("ABCDEF-11990   100   999\n");
  // In "ABCDEF-11990" the "-" opens a six-column year, -11990, leaving the ID its first six
  // characters. In "ABCDEFG-1990" it opens a five-column year, -1990.
  seventh.next();
  EXPECT_EQ("ABCDEF  ", seventh.params.seriesId);
  EXPECT_EQ(-11990, seventh.params.firstYear);
  SeriesFileFixture eighth("ABCDEFG-1990   100   999\n");
  eighth.next();
  EXPECT_EQ("ABCDEFG ", eighth.params.seriesId);
  EXPECT_EQ(-1990, eighth.params.firstYear);
}

TEST(TrrwRead, LinesNamedByTheirStartAreReadWithAWholeId) {
  // the same two series; the first one's lines are named (they begin at 0
  // and 25), the second one's not
  const std::string text = "ABCDEF-11998   100   120\n"
                           "ABCDEF-12000   999\n"
                           "ABCDEFG-1990   100   999\n";
  // Byte offsets of the lines to read with an eight-character ID. The first line is 25 bytes with
  // its line end, so the second starts at 25; the third line, at 50, is not listed.
  const std::vector<off_t> whole{0, 25};
  SeriesFileFixture f(text);
  // Held by pointer, so the vector must outlive the next() calls.
  f.params.eightCharacterIdLines = &whole;
  f.next();
  // With the whole ID taken, the year field is 1998, whose line holds 1998 and 1999; the 999 on
  // the 2000 line ends the series in hundredths.
  EXPECT_EQ("ABCDEF-1", f.params.seriesId);
  EXPECT_EQ(1998, f.params.firstYear);
  expectValues({1.0f, 1.2f}, f.series());
  f.next();
  EXPECT_EQ("ABCDEFG ", f.params.seriesId);
  EXPECT_EQ(-1990, f.params.firstYear);
}

TEST(TrrwRead, ColumnEightyHashOpensASelfDescribedSeriesOnlyOffADataLine) {
  // a label whose seventh character is "#" sits in column 80
  SeriesFileFixture label("X       2000   100   999" + spaces(49) + "label #\n" +
                          "Y       2000   200   999\n");
  // The data line is 24 characters, then 49 blanks and "label #" bring "#" to column 80. The line
  // stays a plain series, and the next call reads Y.
  label.next();
  EXPECT_EQ("X       ", label.params.seriesId);
  expectValues({1.0f}, label.series());
  label.next();
  EXPECT_EQ("Y       ", label.params.seriesId);
  // a title line is taken for a self-described series; with no count line
  // after it the rest of the file is passed over
  SeriesFileFixture title(padRight("Title of a series", 79) + "#\nY       2000   200   999\n");
  title.next();
  EXPECT_EQ(-999, title.params.count);
  // Here count is -999 but callCounter is not.
  EXPECT_NE(-999, title.params.callCounter);
}

TEST(TrrwRead, IndexLayout) {
  // Each index line holds a six-character ID, the first year of that line in four columns, and ten
  // seven-column slots, one per year of the decade. A slot is a four-column width in thousandths
  // followed by a depth. "9990  0" fills the years before the first width and after the last, so
  // the line naming 1641 begins with a filler for 1640.
  const std::string kIndex =
      "HEAD   1 Heading of an index file\n"
      "STNDRD16419990  01270  11010  1 723  1 861  3 826  31005  41058  41078  4 914  4\n"
      "STNDRD1650 850  4 936  41004  41087  41049  4 807  4 897  4 952  4 974  41072  4\n"
      "STNDRD1660 893  19990  09990  09990  09990  09990  09990  09990  09990  09990  0\n";
  SeriesFileFixture f(kIndex, "ir");
  f.next();
  EXPECT_EQ("STNDRD  ", f.params.seriesId);
  EXPECT_EQ(1641, f.params.firstYear);
  // 1641 to 1649 gives 9 values, 1650 to 1659 gives 10 and 1660 gives 1, for 20 in all; the last
  // is 893, read as 0.893, with depth 1.
  EXPECT_EQ(20, f.params.count);
  std::vector<float> values = f.series();
  expectValues({1.270f, 1.010f, 0.723f}, std::vector<float>(values.begin(), values.begin() + 3));
  EXPECT_NEAR(0.893f, values.back(), 1e-6);
  std::vector<int> depths = f.seriesDepths();
  // Depths of 1641 to 1646, taken from the slots "1270  1" through "1005  4".
  EXPECT_EQ((std::vector<int>{1, 1, 1, 3, 3, 4}), std::vector<int>(depths.begin(), depths.begin() + 6));
  EXPECT_EQ(1, depths.back());
  // The HEAD line is not an index line, so it becomes the title.
  EXPECT_EQ(padRight("HEAD   1 Heading of an index file", 85), f.params.title);

  // "******" on entry: the depths are not stored
  SeriesFileFixture noDepths(kIndex, "ir");
  noDepths.params.seriesId = "******";
  // Filled with -1 so that any stored depth would show.
  noDepths.depths().fill(-1);
  noDepths.next();
  EXPECT_EQ(20, noDepths.params.count);
  EXPECT_EQ("STNDRD  ", noDepths.params.seriesId);
  // Depth slot 1 keeps its -1, while the series ID is still read.
  EXPECT_EQ(-1, noDepths.depths()(1));

  // long years take columns from the ID
  std::string fillers;
  // Five filler slots come before the first width, so the five widths read as -1995 to -1991; the
  // second line is all fillers.
  for (int k = 0; k < 5; ++k) fillers += "9990  0";
  SeriesFileFixture bc("ABCDE-1995" + fillers + " 100  2 200  2 300  2 400  2 500  2\n" +
                           "ABCDE-1990" + fillers + fillers + "\n",
                       "ir");
  bc.next();
  EXPECT_EQ("ABCDE   ", bc.params.seriesId);
  EXPECT_EQ(-1995, bc.params.firstYear);
  expectValues({0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, bc.series());
}

TEST(TrrwRead, OtherModesAreRefused) {
  // Modes are matched exactly: "MR" is refused although "mr" reads, and so is an empty mode. The
  // message quotes the mode as it was given.
  for (const char* mode : {"cr", "MR", "xx", ""}) {
    SeriesFileFixture f(kHundredths, mode);
    TrrwResult result = f.next();
    EXPECT_EQ(TrrwStatus::UnknownMode, result.status) << mode;
    EXPECT_EQ(std::string("sbr trrw:  unknown mode \"") + mode + "\"", result.message);
    EXPECT_EQ(-999, f.params.callCounter);
  }
}

}  // namespace
}  // namespace rwm
