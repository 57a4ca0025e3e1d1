/*
 * Checks the Fortran-style value layouts that parseValueLayout turns into LayoutField lists and
 * readLayoutField applies to one field. It also checks datar reading self-described series through
 * the SeriesFileFixture's next(): title lines, then a count line with value count, first year and
 * layout, then the values. Failures show on the fixture's terminal and hand back only the values
 * read. Values past the capacity are read to the count but not kept.
 */
#include "files/datar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/formats.h"
#include "files/series_reader_fixture.h"
#include "files/value_layout.h"

namespace rwm {
namespace {

// An nX group becomes a leading skip field of width n and counts in size(): "(1X,9F8.3)" gives 1 +
// 9 = 10 fields. Case, inner blanks and text outside the parentheses do not matter, and a missing
// decimal count reads as 0.
TEST(ValueLayout, AcceptedLayoutTexts) {
  struct Case {
    const char* text;
    size_t fields;
    int width;
    int decimals;
    bool integer;
    int skipped;  // columns passed over before the first value
  };
  const Case cases[] = {
      {"(10F8.3)", 10, 8, 3, false, 0}, {"(8F10.0)", 8, 10, 0, false, 0},
      {"(F8.3)", 1, 8, 3, false, 0},    {"( 10f8.3 )", 10, 8, 3, false, 0},
      {"(10F8)", 10, 8, 0, false, 0},   {"(1X,9F8.3)", 10, 8, 3, false, 1},
      {"(2x,10F8.3)", 11, 8, 3, false, 2}, {"(10I6)", 10, 6, 0, true, 0},
      {"(5E12.4)", 5, 12, 4, false, 0}, {"x (F6.2) y", 1, 6, 2, false, 0},
  };
  for (const Case& c : cases) {
    auto layout = parseValueLayout(c.text);
    ASSERT_TRUE(layout) << c.text;
    EXPECT_EQ(c.fields, layout->size()) << c.text;
    const LayoutField& value = layout->back();
    EXPECT_EQ(c.width, value.width) << c.text;
    EXPECT_EQ(c.decimals, value.decimals) << c.text;
    EXPECT_EQ(c.integer, value.integer) << c.text;
    EXPECT_EQ(c.skipped, layout->front().skip ? layout->front().width : 0) << c.text;
  }
  // Refused: A fields, a layout of skips alone, empty or unbalanced or nested parentheses, a zero
  // count or width, a trailing comma, and a slash.
  for (const char* refused : {"(10A8)", "(2X)", "()", "(10F)", "(F8.3", "10F8.3)", "((10F8.3))", ")F8.3(",
                              "(0F8.3)", "(F0.3)", "(10F8.3,)", "(F8.3/F8.3)"})
    EXPECT_FALSE(parseValueLayout(refused)) << refused;
}

TEST(ValueLayout, FieldTexts) {
  const LayoutField f83{8, 3, false, false};
  const LayoutField f81{8, 1, false, false};
  const LayoutField i6{6, 0, true, false};
  struct Case {
    const char* text;
    LayoutField field;
    bool readable;
    double value;
  };
  // Without a written point the layout's decimals are implied: "    1234" with 3 decimals is
  // 1.234. Blanks inside a field are dropped, so " 1 2 3 4" also gives 1.234. An exponent applies
  // after the implied point: "15e1" under F8.1 is 1.5 × 10 = 15. An integer field refuses a point.
  const Case cases[] = {
      {"   1.234", f83, true, 1.234},  {"    1234", f83, true, 1.234},  // implied decimals
      {"   12.5 ", f83, true, 12.5},   {"        ", f83, true, 0.0},
      {"  -0.5  ", f83, true, -0.5},   {" 1 2 3 4", f83, true, 1.234},  // blanks ignored
      {"  1.5E2 ", f83, true, 150.0},  {"   15e1 ", f81, true, 15.0},
      {"  +.75  ", f83, true, 0.75},   {"  abc   ", f83, false, 0},
      {"  1.2.3 ", f83, false, 0},     {"     -  ", f83, false, 0},
      {"  1.0E  ", f83, false, 0},     {"   -42", i6, true, -42.0},
      {"   4.2", i6, false, 0},
  };
  for (const Case& c : cases) {
    auto value = readLayoutField(c.text, c.field);
    ASSERT_EQ(c.readable, value.has_value()) << c.text;
    if (value) {
      EXPECT_DOUBLE_EQ(c.value, *value) << c.text;
    }
  }
}

// The title text fills columns 1 to 79, with '#' in column 80.
std::string titleLine(const std::string& text) { return padRight(text, 79) + "#\n"; }

// Two, eight, two, eight and two columns come before the layout, so the layout starts at column
// 23.
std::string countLine(int count, int firstYear, const std::string& layout) {
  return "n " + formatInt(count, 8) + "  " + formatInt(firstYear, 8) + "  " + layout + "\n";
}

// The fifth field has no point, so it reads 1063 with three implied decimals as 1.063.
const std::string kTenValues =
    "   1.234   0.567   2.000   0.999    1063   0.350   0.420   0.500   0.610   0.700\n";

// Fourteen values run over two lines at ten per line. The series ID is the first eight characters
// of the title, and the title is copied to the listing. The NEXT line is a plain decadal series
// for the next call: 100 before the 999 stop reads as 1.0.
TEST(Datar, SelfDescribedSeriesThroughTrrw) {
  SeriesFileFixture f("heading of the file\n" + titleLine("Cedar Creek oak, core 3") +
                      countLine(14, 1987, "(10F8.3)") + kTenValues +
                      "   0.810   0.900   1.010   1.120\n"
                      "NEXT    2000   100   999\n");
  std::string listing;
  f.params.listingFile = &listing;
  EXPECT_EQ(TrrwStatus::Ok, f.next().status);
  EXPECT_EQ("Cedar Cr", f.params.seriesId);
  EXPECT_EQ(1987, f.params.firstYear);
  expectValues({1.234f, 0.567f, 2.0f, 0.999f, 1.063f, 0.35f, 0.42f, 0.5f, 0.61f, 0.7f, 0.81f,
                0.9f, 1.01f, 1.12f},
               f.series());
  EXPECT_EQ("\n" + spaces(9) + "title of data:  " + padRight("Cedar Creek oak, core 3", 79) +
                "#\n\n",
            listing);
  f.next();
  EXPECT_EQ("NEXT    ", f.params.seriesId);
  expectValues({1.0f}, f.series());
}

TEST(Datar, LayoutsAndTitles) {
  struct Case {
    const char* name;
    // Each case's text is preceded by the title line "first title".
    std::string lines;  // after the line trrw stepped back over
    std::string id;
    int firstYear;
    std::vector<float> values;
  };
  const Case cases[] = {
      {"values as they stand", countLine(3, 1900, "(8F10.0)") + "      1234        57     200.5\n",
       "first ti", 1900, {1234.0f, 57.0f, 200.5f}},
      {"columns passed over", countLine(2, -50, "(1X,F7)") + "x   1.25\n#  -3.50\n", "first ti",
       -50, {1.25f, -3.5f}},
      // the last title line before the count line names the series; a line
      // beginning "n  " is no title
      {"titles", titleLine("second title") + "n  not a count line\n" + countLine(1, 5, "(F8.3)") +
                     "   0.125\n",
       "second t", 5, {0.125f}},
      // a layout longer than columns 23-30 runs on to its ")"
      {"long layout", countLine(3, 1900, "(2X,10F8.3)") + "xx   1.000   2.000   3.000\n",
       "first ti", 1900, {1.0f, 2.0f, 3.0f}},
      {"count line without n", "c" + countLine(1, 2000, "(F8.3)").substr(1) + "   2.000\n",
       "c       ", 2000, {2.0f}},
      // fields past a line's end are blank and read 0; the count runs on over the lines
      {"short lines", countLine(7, 1900, "(3F4.0)") + "   1   2\n\n   3\n", "first ti", 1900,
       {1.0f, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 3.0f}},
  };
  for (const Case& c : cases) {
    SeriesFileFixture f(titleLine("first title") + c.lines);
    f.next();
    EXPECT_EQ(c.id, f.params.seriesId) << c.name;
    EXPECT_EQ(c.firstYear, f.params.firstYear) << c.name;
    expectValues(c.values, f.series(), c.name);
    EXPECT_EQ("", f.terminal().screen()) << c.name;
  }
}

TEST(Datar, FailuresAreShownAndOnlyValuesReadAreHandedBack) {
  struct Case {
    const char* name;
    std::string lines;
    int count;
    const char* screen;
  };
  const Case cases[] = {
      {"unreadable value", countLine(14, 1987, "(10F8.3)") + "   1.234   0.567     abc\n", 2,
       ">> sbr datar:  error reading data\n"},
      {"file ends early", countLine(14, 1987, "(10F8.3)") + kTenValues, 10,
       ">> sbr datar:  unexpected end reading data\n"},
      {"layout not understood", countLine(2, 1987, "(10A8)  ") + kTenValues, 0,
       ">> sbr datar:  error reading data\n"},
  };
  for (const Case& c : cases) {
    SeriesFileFixture f(titleLine("title") + c.lines);
    // Filling with 7 first shows that the values past the failure are not left from an earlier
    // series.
    f.values().fill(7.0f);  // an earlier series must not show through
    f.next();
    // count is the number of values read before the failure: two before "abc", ten before the file
    // ends, and none when the layout is refused.
    EXPECT_EQ(c.count, f.params.count) << c.name;
    EXPECT_EQ(c.screen, f.terminal().screen()) << c.name;
  }
}

TEST(Datar, EndOfFileBeforeACountLine) {
  SeriesFileFixture f(titleLine("title only") + "no count line here\n");
  f.next();
  // With no count line the call reports count -999. callCounter becomes 1 so that the following
  // call meets the end and sets it to -999.
  EXPECT_EQ(-999, f.params.count);
  EXPECT_EQ(1, f.params.callCounter);  // the next call meets the end
  f.next();
  EXPECT_EQ(-999, f.params.callCounter);
}

TEST(Datar, ValuesBeyondTheCapacityAreReadButNotKept) {
  SeriesFileFixture f(titleLine("long") + countLine(12, 1990, "(10F8.3)") + kTenValues +
                      "   0.810   0.900\n"
                      "NEXT    2000   100   999\n");
  // With capacity 4 the result is marked truncated, yet all twelve values are read, so the next
  // call starts at the NEXT series.
  f.params.capacity = 4;
  EXPECT_TRUE(f.next().truncated);
  expectValues({1.234f, 0.567f, 2.0f, 0.999f}, f.series());
  f.next();
  EXPECT_EQ("NEXT    ", f.params.seriesId);
}

// Series that claim 99,999,999 values and a layout of 8000 one-column
// fields per line, each followed by the empty lines that reach the count:
// every field lies past its line's end.
std::string craftedSeries(int series) {
  // Eight groups of 1000 one-column fields make 8000 fields a line. With 12500 empty lines that
  // gives 100,000,000 fields, just enough to reach the count of 99,999,999 inside the series' own
  // lines.
  const std::string layout = "(1000F1,1000F1,1000F1,1000F1,1000F1,1000F1,1000F1,1000F1)";
  std::string text;
  for (int k = 0; k < series; ++k)
    text += titleLine("crafted series " + std::to_string(k)) + countLine(99999999, 1900, layout) +
            std::string(12500, '\n');
  return text;
}

TEST(Datar, ACraftedCountCostsNoMoreThanTheLinesOfTheFile) {
  const std::string text = craftedSeries(80) + "NEXT    2000   100   999\n";
  ASSERT_GT(text.size(), 1000000u);
  SeriesFileFixture f(text);
  for (int k = 0; k < 80; ++k) {
    ASSERT_TRUE(f.next().truncated) << k;
    // The count kept stops at seriesCapacity even though the line claims 99,999,999.
    ASSERT_EQ(seriesCapacity, f.params.count) << k;
    ASSERT_EQ("n 999999", f.params.seriesId) << k;  // the count line is its last title
  }
  // Every field was past a line's end, so even the last kept value is 0.
  EXPECT_EQ(0.0f, f.values()(seriesCapacity));
  f.next();
  EXPECT_EQ("NEXT    ", f.params.seriesId);  // each series ended where its count did
  // Visited field by field, this megabyte took over a minute; counted, it
  // takes a small part of a second (the self-described benchmark shows it).
}

}  // namespace
}  // namespace rwm
