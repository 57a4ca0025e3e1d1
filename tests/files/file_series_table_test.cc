/*
 * Checks loadFileSeries, which reads every series of an open DataFile into a FileSeriesTable in a
 * given reader mode. It fills 1-indexed rows of IDs, first and last years, counts and widths, and
 * returns a LoadResult with ok, a message, and counts of series dropped or shortened. Messages and
 * their pauses go through a Dialogue on a ScriptTerminal. The Loaded helper opens, loads and keeps
 * everything alive for the asserts. Cases cover hand-built files in a temp directory and the real
 * files under tests/data.
 */
#include "files/file_series_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/formats.h"
#include "support/script_terminal.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

// A file loaded into a fresh table; `replies` answer the pause after messages.
struct Loaded {
  // Opens for reading and loads only when the open works; otherwise result keeps its default. "mr"
  // is the mode used unless a case names another. The one empty reply answers a single pause, and
  // repliesLeft shows whether it was taken.
  Loaded(const std::string& path, const std::string& mode = "mr",
         std::vector<std::string> replies = {""})
      : table(std::make_unique<FileSeriesTable>()), terminal(std::move(replies)) {
    std::string error;
    opened = file.open(path, DataFile::Access::Read, &error);
    EXPECT_TRUE(opened) << error;
    if (opened) result = loadFileSeries(file, *table, screen, mode);
  }
  // Starts from series 1 and takes the minimum over series 1 to fileSeriesCount. It is only called
  // after a load that kept series.
  int lowestYear() const {
    int year = table->tableFirstYears(1);
    for (int k = 1; k <= table->fileSeriesCount; ++k) year = std::min(year, table->tableFirstYears(k));
    return year;
  }
  int highestYear() const {
    int year = table->tableLastYears(1);
    for (int k = 1; k <= table->fileSeriesCount; ++k) year = std::max(year, table->tableLastYears(k));
    return year;
  }

  DataFile file;
  bool opened = false;
  std::unique_ptr<FileSeriesTable> table;
  ScriptTerminal terminal;
  // Must stay declared after terminal, since members are built in declaration order and screen
  // binds to terminal.
  Dialogue screen{terminal};
  LoadResult result;
};

TEST(FileSeriesTable, StartsEmptyWithEveryStopMarkerThousandths) {
  auto table = std::make_unique<FileSeriesTable>();
  EXPECT_EQ(0, table->fileSeriesCount);
  // Both ends of the PREC array hold -9999 in a fresh table.
  EXPECT_EQ(-9999, table->PREC(1));
  EXPECT_EQ(-9999, table->PREC(maxFileSeries));
}

TEST(LoadFileSeries, EverySeriesOfTheFileInOrder) {
  ScopedTempDir dir(false);
  // ABC01 has 3 + 10 + 1 = 14 values, 1987 to 2000, ending at 999, and reads 123 as 1.23. DEF02
  // ends at -9999 and reads 1000 as 1.0. EMPTY meets its stop at once and is kept with count 0 and
  // last year 2009, one before its first. NOEND never meets a stop and is not kept.
  dir.write("site.raw",
            "Site heading\n"
            "ABC01   1987   123    57   200\n"
            "ABC01   1990   100   106    35    42    50    61    70    81    90   101\n"
            "ABC01   2000   112   999\n"
            "DEF02     -3  1000  2000  3000\n"
            "DEF02      0  4000 -9999\n"
            "EMPTY   2010   999\n"
            "NOEND   2010   100\n");
  Loaded loaded(dir.file("site.raw"));
  ASSERT_TRUE(loaded.result.ok);
  const FileSeriesTable& t = *loaded.table;
  ASSERT_EQ(3, t.fileSeriesCount);  // the last series has no stop marker
  struct Row {
    const char* id;
    int first, count, last;
    float width1, widthLast;
  };
  const Row rows[] = {
      {"ABC01   ", 1987, 14, 2000, 1.23f, 1.12f},
      {"DEF02   ", -3, 4, 0, 1.0f, 4.0f},
      {"EMPTY   ", 2010, 0, 2009, 0, 0},
  };
  for (int k = 1; k <= 3; ++k) {
    const Row& r = rows[k - 1];
    EXPECT_EQ(r.id, t.tableIds(k));
    EXPECT_EQ(r.first, t.tableFirstYears(k));
    EXPECT_EQ(r.count, t.tableCounts(k));
    EXPECT_EQ(r.last, t.tableLastYears(k));
    EXPECT_EQ(-9999, t.PREC(k));
    if (r.count > 0) {
      EXPECT_NEAR(r.width1, t.width(k, 1), 1e-5) << r.id;
      EXPECT_NEAR(r.widthLast, t.width(k, r.count), 1e-5) << r.id;
    }
  }
  // The heading line is shown under a "title of data:" rule, padded to 80 columns.
  EXPECT_EQ("\n" + spaces(10) + "title of data:" + std::string(44, '_') + "\n" + spaces(10) +
                padRight("Site heading", 80) + "\n",
            loaded.terminal.screen());
  EXPECT_EQ(1u, loaded.terminal.repliesLeft());  // no pause
}

