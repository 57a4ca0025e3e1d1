/*
 * Writes tree-ring files into a temporary directory with the decadal and index writers, then reads
 * them back through readSeriesFile and readTreeRingFile. Each test checks what the reader returns:
 * the IDs, first and last years, values, the notes it adds and the exact error text when it fails.
 * readTreeRingFile also reports which layout it found, and the last test but one reads the same
 * file both ways to show where the two readers part.
 */
#include "crossdate/series_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/decadal_writer.h"
#include "files/index_writer.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

// Appends to an empty string, so each call yields the text of one series alone and the tests can
// join several with +.
std::string decadal(const std::string& id, int firstYear, const std::vector<float>& mm) {
  std::string text;
  appendDecadalSeries(text, id, firstYear, mm.data(), static_cast<int>(mm.size()), DecadalOptions{});
  return text;
}

// There are 130 series, each four values long, with first years 1900 to 2029, so S129 starts at
// 1900 + 129 = 2029. The zero in the third value comes back as a value of 0.0 and the series keeps
// all four.
TEST(SeriesReader, EverySeriesOfAFileOfMoreThanAHundred) {
  ScopedTempDir dir(false);
  std::string text = "A HEADING LINE OF THE FILE\n";
  for (int k = 0; k < 130; ++k) text += decadal("S" + std::to_string(k), 1900 + k, {1.5f, 0.25f, 0.0f, 2.0f});
  dir.write("big.rwl", text);
  SeriesFile file;
  std::string error;
  ASSERT_TRUE(readSeriesFile(dir.file("big.rwl"), "mr", &file, &error)) << error;
  ASSERT_EQ(130u, file.series.size());
  EXPECT_TRUE(file.notes.empty());
  const RingSeries& last = file.series.back();
  EXPECT_EQ("S129", last.id);
  EXPECT_EQ(2029, last.widths.firstYear);
  ASSERT_EQ(4, last.widths.size());
  EXPECT_NEAR(0.25, last.widths.values[1], 1e-6);
  EXPECT_EQ(0.0, last.widths.values[2]);
}

// The 5003 values go over the 5000 the reader keeps, so the reader adds one note. The series after
// the cut one still comes through whole, with its first year of -20 intact, so cutting a series
// does not disturb the ones that follow it.
TEST(SeriesReader, ASeriesLongerThanTheReaderHoldsIsCutWithANote) {
  ScopedTempDir dir(false);
  std::vector<float> longSeries(5003, 1.0f);
  dir.write("long.rwl", decadal("LONG", 1, longSeries) + decadal("NEXT", -20, {0.5f, 0.5f}));
  SeriesFile file;
  std::string error;
  ASSERT_TRUE(readSeriesFile(dir.file("long.rwl"), "mr", &file, &error)) << error;
  ASSERT_EQ(2u, file.series.size());
  EXPECT_EQ(5000, file.series[0].widths.size());
  EXPECT_EQ("NEXT", file.series[1].id);
  EXPECT_EQ(-20, file.series[1].widths.firstYear);
  EXPECT_EQ(std::vector<std::string>{"Only the first 5000 values of series LONG were read."}, file.notes);
}

// Every year gets a depth of 4; the test checks only the index values that come back, at both ends
// of the seven years.
TEST(SeriesReader, IndexValuesOfAChronology) {
  ScopedTempDir dir(false);
  const std::vector<float> index{1.27f, 0.8f, 1.0f, 0.95f, 1.1f, 1.3f, 0.7f};
  const std::vector<int> depth(index.size(), 4);
  std::string text = "CHRON 1 A heading line\n";
  appendIndexSeries(text, "STD", 1995, index.data(), depth.data(), static_cast<int>(index.size()), "crn");
  dir.write("site.crn", text);
  SeriesFile file;
  std::string error;
  ASSERT_TRUE(readSeriesFile(dir.file("site.crn"), "ir", &file, &error)) << error;
  ASSERT_EQ(1u, file.series.size());
  EXPECT_EQ("STD", file.series[0].id);
  EXPECT_EQ(1995, file.series[0].widths.firstYear);
  ASSERT_EQ(7, file.series[0].widths.size());
  EXPECT_NEAR(1.27, file.series[0].widths.values[0], 1e-6);
  EXPECT_NEAR(0.7, file.series[0].widths.values[6], 1e-6);
}

