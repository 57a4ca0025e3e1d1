/*
 * Checks how viewRows and viewHeading lay out a series as text tables, and how viewData shows them
 * through a Dialogue with pauses. Each test builds a series with the series fixtures, sets
 * ProgramOptions, and compares whole lines. The screen tests feed a ScriptTerminal exactly as many
 * empty replies as pauses are expected, so an extra or missing pause shows up as a reply left over
 * or lacking.
 */
#include "edit/view_data.h"

#include <gtest/gtest.h>

#include "edit/edit_commands.h"
#include "edit/series_fixture.h"
#include "support/script_terminal.h"

namespace rwm {
namespace {

// One plain table case: widths run from startYear in order, reverse makes the years count down,
// and rows are the exact expected lines.
struct RowsCase {
  const char* name;
  int startYear;
  std::vector<float> widths;
  bool reverse;
  std::vector<std::string> rows;
};

// Five cells to a row, each a four-column year and a six-column width, and rows = yearCount / 5 +
// 1. Seven years give 7/5 + 1 = 2 rows, ten give 3, and an empty series still gives 1 row of
// zeros. Values or years too wide for their field print as asterisks: 123.456 and -10.0 need seven
// columns, and 10000 or -1000 need five.
TEST(ViewRows, RingWidthTableRunsOnePastTheSeries) {
  const RowsCase cases[] = {
      {"seven years: the second row runs on with zeros", 1950,
       {1.001f, 1.002f, 1.003f, 1.004f, 1.005f, 1.006f, 1.007f}, false,
       {"         1950 1.001  1951 1.002  1952 1.003  1953 1.004  1954 1.005",
        "         1955 1.006  1956 1.007  1957 0.000  1958 0.000  1959 0.000"}},
      {"ten years: a whole row past the end", 1950,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false,
       {"         1950 1.000  1951 2.000  1952 3.000  1953 4.000  1954 5.000",
        "         1955 6.000  1956 7.000  1957 8.000  1958 9.000  195910.000",
        "         1960 0.000  1961 0.000  1962 0.000  1963 0.000  1964 0.000"}},
      {"empty series", 1950, {}, false,
       {"         1950 0.000  1951 0.000  1952 0.000  1953 0.000  1954 0.000"}},
      {"reverse: years fall from the outermost", 2005, {0.5f, 0.25f, 0.125f}, true,
       {"         2005 0.500  2004 0.250  2003 0.125  2002 0.000  2001 0.000"}},
      {"too wide for the fields", 9998, {123.456f, -10.0f, -9.999f, 99.999f}, false,
       {"         9998******  9999******  ****-9.999  ****99.999  **** 0.000"}},
      {"negative years", -997, {}, true,
       {"         -997 0.000  -998 0.000  -999 0.000  **** 0.000  **** 0.000"}},
  };
  for (const RowsCase& c : cases) {
    auto series = plainSeries(c.startYear, c.widths);
    ProgramOptions options;
    options.reverseDirection = c.reverse;
    EXPECT_EQ(c.rows, viewRows(*series, options)) << c.name;
  }
}

// Early/late rows hold three years, each cell being year, earlywood, latewood and their sum (0.3 +
// 0.5 = 0.8). Four years give 4/3 + 1 = 2 rows, and every full row is 79 characters.
TEST(ViewRows, EarlyLateTableHasThreeYearsToARow) {
  auto series = earlyLateSeries(1990, {{0.3f, 0.5f}, {0.3f, 0.4f}, {1.25f, 0.75f}, {0.1f, 0.2f}});
  ProgramOptions options;
  options.earlyLate = true;
  EXPECT_EQ((std::vector<std::string>{
                "",
                "",
                " _______________________________> MEASUREMENTS <_______________________________",
                "  year e.wood l.wood  rrw   year e.wood l.wood  rrw   year e.wood l.wood  rrw"}),
            viewHeading(options));
  std::vector<std::string> rows = viewRows(*series, options);
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ("  1990  0.300  0.500  0.800 1991  0.300  0.400  0.700 1992  1.250  0.750  2.000",
            rows[0]);
  EXPECT_EQ("  1993  0.100  0.200  0.300 1994  0.000  0.000  0.000 1995  0.000  0.000  0.000",
            rows[1]);
  EXPECT_EQ(79u, rows[0].size());
}

// ringWidth is indexed from 1: with startYear 1, index seriesCapacity is year 5000, which is why
// 2.5 shows in the last cell. The plain table stops at 1000 rows, not 5000/5 + 1. In the
// early/late table, 4998/3 + 1 and 5000/3 + 1 both make 1667 rows, and the last one is cut after
// year 5000 with two cells.
TEST(ViewRows, AFullSeriesNeverReadsPastTheArrays) {
  // A read past element 5000 would throw: the last cells are left out instead.
  auto series = std::make_unique<SeriesBuffer>();
  series->startYear = 1;
  series->yearCount = seriesCapacity;
  series->ringWidth(seriesCapacity) = 2.5f;
  ProgramOptions options;
  std::vector<std::string> rows = viewRows(*series, options);
  ASSERT_EQ(1000u, rows.size());
  EXPECT_EQ("         4996 0.000  4997 0.000  4998 0.000  4999 0.000  5000 2.500", rows.back());

  options.earlyLate = true;
  for (int yearCount : {4998, 5000}) {
    series->yearCount = yearCount;
    rows = viewRows(*series, options);
    ASSERT_EQ(1667u, rows.size()) << yearCount;
    EXPECT_EQ("  4999  0.000  0.000  0.000 5000  0.000  0.000  0.000", rows.back()) << yearCount;
  }
}

// A pause follows every twentieth row, and one more comes at the end even when the last row is a
// twentieth. For example, 94 years make 19 rows and 1 pause; 495 years make 100 rows and 5 + 1
// pauses; 57 early/late years make 57/3 + 1 = 20 rows.
TEST(ViewData, PausesAfterEveryTwentiethRowAndAtTheEnd) {
  struct PauseCase {
    int yearCount;
    bool earlyLate;
    size_t pauses;
  };
  const PauseCase cases[] = {
      {94, false, 1},   // 19 rows
      {95, false, 2},   // 20 rows: after row 20 and at the end
      {495, false, 6},  // 100 rows
      {57, true, 2},    // 20 rows of three years
  };
  for (const PauseCase& c : cases) {
    auto series = plainSeries(1800, std::vector<float>(c.yearCount, 0.5f));
    ProgramOptions options;
    options.earlyLate = c.earlyLate;
    ScriptTerminal terminal(std::vector<std::string>(c.pauses, ""));
    Dialogue dialogue(terminal);
    viewData(dialogue, *series, options);
    EXPECT_EQ(0u, terminal.repliesLeft()) << c.yearCount;
    EXPECT_EQ(c.pauses, countOf(terminal.screen(), std::string(PMS))) << c.yearCount;
  }
}

// For 95 years from 1800 there are 20 rows. The expected screen is two blank lines, the heading,
// rows in lines[3] to lines[22], then a blank line and a pause twice. Row 20 covers 1895 to 1899,
// past the series, so it reads zeros.
TEST(ViewData, ScreenOfATwentyRowTable) {
  auto series = plainSeries(1800, std::vector<float>(95, 0.5f));
  ProgramOptions options;
  ScriptTerminal terminal({"", ""});
  Dialogue dialogue(terminal);
  viewData(dialogue, *series, options);
  std::vector<std::string> lines = terminal.lines();
  std::vector<std::string> rows = viewRows(*series, options);
  ASSERT_EQ(27u, lines.size());
  EXPECT_EQ("", lines[0]);
  EXPECT_EQ("", lines[1]);
  EXPECT_EQ("         ____________________>  MEASUREMENTS  <____________________", lines[2]);
  EXPECT_EQ(rows.front(), lines[3]);
  EXPECT_EQ("         1895 0.000  1896 0.000  1897 0.000  1898 0.000  1899 0.000", lines[22]);
  // The pause after row 20, then the end: an empty line and the pause.
  EXPECT_EQ("", lines[23]);
  EXPECT_EQ("             Hit return to CONTINUE   ", lines[24]);
  EXPECT_EQ("", lines[25]);
  EXPECT_EQ("             Hit return to CONTINUE   ", lines[26]);
}

}  // namespace
}  // namespace rwm