TEST(LoadFileSeries, AnEmptyFileGivesAnEmptyTable) {
  ScopedTempDir dir(false);
  dir.write("empty", "");
  Loaded loaded(dir.file("empty"));
  EXPECT_TRUE(loaded.result.ok);
  EXPECT_EQ(0, loaded.table->fileSeriesCount);
  EXPECT_EQ("", loaded.terminal.screen());
}

TEST(LoadFileSeries, SeriesBeyondTheHundredthAreReadButNotKept) {
  std::string content;
  // Each line is an eight-column ID, then year 2000, one value and the 999 stop.
  for (int k = 1; k <= 103; ++k) content += padRight("S" + std::to_string(k), 8) + "2000   100   999\n";
  ScopedTempDir dir(false);
  dir.write("many", content);
  Loaded loaded(dir.file("many"));
  EXPECT_TRUE(loaded.result.ok);
  EXPECT_EQ(100, loaded.table->fileSeriesCount);
  EXPECT_EQ("S100    ", loaded.table->tableIds(100));
  EXPECT_EQ(3, loaded.result.seriesDropped);
  EXPECT_EQ(spaces(14) + "Only the first 100 series of the file were loaded.\n\n" + spaces(13) +
                std::string(PMS),
            loaded.terminal.screen());
  // The message about dropped series pauses, using the one reply.
  EXPECT_EQ(0u, loaded.terminal.repliesLeft());
}

TEST(LoadFileSeries, ASeriesLongerThanATableRowIsCut) {
  std::string content = "LONG    2000";
  // Builds one LONG series of 5005 values, starting a new decade line every ten values. It ends
  // with a -9999 line, so 100 reads as 0.1.
  for (int i = 0; i < 5005; ++i) {
    if (i > 0 && i % 10 == 0) content += "\nLONG    " + std::to_string(2000 + i);
    content += "   100";
  }
  content += "\nLONG    7010 -9999\nNEXT    2000   200   999\n";
  ScopedTempDir dir(false);
  dir.write("long", content);
  Loaded loaded(dir.file("long"));
  ASSERT_EQ(2, loaded.table->fileSeriesCount);
  // Cut at 5000 values, yet the series is read through its stop, so NEXT is still found and loaded
  // as series 2.
  EXPECT_EQ(5000, loaded.table->tableCounts(1));
  EXPECT_NEAR(0.1f, loaded.table->width(1, 5000), 1e-6);
  EXPECT_EQ("NEXT    ", loaded.table->tableIds(2));
  EXPECT_EQ(1, loaded.result.seriesShortened);
  EXPECT_EQ(spaces(14) + "Only the first 5000 values of series LONG were loaded.\n\n" + spaces(13) +
                std::string(PMS),
            loaded.terminal.screen());
}