// The first two messages carry the system's error text after the path. The third file has 26
// heading lines, one more than the 25 lines in a row without a series that the reader allows.
TEST(SeriesReader, TheReadersMessages) {
  ScopedTempDir dir(false);
  std::string headings;
  for (int k = 1; k <= 26; ++k) headings += "heading line " + std::to_string(k) + " of the file\n";
  dir.write("headings.rwl", headings);
  struct Case {
    std::string path, error;
  };
  for (const Case& c : {Case{dir.file("none.rwl"), "cannot open " + dir.file("none.rwl") + ": No such file or directory"},
                        Case{dir.path(), "cannot open " + dir.path() + ": Is a directory"},
                        Case{dir.file("headings.rwl"),
                             "cannot read " + dir.file("headings.rwl") +
                                 ": not a tree-ring file (over 25 lines in a row that are no series)"}}) {
    SeriesFile file;
    std::string error;
    EXPECT_FALSE(readSeriesFile(c.path, "mr", &file, &error));
    EXPECT_EQ(c.error, error);
  }
}

// The last years follow from first + count - 1: 1850 + 25 - 1 = 1874, -2649 + 30 - 1 = -2620, 1861
// + 19 - 1 = 1879 and 1901 + 5 - 1 = 1905.
TEST(TreeRingFile, RingWidthsWithIdsThatHoldAMinusSign) {
  ScopedTempDir dir(false);
  // IDs with "-" in column 7 or 8, a series of years below -999 (its minus
  // sign in column 8), and one of a single line among them
  const std::string text = "SITE MX07 A HEADING LINE\n" + decadal("mx07a1-2", 1850, std::vector<float>(25, 1.5f)) +
                           decadal("SS004B", -2649, std::vector<float>(30, 0.5f)) +
                           decadal("mx07b1-", 1861, std::vector<float>(19, 2.0f)) +
                           decadal("mx07c1-1", 1901, std::vector<float>(5, 1.0f));
  dir.write("mx.rwl", text);
  FileLayout layout = FileLayout::Unknown;
  SeriesFile file;
  std::string error;
  ASSERT_TRUE(readTreeRingFile(dir.file("mx.rwl"), &layout, &file, &error)) << error;
  EXPECT_EQ(FileLayout::RingWidths, layout);
  ASSERT_EQ(4u, file.series.size());
  struct Expected {
    std::string id;
    int first, last;
  };
  const Expected expected[] = {{"mx07a1-2", 1850, 1874}, {"SS004B", -2649, -2620}, {"mx07b1-", 1861, 1879},
                               {"mx07c1-1", 1901, 1905}};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(expected[k].id, file.series[k].id);
    EXPECT_EQ(expected[k].first, file.series[k].widths.firstYear) << expected[k].id;
    EXPECT_EQ(expected[k].last, file.series[k].widths.lastYear()) << expected[k].id;
  }
  // as the edit and append flows read it
  SeriesFile plain;
  // readSeriesFile with "mr" gives the ID "mx07a1", and the "-2" at the end of the typed ID runs
  // into the year 1850 to make -21850. readTreeRingFile is the reader that keeps the whole ID.
  ASSERT_TRUE(readSeriesFile(dir.file("mx.rwl"), "mr", &plain, &error)) << error;
  EXPECT_EQ("mx07a1", plain.series[0].id);
  EXPECT_EQ(-21850, plain.series[0].widths.firstYear);
}

// The values rise by 0.01 a year from 0.8, so the fortieth value is 0.8 + 0.01 × 39 = 1.19.
TEST(TreeRingFile, AChronologyIsReadAsOne) {
  ScopedTempDir dir(false);
  std::vector<float> index(40);
  for (size_t i = 0; i < index.size(); ++i) index[i] = 0.8f + 0.01f * static_cast<float>(i);
  const std::vector<int> depth(index.size(), 4);
  std::string text = "CHRON 1 A heading line\n";
  appendIndexSeries(text, "STD", 1995, index.data(), depth.data(), static_cast<int>(index.size()), "crn");
  dir.write("site.crn", text);
  FileLayout layout = FileLayout::Unknown;
  SeriesFile file;
  std::string error;
  ASSERT_TRUE(readTreeRingFile(dir.file("site.crn"), &layout, &file, &error)) << error;
  EXPECT_EQ(FileLayout::Chronology, layout);
  ASSERT_EQ(1u, file.series.size());
  EXPECT_EQ("STD", file.series[0].id);
  EXPECT_EQ(1995, file.series[0].widths.firstYear);
  EXPECT_NEAR(1.19, file.series[0].widths.values.back(), 1e-6);
  // nothing in either layout: read as ring widths, and said
  dir.write("none.rwl", "no series here\n");
  // A file with nothing in either layout still reads without error. It gives an empty list and
  // leaves the layout Unknown; only a file that cannot be opened makes the reader return false.
  ASSERT_TRUE(readTreeRingFile(dir.file("none.rwl"), &layout, &file, &error)) << error;
  EXPECT_EQ(FileLayout::Unknown, layout);
  EXPECT_TRUE(file.series.empty());
  EXPECT_FALSE(readTreeRingFile(dir.file("gone.rwl"), &layout, &file, &error));
  EXPECT_EQ("cannot open " + dir.file("gone.rwl") + ": No such file or directory", error);
}

}  // namespace
}  // namespace rwm
