#include "crossdate/file_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/decade.h"

namespace rwm {
namespace {

// The lines of a file, each said to begin 100 bytes after the one before.
LayoutGuess scan(const std::vector<std::string>& lines) {
  LayoutScan s;
  for (size_t i = 0; i < lines.size(); ++i) s.line(static_cast<off_t>(100 * i), lines[i]);
  return s.result();
}

// A series' decadal lines as written with the head given: `id` and the
// year in 4 columns (an ID with "-" in it as the check must read it), or the
// reader's long-year layout for years below -999.
std::vector<std::string> decadal(const std::string& id, int first, int years) {
  std::vector<std::string> lines;
  for (int year = first; year < first + years; year += yearsToDecadeEnd(year)) {
    const std::string head =
        year < -999 ? decadalHead(id, year) : (id + "        ").substr(0, 8) + std::to_string(year);
    lines.push_back(head + "   123   456   789");
  }
  lines.back() += "   999";
  return lines;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The lines read with a whole 8-character ID, by their place in the file.
std::vector<off_t> at(std::initializer_list<int> places) {
  std::vector<off_t> starts;
  for (int p : places) starts.push_back(100 * p);
  return starts;
}

TEST(FileLayout, RingWidthsChronologiesAndNeither) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    FileLayout layout;
  };
  const Case cases[] = {
      {"decadal lines",
       std::vector<std::string>{"A HEADING"} + decadal("641114", 1270, 40) + decadal("641132", 1301, 35),
       FileLayout::RingWidths},
      {"long years below -999", decadal("G003S", -1653, 40) + decadal("ACM122", -1954, 30), FileLayout::RingWidths},
      {"years through 0", decadal("X", -25, 50), FileLayout::RingWidths},
      {"a chronology",
       {"GBRSTD 1 Greenbrier                                          CADN",
        "STNDRD16419990  01270  11010  1 723  1 861  3 826  31005  41058  41078  4 914  4",
        "STNDRD1650 850  4 936  41004  41087  41049  4 807  4 897  4 952  4 974  41072  4",
        "STNDRD16601268  4 990  41084  4 945  41035  4 957  4 943  4 854  4 928  4 974  4",
        "STNDRD1670 893  19990  09990  09990  09990  09990  09990  09990  09990  09990  0",
        "GBRSTD 290  .412  .118  .0991.000"},
       FileLayout::Chronology},
      {"text", {"no series here", "nor here"}, FileLayout::Unknown},
      {"one line of each series", {"A       1995   100   999", "B       1990   100   999"}, FileLayout::Unknown},
  };
  for (const Case& c : cases) {
    const LayoutGuess guess = scan(c.lines);
    EXPECT_EQ(c.layout, guess.layout) << c.what;
    EXPECT_TRUE(guess.eightCharacterIds.empty()) << c.what;
  }
}

TEST(FileLayout, AMinusSignInAnIdOrBeforeAYear) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<off_t> whole;
  };
  const Case cases[] = {
      {"IDs with - in column 7 and 8", decadal("mx07a1-2", 1850, 25) + decadal("mx07b12-", 1861, 19),
       at({0, 1, 2, 3, 4})},
      {"long years", decadal("SS004B", -2649, 30) + decadal("G003S", -1653, 20), {}},
      {"both in one file", decadal("SS004B", -2649, 20) + decadal("mx07a1-2", 1850, 20) + decadal("G003S", -1653, 20),
       at({3, 4})},
      {"a series of one line among series like it", decadal("ab12-1-1", 1901, 9) + decadal("ab12-1-2", 1900, 30),
       at({0, 1, 2, 3})},
      {"a series of one line with others: the reader's layout",
       decadal("ab12-1-1", 1901, 9) + decadal("641114", 1270, 40), {}},
  };
  for (const Case& c : cases) {
    const LayoutGuess guess = scan(c.lines);
    EXPECT_EQ(FileLayout::RingWidths, guess.layout) << c.what;
    EXPECT_EQ(c.whole, guess.eightCharacterIds) << c.what;
  }
  // a line read again after a step back begins where it began before
  LayoutScan again;
  const std::vector<std::string> lines = decadal("mx07a1-2", 1850, 15);
  again.line(0, lines[0]);
  again.line(0, lines[0]);
  again.line(100, lines[1]);
  EXPECT_EQ(at({0, 1}), again.result().eightCharacterIds);
}

TEST(FileLayout, IdsWithMinusSignsFarIntoALargeFile) {
  // Past the first hundred lines that continue each other the layout is
  // plain, and only lines next to a dashed one are read: those still count.
  std::vector<std::string> lines;
  for (int k = 0; k < 30; ++k) lines = lines + decadal("T" + std::to_string(k), 1700, 60);
  const size_t before = lines.size();
  lines = lines + decadal("mx07a1-2", 1850, 25) + decadal("LAST", 1800, 40) + decadal("SS004B", -2649, 30);
  const LayoutGuess guess = scan(lines);
  EXPECT_EQ(FileLayout::RingWidths, guess.layout);
  std::vector<off_t> whole;
  for (size_t i = before; i < before + 3; ++i) whole.push_back(static_cast<off_t>(100 * i));
  EXPECT_EQ(whole, guess.eightCharacterIds);
}

}  // namespace
}  // namespace rwm