TEST(LoadFileSeries, TooManyHeadingLinesEndTheLoad) {
  std::string content;
  for (int i = 1; i <= 26; ++i) content += "heading line " + std::to_string(i) + "\n";
  ScopedTempDir dir(false);
  // Twenty-six text lines between A and B pass the limit of 25, so the load ends failed with A
  // alone kept.
  dir.write("headings", "A       2000   100   999\n" + content + "B       2000   100   999\n");
  Loaded loaded(dir.file("headings"));
  EXPECT_FALSE(loaded.result.ok);
  EXPECT_EQ("sbr trrw:  over 25 text lines", loaded.result.message);
  EXPECT_EQ(1, loaded.table->fileSeriesCount);
}

TEST(LoadFileSeries, ARefusedReaderModeEndsTheLoad) {
  ScopedTempDir dir(false);
  dir.write("f", "A       2000   100   999\n");
  Loaded loaded(dir.file("f"), "cr");
  EXPECT_FALSE(loaded.result.ok);
  EXPECT_EQ("sbr trrw:  unknown mode \"cr\"", loaded.result.message);
  EXPECT_EQ(0, loaded.table->fileSeriesCount);
}

// The real files of tests/data: read in place, never written next to.
class RealDataFiles : public ::testing::Test {
 protected:
  // RWM_SOURCE_DIR is a macro giving the source tree, so the files are read where they lie.
  static std::string path(const char* name) { return std::string(RWM_SOURCE_DIR) + "/tests/data/" + name; }
};

TEST_F(RealDataFiles, SeriesCountsAndYears) {
  struct Case {
    const char* file;
    int series;
    int lowest, highest;
    const char* firstId;
    int firstYear;
    float firstWidth;
  };
  // Highest years are the last widths; the files' stop markers stand one year later.
  const Case cases[] = {
      {"wa082.rwl", 23, 1698, 1983, "712011  ", 1811, 1.53f},    // LF
      {"co021.rwl", 35, 1176, 1963, "641114  ", 1270, 1.48f},    // CR LF, no headings
      {"brit039.rwl", 52, -1689, -1488, "G003S   ", -1653, 1.16f},  // CR LF, 5-column years
      {"turk044.rwl", 43, -1954, -1785, "ACM122  ", -1954, 1.37f},  // lone CR
      {"TTHH_raw.txt", 74, 1459, 1999, "NR21E   ", 1900, 0.485f},   // CR CR LF, thousandths
  };
  for (const Case& c : cases) {
    Loaded loaded(path(c.file));
    ASSERT_TRUE(loaded.result.ok) << c.file;
    EXPECT_EQ(c.series, loaded.table->fileSeriesCount) << c.file;
    EXPECT_EQ(0, loaded.result.seriesDropped) << c.file;
    EXPECT_EQ(c.lowest, loaded.lowestYear()) << c.file;
    EXPECT_EQ(c.highest, loaded.highestYear()) << c.file;
    EXPECT_EQ(c.firstId, loaded.table->tableIds(1)) << c.file;
    EXPECT_EQ(c.firstYear, loaded.table->tableFirstYears(1)) << c.file;
    EXPECT_NEAR(c.firstWidth, loaded.table->width(1, 1), 1e-5) << c.file;
  }
}

TEST_F(RealDataFiles, ValuesCheckedByHand) {
  Loaded wa(path("wa082.rwl"));
  // 712122 1698 147 118 ... the file's longest series, to 1983
  const FileSeriesTable& t = *wa.table;
  EXPECT_EQ("712122  ", t.tableIds(23));
  EXPECT_EQ(1698, t.tableFirstYears(23));
  EXPECT_EQ(286, t.tableCounts(23));
  EXPECT_NEAR(1.18f, t.width(23, 2), 1e-5);

  Loaded tt(path("TTHH_raw.txt"));
  // "NR23W'A22000 -9999": an ID of eight characters touching the year
  EXPECT_EQ("NR23W'A2", tt.table->tableIds(3));
  EXPECT_NEAR(0.512f, tt.table->width(1, 2), 1e-6);

  Loaded turk(path("turk044.rwl"));
  // ACM122 -1954 137 147 135 119, then -1950 101
  EXPECT_NEAR(1.19f, turk.table->width(1, 4), 1e-5);
  EXPECT_NEAR(1.01f, turk.table->width(1, 5), 1e-5);
}

