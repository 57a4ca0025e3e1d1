/*
 * Drives the measuring loop's interrupt menu through MeasureFixture, which scripts the typed
 * answers, and checks the series counts, the returned MenuOutcome and the screen lines that
 * follow. Remeasure ("r") takes back a typed number of years and names the device reading and year
 * to go on from; start over ("so") either returns Reinitialize or clears the series back to its
 * first year. f.measured fills readings that, as the expected numbers show, sit one unit apart, so
 * the reset position equals the readings kept. Each test then calls resumeMeasuring to check that
 * the next reading lands in the right year.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/formats.h"
#include "measure/measuring.h"
#include "measure_fixture.h"

namespace rwm {
namespace {

const std::string s15 = spaces(15);
const std::string remeasurePrompt = s15 + "Enter Number of YEARS to Remeasure => ";

// The screen from the line that holds `first` to the end.
std::vector<std::string> from(const ScriptTerminal& terminal, const std::string& first) {
  // Returns an empty vector when no line holds `first`, so the EXPECT_EQ that uses it fails with
  // the whole expectation shown.
  std::vector<std::string> lines = terminal.lines();
  for (size_t k = 0; k < lines.size(); ++k)
    if (lines[k].find(first) != std::string::npos)
      return std::vector<std::string>(lines.begin() + k, lines.end());
  return {};
}

// yearsLeft and readingsLeft are the counts expected after the take-back; yearLine is the screen
// line naming the next year to measure.
struct RemeasureCase {
  const char* what;
  bool reverse, earlyLate;
  int startYear, years, woodPhase;
  const char* typed;
  int yearsLeft, readingsLeft;
  std::string yearLine;
};

TEST(Remeasure, TakesBackYearsAndNamesWhereToGoOn) {
  const RemeasureCase cases[] = {
      {"plain", false, false, 1950, 20, 0, "3", 17, 17, "Continue measuring with year:  1967"},
      {"reverse", true, false, 2000, 20, 0, " 3 ", 17, 17, "Continue measuring with year: 1983"},
      {"none", false, false, 1950, 20, 0, "0", 20, 20, "Continue measuring with year:  1970"},
      {"all", false, false, 1950, 20, 0, "20", 0, 0, "Continue measuring with year:  1950"},
      {"latewood", false, true, 1990, 3, 1, "1", 2, 5, "Continue measuring with the LATE wood:  1992"},
      {"earlywood", false, true, 1990, 3, 0, "2", 1, 2, "Continue measuring with the EARLY wood:  1991"},
      {"reverse latewood", true, true, 1990, 3, 0, "1", 2, 4,
       "Continue measuring with the LATE wood:  1988"},
  };
  for (const RemeasureCase& c : cases) {
    SCOPED_TRACE(c.what);
    MeasureFixture f({"r", c.typed});
    f.options.reverseDirection = c.reverse;
    f.options.earlyLate = c.earlyLate;
    // In earlywood/latewood mode each year holds two readings, plus one when woodPhase is 1 (only
    // the earlywood of the next year read). For example, 3 years at phase 1 make 7 readings, and
    // taking back 1 year leaves 5.
    f.measured(c.startYear, c.earlyLate ? 2 * c.years + c.woodPhase : c.years);
    // Set apart from the readings so each case can fix years and readings on its own.
    f.series->yearCount = c.years;
    f.series->woodPhase = c.woodPhase;
    MeasureContext context = f.context();
    ASSERT_EQ(MenuOutcome::Resume, interruptMenu(context));
    EXPECT_EQ(c.yearsLeft, f.series->yearCount);
    EXPECT_EQ(c.readingsLeft, f.series->readingCount);
    EXPECT_EQ(c.woodPhase, f.series->woodPhase);
    std::vector<std::string> expected = {
        remeasurePrompt,
        underline,
        stars,
        s15 + "Reset device to " + formatFixed(c.readingsLeft, 7, 3),
        s15 + c.yearLine,
        underline,
        "",
    };
    EXPECT_EQ(expected, from(f.terminal, remeasurePrompt));
  }
}

// Three years are taken back from 20, leaving 17 at position 17.0. The reading 17.25 is then year
// 18 (1967) with width 0.25, and 18.0 gives year 19 a width of 0.75.
TEST(Remeasure, TheNextReadingReplacesTheFirstYearTakenBack) {
  MeasureFixture f({"r", "3"});
  f.measured(1950, 20);
  f.readings({17.25, 18.0});
  MeasureContext context = f.context();
  ASSERT_EQ(MenuOutcome::Resume, interruptMenu(context));
  resumeMeasuring(context);
  EXPECT_EQ(19, f.series->yearCount);
  EXPECT_FLOAT_EQ(0.25f, f.series->ringWidth(18));
  EXPECT_FLOAT_EQ(0.75f, f.series->ringWidth(19));
  EXPECT_NE(std::string::npos, f.terminal.screen().find(spaces(21) + "1967    17.250 rrw =  0.250\n"));
}

TEST(Remeasure, MoreYearsThanMeasuredAreRefused) {
  struct Case {
    bool earlyLate;
    int years, readings;
    const char* typed;
    int most;
  };
  // The most allowed is the fewer of the years and the whole years that have readings. For 7
  // readings in earlywood/latewood mode that is 3.
  const Case cases[] = {
      {false, 5, 5, "6", 5},
      {false, 5, 5, "-1", 5},
      {true, 3, 7, "4", 3},
      {false, 8, 5, "6", 5},  // years inserted by editing have no readings to go back to
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // After the refusal, the empty answer is the return that clears the message, and "w" leaves
    // the menu with Write, so nothing is taken back.
    MeasureFixture f({"r", "abc", "", c.typed, "", "w"});
    f.options.earlyLate = c.earlyLate;
    f.measured(1950, c.readings);
    f.series->yearCount = c.years;
    MeasureContext context = f.context();
    EXPECT_EQ(MenuOutcome::Write, interruptMenu(context));
    EXPECT_EQ(c.years, f.series->yearCount);
    EXPECT_EQ(c.readings, f.series->readingCount);
    std::vector<std::string> expected = {
        remeasurePrompt + remeasurePrompt,  // "abc" asked again, the empty line passed over
        s14 + "The years to remeasure must be from 0 to " + std::to_string(c.most) + ".",
        "",
        spaces(13) + "Hit return to CONTINUE   <clear>",
    };
    std::vector<std::string> shown = from(f.terminal, remeasurePrompt);
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(expected, std::vector<std::string>(shown.begin(), shown.begin() + 4));
  }
}

const std::vector<std::string> startOverQuestion = {
    s14 + "Do you want to reinitialize series",
    s14 + "ID or First Year of Measure ? ",
};

TEST(StartOver, TrueReinitializesWithTheSeriesUntouched) {
  MeasureFixture f({"so", "", "x", ".t"});
  f.measured(1950, 4);
  MeasureContext context = f.context();
  EXPECT_EQ(MenuOutcome::Reinitialize, interruptMenu(context));
  EXPECT_EQ(4, f.series->yearCount);
  std::vector<std::string> expected = startOverQuestion;
  // The question is asked twice on one line because the prompt ends without a newline, and one of
  // the answers before ".t" is not accepted.
  expected.push_back(s14 + "(t)rue (f)alse  ==> " + s14 + "(t)rue (f)alse  ==> ");
  EXPECT_EQ(expected, from(f.terminal, "reinitialize"));
}

TEST(StartOver, FalseMeasuresAgainFromTheFirstYear) {
  for (bool reverse : {false, true}) {
    MeasureFixture f({"SO", "f"});
    f.options.reverseDirection = reverse;
    f.options.earlyLate = true;
    // Nine readings, 4 years and phase 1, plus a total width on year 2, so the checks below show
    // every count and width being cleared.
    f.measured(1950, 9);
    f.series->yearCount = 4;
    f.series->woodPhase = 1;
    f.series->totalWidth(2) = 1.0f;
    f.readings({0.6});
    MeasureContext context = f.context();
    ASSERT_EQ(MenuOutcome::Resume, interruptMenu(context));
    EXPECT_EQ(0, f.series->yearCount);
    EXPECT_EQ(0, f.series->readingCount);
    EXPECT_EQ(0, f.series->woodPhase);
    EXPECT_EQ(0.0f, f.series->ringWidth(1));
    EXPECT_EQ(0.0f, f.series->totalWidth(2));
    std::vector<std::string> expected = startOverQuestion;
    expected.insert(expected.end(), {s14 + "(t)rue (f)alse  ==> ", underline, stars,
                                     s14 + "  Begining Measurement with year :     1950", stars,
                                     underline, ""});
    EXPECT_EQ(expected, from(f.terminal, "reinitialize"));
    resumeMeasuring(context);
    // The first reading after starting over goes to the earlywood of year 1 when measuring forward
    // and to its latewood in reverse.
    EXPECT_FLOAT_EQ(0.6f, (reverse ? f.series->lateWidth : f.series->earlyWidth)(1));
  }
}

TEST(StartOver, FalseInEditModeGoesOnAfterTheLoadedYears) {
  MeasureFixture f({"so", "f"});
  f.options.editExisting = true;
  // Only the first 10 years count as loaded; the 4 measured after them are what starting over
  // discards.
  f.loadedYearCount = 10;
  f.measured(1950, 14);
  f.readings({0.5});
  MeasureContext context = f.context();
  ASSERT_EQ(MenuOutcome::Resume, interruptMenu(context));
  EXPECT_EQ(10, f.series->yearCount);
  EXPECT_EQ(10, f.series->readingCount);
  EXPECT_EQ(1.0f, f.series->ringWidth(10));
  EXPECT_EQ(0.0f, f.series->ringWidth(11));
  EXPECT_EQ(0.0f, f.series->ringWidth(14));
  EXPECT_FLOAT_EQ(9.0f, f.series->positions(9));  // summed lengths, as after loading
  EXPECT_EQ(0.0f, f.series->positions(10));
  // The year to begin with is 1950 + 10, the first year after those loaded.
  EXPECT_NE(std::string::npos,
            f.terminal.screen().find(s14 + "  Begining Measurement with year :     1960\n"));
  resumeMeasuring(context);
  EXPECT_EQ(11, f.series->yearCount);
  EXPECT_FLOAT_EQ(0.5f, f.series->ringWidth(11));
}

}  // namespace
}  // namespace rwm
