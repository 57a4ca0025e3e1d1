#include <gtest/gtest.h>

#include "edit/edit_commands.h"
#include "edit/series_fixture.h"
#include "support/script_terminal.h"

namespace rwm {
namespace {

TEST(ShiftSeries, ScreenAndNewStartYear) {
  auto series = plainSeries(1950, {1, 2, 3});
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
  auto series = plainSeries(1950, {1});
  ScriptTerminal terminal({"2147483000", ""});
  Dialogue dialogue(terminal);
  shiftSeries(dialogue, *series);
  EXPECT_EQ(1950, series->startYear);
  EXPECT_NE(std::string::npos,
            terminal.screen().find("              Years that far off cannot be counted; the series "
                                   "was not shifted.\n\n             Hit return to CONTINUE   "));
  EXPECT_EQ(0u, terminal.repliesLeft());
}

}  // namespace
}  // namespace rwm