// A site file shaped like the long bristlecone collections: three heading
// lines, thousandths, a first series far BC written with the long year field
// ("SS004B -2649": column 8 is the year's minus sign), series crossing year 0,
// one ID used for two series, and more series than a table holds.
TEST(LoadFileSeries, ManySeriesAcrossYearZero) {
  // SS004B has nine values from -2649 and one from -2640, so ten in all. The loop adds ST2 to
  // ST130, making 130 series, so 100 are kept and 30 dropped. Each ST series spans decades -20,
  // -10 and 0 plus year 10: 3 × 10 + 1 = 31 values. Index 21 is year -20 + 20 = 0.
  std::string content =
      "SS     1 Generated site                                      PILO\n"
      "SS     2 Bristlecone-like layout    3470M  3731-11812    __   -2649 2005\n"
      "SS     3 Made by the test\n"
      "SS004B -2649   680   630   470   620   510   320   410   200   300\n"
      "SS004B -2640   230 -9999\n";
  const std::string rings = "   100   110   120   130   140   150   160   170   180   190\n";
  for (int k = 2; k <= 130; ++k) {
    // The 51st series carries the 50th's ID again, as a core measured in two pieces.
    std::string id = padRight("ST" + std::to_string(k == 51 ? 50 : k), 8);
    for (int decade = -20; decade <= 0; decade += 10) content += id + formatInt(decade, 4) + rings;
    content += id + "  10   200 -9999\n";
  }
  ScopedTempDir dir(false);
  dir.write("many.rwl", content);
  Loaded loaded(dir.file("many.rwl"));
  ASSERT_TRUE(loaded.result.ok);
  const FileSeriesTable& t = *loaded.table;
  EXPECT_EQ(100, t.fileSeriesCount);
  EXPECT_EQ(30, loaded.result.seriesDropped);
  EXPECT_EQ("SS004B  ", t.tableIds(1));
  EXPECT_EQ(-2649, t.tableFirstYears(1));
  EXPECT_EQ(10, t.tableCounts(1));
  EXPECT_NEAR(0.680f, t.width(1, 1), 1e-6);
  EXPECT_NEAR(0.230f, t.width(1, 10), 1e-6);
  EXPECT_EQ(-20, t.tableFirstYears(2));
  EXPECT_EQ(10, t.tableLastYears(2));
  EXPECT_EQ(31, t.tableCounts(2));
  EXPECT_NEAR(0.100f, t.width(2, 21), 1e-6);  // year 0
  EXPECT_NEAR(0.200f, t.width(2, 31), 1e-6);
  // Table row n holds STn for n from 2, so row 51 carries ST50's ID again. The duplicate stays a
  // separate entry.
  EXPECT_EQ(t.tableIds(50), t.tableIds(51));
  EXPECT_EQ("ST100   ", t.tableIds(100));
  EXPECT_NE(std::string::npos, loaded.terminal.screen().find("Only the first 100 series of the file were loaded."));
}

TEST_F(RealDataFiles, IndexChronology) {
  // "ir" reads the index chronology. Its 290 values run from 1641 to 1641 + 290 - 1 = 1930.
  Loaded crn(path("tn013.crn"), "ir");
  ASSERT_TRUE(crn.result.ok);
  ASSERT_EQ(1, crn.table->fileSeriesCount);
  EXPECT_EQ("STNDRD  ", crn.table->tableIds(1));
  EXPECT_EQ(1641, crn.table->tableFirstYears(1));
  EXPECT_EQ(1930, crn.table->tableLastYears(1));
  EXPECT_NEAR(1.270f, crn.table->width(1, 1), 1e-6);
  EXPECT_NEAR(0.893f, crn.table->width(1, 290), 1e-6);
  // the statistics line after the series shows as a heading
  EXPECT_NE(std::string::npos, crn.terminal.screen().find(spaces(10) + "GBRSTD 290  .412"));
}

}  // namespace
}  // namespace rwm
