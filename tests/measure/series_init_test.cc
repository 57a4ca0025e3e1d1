/*
 * Drives initializeSeries through MeasureFixture, which feeds scripted replies and captures the
 * screen, the series buffer and the journal. The tests check what is asked, what is refused and
 * asked again, and what is stored once the data is confirmed. Quitting, running out of input and
 * edit mode each give a different InitOutcome or exception. The prompts end without a newline, and
 * the typed replies do not appear in the captured lines, so prompts that follow one another share
 * a screen line.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/formats.h"
#include "measure/init_screens.h"
#include "measure/measuring.h"
#include "measure_fixture.h"

namespace rwm {
namespace {

const std::string idPrompt = s14 + " Enter series id              ==> ";
const std::string labelPrompt = s14 + " Enter additional ID label    ==> ";
const std::string yearPrompt = s14 + " Enter first year of measure  ==> ";
const std::string okPrompt = s14 + " Data ok?  (t)rue (f)alse     ==> ";
const std::vector<std::string> heading = {
      s14 + " _________________________________________",
      s14 + "       Series Initialization Data",
      s14 + " _________________________________________",
      "",
};

// The search resumes one character after each match, so overlapping matches are all counted.
size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// expandedId is off here, so no label is asked for. The id is padded to eight columns, blanks
// around the year are ignored, and widths left from an earlier series are cleared.
TEST(SeriesInit, AskedConfirmedAndWidthsCleared) {
  MeasureFixture f({"ABC01", " 1950 ", "t"});
  f.series->ringWidth(3) = 1.0f;
  f.series->lateWidth(9) = 1.0f;
  MeasureContext context = f.context();
  EXPECT_EQ(InitOutcome::Measure, initializeSeries(context));
  std::vector<std::string> expected = heading;
  expected.insert(expected.end(), {
      idPrompt + yearPrompt,
      s14 + " ID = ABC01    FYOM = 1950",
      "",
      okPrompt,
  });
  EXPECT_EQ(expected, f.terminal.lines());
  EXPECT_EQ("ABC01   ", f.series->seriesId);
  EXPECT_EQ(1950, f.series->startYear);
  EXPECT_EQ(0.0f, f.series->ringWidth(3));
  EXPECT_EQ(0.0f, f.series->lateWidth(9));
}

// The reverse direction labels the year LYOM and the forward direction FYOM. Only expandedId
// appends a blank and the 30-column label.
TEST(SeriesInit, ConfirmationLineInItsFourForms) {
  struct Case {
    bool reverse, expanded;
    std::string line;
  };
  const std::string label = "North slope oak" + spaces(15);
  const Case cases[] = {
      {true, true, s14 + " ID = ABC01     LYOM = 2003 " + label},
      {true, false, s14 + " ID = ABC01    LYOM = 2003"},
      {false, true, s14 + " ID = ABC01    FYOM = 2003 " + label},
      {false, false, s14 + " ID = ABC01    FYOM = 2003"},
  };
  auto series = std::make_unique<SeriesBuffer>();
  series->seriesId = "ABC01   ";
  series->idLabel = label;
  series->startYear = 2003;
  for (const Case& c : cases) {
    ProgramOptions options;
    options.reverseDirection = c.reverse;
    options.expandedId = c.expanded;
    EXPECT_EQ(c.line, confirmationLine(*series, options));
  }
  // A year too wide for four columns is shown as four asterisks.
  series->startYear = 12345;
  EXPECT_EQ(s14 + " ID = ABC01    FYOM = ****", confirmationLine(*series, ProgramOptions{}));
}

// The id quits only on a q or Q that begins the reply with nothing after it but blanks. For the
// label, a leading q or Q quits whatever follows, and a leading blank does not quit.
TEST(SeriesInit, QuitRepliesForTheIdAndTheLabel) {
  struct Case {
    std::vector<std::string> typed;
    bool quits;
  };
  const Case cases[] = {
      {{"q"}, true},
      {{"Q   "}, true},
      {{"qx", "ok", "1950", "t"}, false},
      {{" q", "ok", "1950", "t"}, false},
      {{"ABC01", "Quercus robur"}, true},  // the label's first letter alone decides
      {{"ABC01", "quarry"}, true},
      {{"ABC01", " Quercus", "1950", "t"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.front() + "/" + (c.typed.size() > 1 ? c.typed[1] : ""));
    MeasureFixture f(c.typed);
    f.options.expandedId = true;
    MeasureContext context = f.context();
    EXPECT_EQ(c.quits ? InitOutcome::Abort : InitOutcome::Measure, initializeSeries(context));
    // No reply is left over in any case, so a quit asks nothing further.
    EXPECT_EQ(0u, f.terminal.repliesLeft());
  }
}

// "ABC123-1" has its dash in column 7 and "ABCDEFG-" in column 8, so both are refused.
// "AB-C12345678" is cut to eight characters, and its dash in column 3 is allowed.
TEST(SeriesInit, TheIdIsCutToEightAndMayNotHoldASignColumn) {
  MeasureFixture f({"ABC123-1", "ABCDEFG-", "AB-C12345678", "1950", "t"});
  MeasureContext context = f.context();
  EXPECT_EQ(InitOutcome::Measure, initializeSeries(context));
  EXPECT_EQ("AB-C1234", f.series->seriesId);
  const std::string refusal = s14 + "A series id may not have a - as its 7th or 8th character.\n";
  EXPECT_EQ(2u, count(f.terminal.screen(), idPrompt + refusal));
  EXPECT_EQ(3u, count(f.terminal.screen(), idPrompt));
}

// The label is asked for on the first record, or on any record when changeLabelEachSeries is set.
// Otherwise the earlier label is kept. Either way it is padded to 30 and shown after the year.
TEST(SeriesInit, TheLabelIsAskedForTheFirstSeriesOrWhenItChanges) {
  struct Case {
    int recordNumber;
    bool changeEachSeries;
    bool asked;
  };
  for (const Case& c : {Case{1, false, true}, Case{2, false, false}, Case{2, true, true}}) {
    SCOPED_TRACE(c.recordNumber);
    std::vector<std::string> typed = {"ABC01"};
    if (c.asked) typed.push_back("Second label");
    typed.insert(typed.end(), {"1950", "t"});
    MeasureFixture f(typed);
    f.options.expandedId = true;
    f.options.changeLabelEachSeries = c.changeEachSeries;
    f.series->recordNumber = c.recordNumber;
    f.series->idLabel = padRight("First label", 30);
    MeasureContext context = f.context();
    EXPECT_EQ(InitOutcome::Measure, initializeSeries(context));
    std::string label = padRight(c.asked ? "Second label" : "First label", 30);
    EXPECT_EQ(label, f.series->idLabel);
    EXPECT_EQ(c.asked ? 1u : 0u, count(f.terminal.screen(), labelPrompt));
    EXPECT_NE(std::string::npos, f.terminal.screen().find("FYOM = 1950 " + label + "\n"));
  }
}

// Words for a year are refused, and a reply other than t or f to the confirmation is asked again.
// An f starts over from the heading, so the heading appears twice and the second id replaces the
// first.
TEST(SeriesInit, RefusedDataAndUnreadableYearsAreAskedAgain) {
  MeasureFixture f({"ABC01", "nineteen", "1950", "x", "f", "ABC02", "-5000000", "", "1951", "t"});
  MeasureContext context = f.context();
  EXPECT_EQ(InitOutcome::Measure, initializeSeries(context));
  EXPECT_EQ("ABC02   ", f.series->seriesId);
  EXPECT_EQ(1951, f.series->startYear);
  const std::string& screen = f.terminal.screen();
  EXPECT_EQ(2u, count(screen, "Series Initialization Data"));
  EXPECT_EQ(4u, count(screen, yearPrompt));
  EXPECT_EQ(3u, count(screen, okPrompt));
}

// The script ends before the confirmation, and the InputEnded exception leaves initializeSeries
// uncaught.
TEST(SeriesInit, EndOfInputIsPassedOn) {
  MeasureFixture f({"ABC01", "1950"});
  MeasureContext context = f.context();
  EXPECT_THROW(initializeSeries(context), InputEnded);
}

// Refusing with f does not begin the journal. Confirming begins it once, after everything was
// written to the screen, as screenAt[0] shows. The year, reading and wood counters restart from
// zero, and a quit writes nothing to the journal.
TEST(SeriesInit, TheSeriesBeginsInTheJournalOnceConfirmedWithFreshCounters) {
  MeasureFixture f({"ABC01", "1950", "f", "ABC02", "1951", "t"});
  f.series->yearCount = 7;
  f.series->readingCount = 15;
  f.series->woodPhase = 1;
  MeasureContext context = f.context();
  EXPECT_EQ(InitOutcome::Measure, initializeSeries(context));
  EXPECT_EQ(std::vector<std::string>{"begun"}, f.journal.calls);
  EXPECT_EQ(f.terminal.screen().size(), f.journal.screenAt[0]);
  EXPECT_EQ(0, f.series->yearCount);
  EXPECT_EQ(0, f.series->readingCount);
  EXPECT_EQ(0, f.series->woodPhase);

  MeasureFixture quit({"q"});
  MeasureContext quitContext = quit.context();
  EXPECT_EQ(InitOutcome::Abort, initializeSeries(quitContext));
  EXPECT_TRUE(quit.journal.calls.empty());
}

// In edit mode nothing is asked. The heading is followed by a cleared screen and a box naming the
// loaded id, and the single reply only answers the wait for return. Ring widths, the start year
// and yearCount stay as loaded, while early widths are cleared.
TEST(SeriesInit, EditModeKeepsTheLoadedSeriesAndGoesToTheMenu) {
  MeasureFixture f({"anything"});
  f.options.editExisting = true;
  f.series->yearCount = 40;
  f.series->seriesId = "OAK17A  ";
  f.series->startYear = 1900;
  f.series->ringWidth(40) = 1.5f;
  f.series->earlyWidth(2) = 1.0f;
  MeasureContext context = f.context();
  EXPECT_EQ(InitOutcome::InterruptMenu, initializeSeries(context));
  std::vector<std::string> expected = heading;
  expected.insert(expected.end(), {
      "<clear>",
      "",
      s14 + " |*****************************************|",
      s14 + " |**  To APPEND measurements to series   **|",
      s14 + " |**             OAK17A                  **|",
      s14 + " |** Select> (c) <from the Interupt Menu **|",
      s14 + " |**                                     **|",
      s14 + " |*****************************************|",
      "",
      "",
      spaces(13) + "Hit return to CONTINUE   ",
  });
  EXPECT_EQ(expected, f.terminal.lines());
  EXPECT_EQ(0u, f.terminal.repliesLeft());
  EXPECT_EQ(1.5f, f.series->ringWidth(40));
  EXPECT_EQ(0.0f, f.series->earlyWidth(2));
  EXPECT_EQ(1900, f.series->startYear);
  // Begun with the loaded years in hand, before the box is shown.
  EXPECT_EQ(40, f.series->yearCount);
  EXPECT_EQ(std::vector<std::string>{"begun"}, f.journal.calls);
  EXPECT_EQ(f.journal.screenAt[0], f.terminal.screen().find("<clear>"));
}

}  // namespace
}  // namespace rwm
