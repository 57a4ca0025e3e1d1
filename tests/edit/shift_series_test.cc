/*
 * Drives shiftSeries: the whole number typed is added to startYear, and widths and yearCount are
 * left alone. A reply that is not a number leaves the start year as it was. A shift whose new
 * start would be more than 999999 from zero is refused with a notice and a pause, and the year is
 * kept.
 */
#include <gtest/gtest.h>

#include "edit/edit_commands.h"
#include "edit/series_fixture.h"
#include "support/script_terminal.h"

namespace rwm {
namespace {

TEST(ShiftSeries, ScreenAndNewStartYear) {
  auto series = plainSeries(1950, {1, 2, 3});
  // The empty first reply is read again without a second prompt, so "3" is the shift used: 1950 +
  // 3 = 1953.
  ScriptTerminal terminal({"", "3"});
  Dialogue dialogue(terminal);
  shiftSeries(dialogue, *series);
  EXPECT_EQ(
      "\n"
      "              To shift a series provide:\n"
      "              a NEGATIVE integer to shift the series BACKWARDS, \n"
      "              a POSITIVE integer to shift the series FORWARDS. \n"
      "\n"
      "              Enter number of years and \n"
      "              direction to shift > ",
      terminal.screen());
  EXPECT_EQ(1953, series->startYear);
  EXPECT_EQ((std::vector<float>{1, 2, 3}), ringWidths(*series, 1, 3));
  EXPECT_EQ(3, series->yearCount);
}

TEST(ShiftSeries, MovesStartYearEitherWay) {
  struct ShiftCase {
    int startYear;
    std::string reply;
    int after;
  };
  const ShiftCase cases[] = {
      {2005, "-5", 2000},
      {1950, "0", 1950},
      {9990, "20", 10010},  // past what the view shows in four columns: still allowed
      {1950, "abc", 1950},
  };
  for (const ShiftCase& c : cases) {
    auto series = plainSeries(c.startYear, {});
    ScriptTerminal terminal({c.reply, "0"});
    Dialogue dialogue(terminal);
    shiftSeries(dialogue, *series);
    EXPECT_EQ(c.after, series->startYear) << c.reply;
  }
}

TEST(ShiftSeries, YearsBeyondCountingAreRefused) {
  // The bound of a typed first year: a full series shifted near the largest
  // number would run its years, and its file's decades, past what can be counted.
  struct RefusedCase {
    int startYear;
    std::string reply;
    bool refused;
  };
  // 1950 + 998050 = 1000000 is refused while 998049 gives 999999, and -1950 - 998049 = -999999 is
  // the lowest accepted. The first two replies would overflow a 32-bit year.
  const RefusedCase cases[] = {
      {1950, "2147483000", true},
      {1950, "-2147483648", true},
      {1950, "998050", true},    // to 1000000
      {1950, "998049", false},   // to 999999
      {-1950, "-998049", false}, // to -999999
      {-1950, "-998050", true},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.reply);
    auto series = plainSeries(c.startYear, {1});
    ScriptTerminal terminal({c.reply, ""});
    Dialogue dialogue(terminal);
    shiftSeries(dialogue, *series);
    bool notice = terminal.screen().find(
                      "              Years that far off cannot be counted; the series "
                      "was not shifted.\n\n             Hit return to CONTINUE   ") != std::string::npos;
    EXPECT_EQ(c.refused, notice);
    // std::stoll gives the expected year in 64 bits, so it does not overflow even for replies near
    // the int limits.
    EXPECT_EQ(c.refused ? c.startYear : c.startYear + std::stoll(c.reply), series->startYear);
    // A refusal's pause reads the empty reply; an accepted shift asks nothing more and leaves it.
    EXPECT_EQ(c.refused ? 0u : 1u, terminal.repliesLeft());
  }
}

}  // namespace
}  // namespace rwm
