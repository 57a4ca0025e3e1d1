/*
 * Tests the text shown when a break is noticed while measuring, and how the later cross-dating
 * check refers to it. watchWarningLines builds the screen warning from a WatchedBreak,
 * watchFindingNamed decides whether the check's verdict already names that break, and
 * watchFindingLine gives the single line shown when it does not.
 */
#include "crossdate/watch_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rwm {
namespace {

// The kind, year and shift of the break seen, with a flag for a shift that runs from the first
// ring, which the warnings word differently.
WatchedBreak watched(BreakKind kind, int year, int shift, bool sinceTheFirstRing = false) {
  WatchedBreak seen;
  seen.kind = kind;
  seen.year = year;
  seen.shift = shift;
  seen.sinceTheFirstRing = sinceTheFirstRing;
  return seen;
}

// A shift of +1 reads "later" and -1 "earlier". With the 14-space indent, "a ring counted twice
// near -1954?" plus the bracketed hint makes exactly 80 characters. A year of seven columns,
// -999999, would make 82, so the hint moves to a third line.
TEST(WatchLines, TheWarningWithTheBellFirstInAsFewLinesAsHoldIt) {
  const std::string i14(14, ' ');
  struct Case {
    WatchedBreak seen;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {watched(BreakKind::RingMissed, 1762, 1),
       {"\a" + i14 + "! Rings since about 1762 fit the master 1 year later:",
        i14 + "  a ring missed near 1762? (x at the menu shows the check)"}},
      // measured from the bark inwards, the rings since a ring missed fit a
      // year earlier
      {watched(BreakKind::RingMissed, 1763, -1),
       {"\a" + i14 + "! Rings since about 1763 fit the master 1 year earlier:",
        i14 + "  a ring missed near 1763? (x at the menu shows the check)"}},
      {watched(BreakKind::RingCountedTwice, -1954, -1),
       {"\a" + i14 + "! Rings since about -1954 fit the master 1 year earlier:",
        i14 + "  a ring counted twice near -1954? (x at the menu shows the check)"}},
      {watched(BreakKind::RingMissed, 1602, 1, true),
       {"\a" + i14 + "! Rings since the first fit the master 1 year later:",
        i14 + "  check the first year typed (x at the menu shows the check)"}},
      // a year of seven columns: what does not fit goes to a line of its own
      {watched(BreakKind::RingCountedTwice, -999999, -1),
       {"\a" + i14 + "! Rings since about -999999 fit the master 1 year earlier:",
        i14 + "  a ring counted twice near -999999?", i14 + "  (x at the menu shows the check)"}},
  };
  for (const Case& c : cases) {
    const ScreenLines lines = watchWarningLines(c.seen);
    EXPECT_EQ(c.lines, lines);
    // The bell is a control byte that takes no column on screen, so it does not count toward the
    // 80.
    for (const std::string& line : lines) EXPECT_LE(line.size() - (line[0] == '\a'), 80u) << line;
  }
}

// A break verdict names the watched one when its shift changes by the same step, here +1 (0 to 1
// or -1 to 0), within 10 years: 1752 is 10 years from 1762 and counts, 1773 is 11 and does not. A
// watch from the first ring is named only by a whole shift of the same amount.
TEST(WatchLines, AtXTheFindingOnlyWhereTheCheckDoesNotNameIt) {
  const WatchedBreak missed = watched(BreakKind::RingMissed, 1762, 1);
  const WatchedBreak firstYear = watched(BreakKind::RingMissed, 1602, 1, true);
  auto breakAt = [](int year, int before, int after) {
    Verdict v{VerdictKind::Break};
    v.breakYear = year;
    v.shiftBefore = before;
    v.shiftAfter = after;
    return v;
  };
  struct Case {
    const char* what;
    Verdict verdict;
    // The reference binds to missed and firstYear, which outlive the cases array.
    const WatchedBreak& seen;
    bool named;
  };
  const Case cases[] = {
      {"the same break", breakAt(1765, 0, 1), missed, true},
      {"the same break 10 years off", breakAt(1752, -1, 0), missed, true},
      {"11 years off", breakAt(1773, 0, 1), missed, false},
      {"a ring counted twice", breakAt(1762, 0, -1), missed, false},
      {"dates at its years", Verdict{VerdictKind::AtItsYears}, missed, false},
      {"a whole shift", Verdict{VerdictKind::DatesBetter, 1}, missed, false},
      {"the whole shift of the first rings", Verdict{VerdictKind::DatesBetter, 1}, firstYear, true},
      {"another whole shift", Verdict{VerdictKind::DatesBetter, -1}, firstYear, false},
      {"no convincing match", Verdict{VerdictKind::NoConvincingMatch}, firstYear, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.named, watchFindingNamed(c.verdict, c.seen)) << c.what;
  EXPECT_EQ(std::string(14, ' ') + "told while measuring: a ring missed near 1762?", watchFindingLine(missed));
  EXPECT_EQ(std::string(14, ' ') + "told while measuring: rings since the first fit the master 1 year later",
            watchFindingLine(firstYear));
}

}  // namespace
}  // namespace rwm
