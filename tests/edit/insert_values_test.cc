/*
 * Drives insertValues. The first question is the year of insertion; a plain series then asks for
 * one width, an early/late series for an earlywood and a latewood part. Later rings move one index
 * along, and yearCount and readingCount grow. The last argument picks the range of widths a file
 * can hold, as the two refusal messages show. Years outside the series and a full series are
 * refused with a pause. Values no file holds are asked again, and large ones need a true/false
 * confirmation.
 */
#include <gtest/gtest.h>

#include "edit/edit_commands.h"
#include "edit/series_fixture.h"
#include "support/script_terminal.h"

namespace rwm {
namespace {

const std::vector<float> fiveYears = {1, 2, 3, 4, 5};
constexpr int thousandths = -9999;
constexpr int hundredths = 999;

TEST(InsertValues, PlainValueTakesTheYearAndMovesTheRestAlong) {
  struct InsertCase {
    bool reverse;
    int startYear;
    std::string year;
    std::vector<float> after;
  };
  // Forward, year 1952 of a series starting at 1950 is index 3. Reverse from 2005, 2003 is index
  // 2005-2003+1 = 3 and 2001 is index 5. Inserting at the last year puts the new value before it.
  const InsertCase cases[] = {
      {false, 1950, "1952", {1, 2, 9.5f, 3, 4, 5}},
      {false, 1950, "1954", {1, 2, 3, 4, 9.5f, 5}},  // before the old last year
      {false, 1950, "1950", {9.5f, 1, 2, 3, 4, 5}},
      {true, 2005, "2003", {1, 2, 9.5f, 3, 4, 5}},   // index 3; 2003..2001 move to 2002..2000
      {true, 2005, "2001", {1, 2, 3, 4, 9.5f, 5}},
  };
  for (const InsertCase& c : cases) {
    auto series = plainSeries(c.startYear, fiveYears);
    ScriptTerminal terminal({c.year, "9.5"});
    Dialogue dialogue(terminal);
    insertValues(dialogue, *series, optionsFor(c.reverse), thousandths);
    EXPECT_EQ(c.after, ringWidths(*series, 1, 6)) << c.year;
    EXPECT_EQ(6, series->yearCount);
    EXPECT_EQ(6, series->readingCount);
    // startYear is kept: the series grows at its far end.
    EXPECT_EQ(c.startYear, series->startYear);
  }
}

TEST(InsertValues, PlainScreenAndTheOtherArrays) {
  auto series = plainSeries(1950, fiveYears);
  // The empty reply is read again without a new prompt, and the unreadable "x" brings the value
  // prompt back. Three prompts for four replies.
  ScriptTerminal terminal({"", "1952", "x", "-0.25"});  // values are stored as typed
  Dialogue dialogue(terminal);
  insertValues(dialogue, *series, optionsFor(false), thousandths);
  EXPECT_EQ(
      "              Enter year of insertion >> "
      "              Enter value to insert   >> "
      "              Enter value to insert   >> ",
      terminal.screen());
  // A plain insert writes the value to ringWidth, earlyWidth and totalWidth and 0 to lateWidth.
  EXPECT_EQ(-0.25f, series->ringWidth(3));
  EXPECT_EQ(-0.25f, series->earlyWidth(3));
  EXPECT_EQ(0.0f, series->lateWidth(3));
  EXPECT_EQ(-0.25f, series->totalWidth(3));
  // 10 is the old running sum 1+2+3+4, which the insert leaves in place.
  EXPECT_EQ(10.0f, series->positions(4)) << "positions are not touched";
}

TEST(InsertValues, YearsOutsideTheSeriesAreRefused) {
  struct RefusedCase {
    bool reverse;
    int startYear;
    std::vector<float> widths;
    std::string year;
    std::string message;
  };
  // For an empty series the range shown is 1950 - 1949, the start year and start + 0 - 1.
  const RefusedCase cases[] = {
      {false, 1950, fiveYears, "1955", "              You must enter a year between 1950 - 1954"},
      {false, 1950, fiveYears, "1949", "              You must enter a year between 1950 - 1954"},
      {true, 2005, fiveYears, "2006", "              You must enter a year between 2005 - 2001"},
      {true, 2005, fiveYears, "2000", "              You must enter a year between 2005 - 2001"},
      {false, 1950, {}, "1950", "              You must enter a year between 1950 - 1949"},
  };
  for (const RefusedCase& c : cases) {
    auto series = plainSeries(c.startYear, c.widths);
    ScriptTerminal terminal({c.year, ""});
    Dialogue dialogue(terminal);
    insertValues(dialogue, *series, optionsFor(c.reverse), thousandths);
    std::vector<std::string> lines = terminal.lines();
    // Exactly five lines (prompt, notice, two blanks, pause) show that no value was asked for.
    ASSERT_EQ(5u, lines.size()) << c.year;
    EXPECT_EQ("              Enter year of insertion >> ", lines[0]);
    EXPECT_EQ(c.message, lines[1]) << c.year;
    EXPECT_EQ("", lines[2]);
    EXPECT_EQ("", lines[3]);
    EXPECT_EQ("             Hit return to CONTINUE   ", lines[4]);
    EXPECT_EQ(0u, terminal.repliesLeft());
    EXPECT_EQ(static_cast<int>(c.widths.size()), series->yearCount);
    EXPECT_EQ(c.widths, ringWidths(*series, 1, series->yearCount));
  }
}

TEST(InsertValues, EarlyLateAsksBothPartsAndAddsTwoReadings) {
  struct PartsCase {
    std::vector<std::string> typed;
    std::string screen;
    float early;
    float late;
  };
  // In the second case 600 is confirmed. The latewood 450.5 is confirmed too, but 600 + 450.5 =
  // 1050.5 is over 999.999, so the latewood is asked again; 0.2 gives 600.2, which fits.
  const PartsCase cases[] = {
      {{"1991", "0.3", "0.2"},
       "              Enter year of insertion >> "
       "              Enter EARLY wood value   >> "
       "              Enter LATE wood value    >> ",
       0.3f, 0.2f},
      // A ring whose total no file holds: the latewood is asked again.
      {{"1991", "600", "t", "450.5", "t", "0.2"},
       "              Enter year of insertion >> "
       "              Enter EARLY wood value   >> "
       "              A width of 600.000 mm: is that right? (t)rue (f)alse ==> "
       "              Enter LATE wood value    >> "
       "              A width of 450.500 mm: is that right? (t)rue (f)alse ==> "
       "              The ring's total would not fit the file (-99.999 to 999.999 mm).\n"
       "              Enter LATE wood value    >> ",
       600.0f, 0.2f},
  };
  for (const PartsCase& c : cases) {
    auto series = earlyLateSeries(1990, {{0.1f, 0.2f}, {0.3f, 0.4f}});
    ScriptTerminal terminal(c.typed);
    Dialogue dialogue(terminal);
    insertValues(dialogue, *series, optionsFor(false, true), thousandths);
    EXPECT_EQ(c.screen, terminal.screen());
    EXPECT_EQ(c.early, series->earlyWidth(2));
    EXPECT_EQ(c.late, series->lateWidth(2));
    EXPECT_FLOAT_EQ(c.early + c.late, series->totalWidth(2));
    // In early/late mode ringWidth holds the earlywood part.
    EXPECT_EQ(c.early, series->ringWidth(2));
    EXPECT_EQ(0.4f, series->lateWidth(3));
    EXPECT_EQ(3, series->yearCount);
    EXPECT_EQ(6, series->readingCount);
  }
}

TEST(InsertValues, EarlyLateKeepsTheRingInProgress) {
  // Two years and the earlywood of the third (readingCount 5).
  auto series = earlyLateSeries(2000, {{0.1f, 0.2f}, {0.3f, 0.4f}}, 0.7f);
  // Inserting at 2000 fills index 1; the two whole rings move to indices 2 and 3, and readingCount
  // grows from 5 to 7.
  ScriptTerminal terminal({"2000", "0.5", "0.6"});
  Dialogue dialogue(terminal);
  insertValues(dialogue, *series, optionsFor(false, true), thousandths);
  EXPECT_EQ(0.5f, series->earlyWidth(1));
  EXPECT_EQ(0.1f, series->earlyWidth(2));
  EXPECT_EQ(0.3f, series->earlyWidth(3));
  EXPECT_EQ(0.7f, series->earlyWidth(4));  // moved along, not overwritten
  EXPECT_EQ(3, series->yearCount);
  EXPECT_EQ(7, series->readingCount);
}

TEST(InsertValues, AValueNoFileHoldsIsAskedAgainAndOneBeyondAnyRingConfirmed) {
  const std::string prompt = "              Enter value to insert   >> ";
  const std::string thousandthsRefusal = "              The file holds widths of -99.999 to 999.999 mm only.";
  struct ValueCase {
    int stopMarker;
    std::vector<std::string> typed;  // after the year
    std::vector<std::string> shown;  // after the year's prompt
    float stored;
  };
  // Refused are 99999, ±1e39 (past float range), 1000 just above 999.999 and -100 just below
  // -99.999. The bound -99.999 itself is stored without a question, and "f" to the confirmation
  // asks for the value again. The hundredths case checks its own wider bounds.
  const ValueCase cases[] = {
      {thousandths, {"99999", "0.5"}, {prompt + thousandthsRefusal, prompt}, 0.5f},
      {thousandths, {"1e39", "-1e39", "1000", "-100", "0.5"},
       {prompt + thousandthsRefusal, prompt + thousandthsRefusal, prompt + thousandthsRefusal,
        prompt + thousandthsRefusal, prompt},
       0.5f},
      // The common slip: 736 typed for 0.736.
      {thousandths, {"736", "f", "0.736"},
       {prompt + "              A width of 736.000 mm: is that right? (t)rue (f)alse ==> " + prompt}, 0.736f},
      {thousandths, {"736", "t"}, {prompt + "              A width of 736.000 mm: is that right? (t)rue (f)alse ==> "},
       736.0f},
      {thousandths, {"-99.999"}, {prompt}, -99.999f},
      {hundredths, {"10000", "-1000", "9999.99", "t"},
       {prompt + "              The file holds widths of -999.99 to 9999.99 mm only.",
        prompt + "              The file holds widths of -999.99 to 9999.99 mm only.",
        prompt + "              A width of 9999.990 mm: is that right? (t)rue (f)alse ==> "},
       9999.99f},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.typed.front());
    auto series = plainSeries(1950, fiveYears);
    std::vector<std::string> replies = {"1952"};
    replies.insert(replies.end(), c.typed.begin(), c.typed.end());
    ScriptTerminal terminal(replies);
    Dialogue dialogue(terminal);
    insertValues(dialogue, *series, optionsFor(false), c.stopMarker);
    std::vector<std::string> lines = terminal.lines();
    ASSERT_FALSE(lines.empty());
    // Prompts end without a newline, so the first line of the screen joins the year prompt and
    // what follows it.
    EXPECT_EQ("              Enter year of insertion >> " + c.shown.front(), lines.front());
    EXPECT_EQ(std::vector<std::string>(c.shown.begin() + 1, c.shown.end()),
              std::vector<std::string>(lines.begin() + 1, lines.end()));
    EXPECT_EQ(c.stored, series->ringWidth(3));
    EXPECT_EQ(6, series->yearCount);
    EXPECT_EQ(0u, terminal.repliesLeft());
  }
}

TEST(InsertValues, AFullSeriesIsRefusedBeforeAnyQuestion) {
  // A plain series of seriesCapacity widths is full.
  auto plain = plainSeries(1, std::vector<float>(seriesCapacity, 0.5f));
  // Earlywood/latewood: 2500 years use up the 5000 readings.
  auto earlyLate = earlyLateSeries(1, std::vector<RingParts>(2500, RingParts{0.1f, 0.1f}));
  struct FullCase {
    SeriesBuffer* series;
    bool earlyLate;
    std::string message;
  };
  const FullCase cases[] = {
      {plain.get(), false, "              The series holds 5000 years, the most it can: nothing inserted."},
      {earlyLate.get(), true, "              The series holds 2500 years, the most it can: nothing inserted."},
  };
  for (const FullCase& c : cases) {
    int years = c.series->yearCount;
    int readings = c.series->readingCount;
    ScriptTerminal terminal({""});
    Dialogue dialogue(terminal);
    // Only the closing pause reads the single empty reply, so no year or value question comes
    // first.
    insertValues(dialogue, *c.series, optionsFor(false, c.earlyLate), thousandths);
    EXPECT_EQ(c.message + "\n\n             Hit return to CONTINUE   ", terminal.screen());
    EXPECT_EQ(years, c.series->yearCount);
    EXPECT_EQ(readings, c.series->readingCount);
  }
}

}  // namespace
}  // namespace rwm
