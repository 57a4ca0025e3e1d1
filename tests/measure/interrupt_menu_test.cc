/*
 * Tests the interrupt menu, which is opened when measuring stops: how `menuCommand` reads a typed
 * code, and what `interruptMenu` shows, returns and changes for each command. Each test builds a
 * `MeasureFixture` with the replies the operator will type, takes its context and runs the menu
 * until a command leaves it. The test then checks the terminal's lines, the journal's calls and
 * the series. `RecordedEditing` and `RecordedCheck` take the place of the editing commands and the
 * dating check, so the menu's hand-over to them can be seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/formats.h"
#include "measure/measuring.h"
#include "measure/menu_command.h"
#include "measure/resume_messages.h"
#include "measure_fixture.h"

namespace rwm {
namespace {

// Indent of the "Set device to" line on the continue screen; `s14` comes from the fixture.
const std::string s16 = spaces(16);
// The menu's last line; `afterCommand` finds the latest menu showing by this prefix.
const std::string commandPrompt = s14 + "Enter command  ==> ";

// The screen after the last command prompt (the prompt's line excluded).
std::vector<std::string> afterCommand(const ScriptTerminal& terminal) {
  // `rfind(prompt, 0)` tests only for a prefix, and the loop keeps the last match, so after two
  // menu showings the result begins below the second prompt. With no prompt at all, `last` stays 0
  // and only the first line is dropped.
  std::vector<std::string> lines = terminal.lines();
  size_t last = 0;
  for (size_t k = 0; k < lines.size(); ++k)
    if (lines[k].rfind(commandPrompt, 0) == 0) last = k;
  return std::vector<std::string>(lines.begin() + last + 1, lines.end());
}

// Codes are taken in all lower or all upper case only: "Rs" and "sO" are unknown. Text after a
// one-letter code still counts ("c more", "c "), but a leading space does not (" c"), and neither
// do doubled or lengthened letters ("cc", "qu", "xy"). "rss" still reads as reset stage, while
// "wr" is unknown.
TEST(MenuCommand, CodesInOneCaseOnly) {
  struct Case {
    const char* reply;
    MenuCommand command;
  };
  const Case cases[] = {
      {"q", MenuCommand::Quit},         {"Q", MenuCommand::Quit},
      {"rs", MenuCommand::ResetStage},  {"RS", MenuCommand::ResetStage},
      {"c", MenuCommand::Continue},     {"C", MenuCommand::Continue},
      {"c more", MenuCommand::Continue}, {"c ", MenuCommand::Continue},
      {"w", MenuCommand::Write},        {"W", MenuCommand::Write},
      {"r", MenuCommand::Remeasure},    {"R", MenuCommand::Remeasure},
      {"so", MenuCommand::StartOver},   {"SO", MenuCommand::StartOver},
      {"i", MenuCommand::Insert},       {"I", MenuCommand::Insert},
      {"v", MenuCommand::View},         {"V", MenuCommand::View},
      {"d", MenuCommand::Delete},       {"D", MenuCommand::Delete},
      {"ss", MenuCommand::Shift},       {"SS", MenuCommand::Shift},
      {"h", MenuCommand::Help},         {"H", MenuCommand::Help},
      {"Rs", MenuCommand::Unknown},     {"sO", MenuCommand::Unknown},
      {"qu", MenuCommand::Unknown},     {"cc", MenuCommand::Unknown},
      {"", MenuCommand::Unknown},       {" c", MenuCommand::Unknown},
      {"s", MenuCommand::Unknown},      {"x", MenuCommand::Crossdate},
      {"X", MenuCommand::Crossdate},    {"xy", MenuCommand::Unknown},
      {"wr", MenuCommand::Unknown},     {"rss", MenuCommand::ResetStage},
  };
  // The reply goes into the failure message, so a failing row can be told apart.
  for (const Case& c : cases)
    EXPECT_EQ(c.command, menuCommand(c.reply)) << "reply \"" << c.reply << "\"";
}

// The help hint box follows the menu only for record number 1; for any other record, the command
// prompt comes straight after the menu.
TEST(InterruptMenu, ScreenWithTheHintForTheFirstSeriesOnly) {
  std::vector<std::string> menu = {
      "<clear>",
      "",
      s14 + "<~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~>",
      s14 + "|+++++++++++++++ Interupt Menu ++++++++++++++++|",
      s14 + "|----------------------------------------------|",
      s14 + "|++  (w)  =     Write     (i) = Insert value ++|",
      s14 + "|++  (so) =   Start Over  (r) =   Remeasure  ++|",
      s14 + "|++  (ss) =  Shift Series (c) =   Continue   ++|",
      s14 + "|++  (v)  =   View data   (q) =     Quit     ++|",
      s14 + "|++  (d)  =     Delete    (h) =     Help     ++|",
      s14 + "|++  (rs) =  Reset Stage                     ++|",
      s14 + "|++++++++++++++++++++++++++++++++++++++++++++++|",
      s14 + "<^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^>",
      s14 + " ",
  };
  std::vector<std::string> hint = {
      s14 + " |+++++++++++++++++++++++++++++++++++++++++++|",
      s14 + " | To find out more about any of the editing |",
      s14 + " | features of this program type (h) for help|",
      s14 + " |+++++++++++++++++++++++++++++++++++++++++++|",
      s14 + " ",
  };
  // "W" leaves the menu at once with Write, so each fresh fixture's screen holds exactly one menu.
  for (int recordNumber : {1, 2}) {
    MeasureFixture f({"W"});
    f.series->recordNumber = recordNumber;
    MeasureContext context = f.context();
    EXPECT_EQ(MenuOutcome::Write, interruptMenu(context));
    std::vector<std::string> expected = menu;
    if (recordNumber == 1) expected.insert(expected.end(), hint.begin(), hint.end());
    expected.push_back(commandPrompt);
    EXPECT_EQ(expected, f.terminal.lines());
  }
}

// Any reply that is neither true nor false re-asks. "maybe" asks a second time, but an empty line
// is passed over without a new prompt, so the second row counts only one prompt. ".TRUE." and "t"
// both save.
TEST(InterruptMenu, QuitSavesOnTrueAndAbandonsOnFalse) {
  struct Case {
    std::vector<std::string> typed;
    MenuOutcome outcome;
    int prompts;
  };
  const Case cases[] = {
      {{"q", "t"}, MenuOutcome::Write, 1},
      {{"Q", "", ".TRUE."}, MenuOutcome::Write, 1},
      {{"q", "maybe", "f"}, MenuOutcome::Abort, 2},
  };
  for (const Case& c : cases) {
    MeasureFixture f(c.typed);
    MeasureContext context = f.context();
    EXPECT_EQ(c.outcome, interruptMenu(context));
    // The expected text starts below the command prompt.
    std::vector<std::string> expected = {"", underline, stars,
                                         s14 + "Do you want to save the current measurements ? "};
    std::string prompt;
    // The prompt ends without a newline, so repeated prompts join into one screen line.
    for (int k = 0; k < c.prompts; ++k) prompt += s14 + "(t)rue (f)alse ==> ";
    expected.push_back(prompt);
    EXPECT_EQ(expected, afterCommand(f.terminal));
  }
}

// With nothing typed, the first read ends input, and `InputEnded` is not caught by the menu.
TEST(InterruptMenu, EndOfInputIsPassedOn) {
  MeasureFixture f;
  MeasureContext context = f.context();
  EXPECT_THROW(interruptMenu(context), InputEnded);
}

// Records what the menu hands over instead of carrying it out.
class RecordedEditing : public SeriesEditing {
 public:
  // Stores the command and the address of the series it was given; the menu itself carries nothing
  // out.
  void carryOut(MenuCommand command, MeasureContext& context) override {
    commands.push_back(command);
    seriesSeen = &context.series;
  }
  std::vector<MenuCommand> commands;
  const SeriesBuffer* seriesSeen = nullptr;
};

// Every editing command, and any unknown reply, goes to the context's editing object, and the menu
// is then shown again. "xyz", "" and "x" arrive as Unknown here because no dating check is set.
// There are nine clears: the first showing plus one after each of the eight handed commands.
TEST(InterruptMenu, EditingCommandsAreHandedOverAndTheMenuComesBack) {
  // x is no command of a run without the crossdating check
  MeasureFixture f({"i", "V", "d", "SS", "h", "xyz", "", "x", "w"});
  RecordedEditing editing;
  // Built by hand so that `editing` refers to the recording object rather than the fixture's
  // `EditingCommands`.
  MeasureContext context{f.dialogue, *f.series, f.options, f.config, f.display, editing, f.journal};
  EXPECT_EQ(MenuOutcome::Write, interruptMenu(context));
  const std::vector<MenuCommand> handed = {MenuCommand::Insert, MenuCommand::View,    MenuCommand::Delete,
                                           MenuCommand::Shift,  MenuCommand::Help,    MenuCommand::Unknown,
                                           MenuCommand::Unknown, MenuCommand::Unknown};
  EXPECT_EQ(handed, editing.commands);
  EXPECT_EQ(f.series.get(), editing.seriesSeen);
  EXPECT_EQ(9, f.terminal.clears());  // the menu shown afresh after each
}

// Records the series it was asked to check and answers with one line.
class RecordedCheck : public DatingCheck {
 public:
  // Stores the series asked about and counts calls; its one line lets the test find the check's
  // output on the screen.
  ScreenLines linesFor(const SeriesBuffer& series) override {
    seriesSeen = &series;
    ++calls;
    return {"the check"};
  }
  const SeriesBuffer* seriesSeen = nullptr;
  int calls = 0;
};

// With a dating check in the context, the menu gains an (x) line just below the (rs) line. Each x
// shows the check's lines, then an empty line and a pause before the menu returns. Two x commands
// plus the first showing give three menus, and three "menu" journal calls with no change.
TEST(InterruptMenu, InARunThatChecksXShowsTheCheckThenPausesAndTheMenuNamesIt) {
  MeasureFixture f({"x", "", "X", "", "w"});
  RecordedCheck check;
  MeasureContext context = f.context();
  context.datingCheck = &check;
  EXPECT_EQ(MenuOutcome::Write, interruptMenu(context));
  EXPECT_EQ(2, check.calls);
  EXPECT_EQ(f.series.get(), check.seriesSeen);
  const std::vector<std::string> lines = f.terminal.lines();
  const std::string xLine = s14 + "|++  (x)  =  Crossdate against the master    ++|";
  EXPECT_EQ(3, std::count(lines.begin(), lines.end(), xLine));
  const auto rs = std::find(lines.begin(), lines.end(), s14 + "|++  (rs) =  Reset Stage                     ++|");
  ASSERT_NE(lines.end(), rs);
  EXPECT_EQ(xLine, *(rs + 1));
  const auto shown = std::find(lines.begin(), lines.end(), "the check");
  ASSERT_NE(lines.end(), shown);
  EXPECT_EQ("", *(shown + 1));
  // The pause line must begin at column 13 with `PMS`; `find` returning 0 is a prefix test.
  EXPECT_EQ(0u, (shown + 2)->find(spaces(13) + std::string(PMS))) << *(shown + 2);
  EXPECT_EQ((std::vector<std::string>{"menu", "menu", "menu"}), f.journal.calls);  // nothing changed
}

// "menu" is journaled at each opening and "changed" after each command that alters the series. In
// the first row: ss 3 is a change, then the menu reopens after ss, xyz and v, and rs is the last
// change. In the second row, r 9 is refused against four years, but r 1 is taken.
TEST(InterruptMenu, TheJournalIsSyncedAtEveryOpeningAndFollowsEveryChange) {
  struct JournalCase {
    std::vector<std::string> replies;
    MenuOutcome outcome;
    std::vector<std::string> calls;
  };
  const JournalCase cases[] = {
      {{"ss", "3", "xyz", "", "v", "", "rs"}, MenuOutcome::Resume,
       {"menu", "changed", "menu", "menu", "menu", "changed"}},
      {{"r", "9", "", "r", "1"}, MenuOutcome::Resume, {"menu", "menu", "changed"}},  // 9 is refused
      {{"d", "1", "1951", "t", "c"}, MenuOutcome::Resume, {"menu", "changed", "menu"}},
      {{"i", "1951", "0.5", "so", "f"}, MenuOutcome::Resume, {"menu", "changed", "menu", "changed"}},
      {{"so", "t"}, MenuOutcome::Reinitialize, {"menu"}},
      {{"q", "f"}, MenuOutcome::Abort, {"menu"}},
      {{"w"}, MenuOutcome::Write, {"menu"}},
  };
  for (const JournalCase& c : cases) {
    SCOPED_TRACE(c.replies.front());
    MeasureFixture f(c.replies);
    // Four years from 1950 at positions 1 to 4, each one 1.0 wide.
    f.measured(1950, 4);
    MeasureContext context = f.context();
    EXPECT_EQ(c.outcome, interruptMenu(context));
    EXPECT_EQ(c.calls, f.journal.calls);
  }
  // In edit mode continue measures on from 0: a change.
  MeasureFixture f({"c"});
  f.options.editExisting = true;
  f.measured(1950, 4);
  MeasureContext context = f.context();
  interruptMenu(context);
  EXPECT_EQ((std::vector<std::string>{"menu", "changed"}), f.journal.calls);
}

// q and so drop keys typed ahead once, after the command is read and before its answer, so the "t"
// is still waiting at the discard. View discards nothing.
TEST(InterruptMenu, QuestionsThatThrowTheSeriesAwayTakeOnlyWhatIsTypedForThem) {
  for (const char* command : {"q", "so"}) {
    SCOPED_TRACE(command);
    MeasureFixture f({command, "t"});
    f.measured(1950, 4);
    MeasureContext context = f.context();
    interruptMenu(context);
    EXPECT_EQ(1, f.terminal.discards());
    // After the command was read, before its answer.
    EXPECT_EQ(1u, f.terminal.repliesLeftAtLastDiscard());
  }
  MeasureFixture f({"v", "", "w"});
  f.measured(1950, 4);
  MeasureContext context = f.context();
  interruptMenu(context);
  EXPECT_EQ(0, f.terminal.discards());
}

// One continue screen: direction, earlywood/latewood mode, years measured, and which part of the
// ring is next.
struct ContinueCase {
  const char* what;
  bool reverse, earlyLate;
  int startYear, years, woodPhase;
  std::string yearLine;
};

// The next year is start plus years going forward (1900+12=1912) and start minus years in reverse
// (2000-12=1988). With earlywood/latewood, phase 0 names EARLY going forward and LATE in reverse;
// phase 1 names the other part.
TEST(InterruptMenu, ContinueNamesThePositionAndTheNextYear) {
  const ContinueCase cases[] = {
      {"plain", false, false, 1900, 12, 0, "  Continue measuring with year  1912"},
      {"reverse", true, false, 2000, 12, 0, "  Continue measuring with year  1988"},
      {"early", false, true, 1900, 50, 0, "  Continue measuring with the EARLY wood:  1950"},
      {"late", false, true, 1900, 50, 1, "  Continue measuring with the LATE wood:  1950"},
      {"reverse first part", true, true, 2000, 5, 0, "  Continue measuring with the LATE wood:  1995"},
      {"reverse second part", true, true, 2000, 5, 1,
       "  Continue measuring with the EARLY wood:  1995"},
  };
  for (const ContinueCase& c : cases) {
    SCOPED_TRACE(c.what);
    MeasureFixture f({"c more"});
    f.options.reverseDirection = c.reverse;
    f.options.earlyLate = c.earlyLate;
    // Two readings per year plus one if the earlywood of the next ring is done: 2*50+1=101.
    int readings = c.earlyLate ? 2 * c.years + c.woodPhase : c.years;
    f.measured(c.startYear, readings);
    f.series->yearCount = c.years;
    f.series->woodPhase = c.woodPhase;
    MeasureContext context = f.context();
    ASSERT_EQ(MenuOutcome::Resume, interruptMenu(context));
    std::vector<std::string> expected = {"",
                                         underline,
                                         stars,
                                         s16 + "Set device to " + formatFixed(readings, 7, 3),
                                         spaces(14) + c.yearLine,
                                         underline,
                                         ""};
    EXPECT_EQ(expected, afterCommand(f.terminal));
    // Plain continue keeps the count and the last position, so the device is set back to it.
    EXPECT_EQ(readings, f.series->readingCount);
    EXPECT_FLOAT_EQ(static_cast<float>(readings), f.series->positions(readings));
  }
}

// Phase 1 means the next reading is latewood. 101.5 minus the stored 101 gives 0.5, which with the
// earlywood 0.25 makes a total of 0.75 for year 51 (1950). The phase then returns to 0.
TEST(InterruptMenu, ContinueThenTheNextReadingCompletesTheNamedYear) {
  MeasureFixture f({"c"});
  f.options.earlyLate = true;
  // Positions 1 to 101 from `measured`; the year and phase lines below override its counts.
  f.measured(1900, 101);  // 1900 to 1949, and the earlywood of 1950
  f.series->yearCount = 50;
  f.series->woodPhase = 1;
  f.series->earlyWidth(51) = 0.25f;
  f.readings({101.5});
  MeasureContext context = f.context();
  ASSERT_EQ(MenuOutcome::Resume, interruptMenu(context));
  resumeMeasuring(context);
  EXPECT_EQ(51, f.series->yearCount);
  EXPECT_EQ(1950, f.series->yearAt(51, false));
  EXPECT_FLOAT_EQ(0.5f, f.series->lateWidth(51));
  EXPECT_FLOAT_EQ(0.75f, f.series->totalWidth(51));
  EXPECT_EQ(0, f.series->woodPhase);
}

// In edit mode, continue zeroes the last position (10) but keeps earlier ones. The next reading,
// 0.4, is therefore the whole width of year 11.
TEST(InterruptMenu, ContinueInEditModeMeasuresOnFromZero) {
  MeasureFixture f({"c"});
  f.options.editExisting = true;
  f.measured(1900, 10);
  f.readings({0.4});
  MeasureContext context = f.context();
  ASSERT_EQ(MenuOutcome::Resume, interruptMenu(context));
  // Index 3: below the blank, underline and stars lines.
  EXPECT_EQ(s16 + "Set device to 0.000", afterCommand(f.terminal)[3]);
  EXPECT_EQ(0.0f, f.series->positions(10));
  EXPECT_FLOAT_EQ(9.0f, f.series->positions(9));
  resumeMeasuring(context);
  EXPECT_FLOAT_EQ(0.4f, f.series->ringWidth(11));
}

// rs zeroes the last stored position without adding a reading. The screen names 1950+3=1953, and
// the next reading, 0.8, becomes the width of year 4.
TEST(InterruptMenu, ResetStageMeasuresTheNextWidthFromZero) {
  MeasureFixture f({"RS"});
  f.measured(1950, 3);
  f.readings({0.8});
  MeasureContext context = f.context();
  ASSERT_EQ(MenuOutcome::Resume, interruptMenu(context));
  std::vector<std::string> expected = {"",
                                       underline,
                                       stars,
                                       s14 + "  RESET device to  ==> 0.00 mm. ",
                                       s14 + "  and continue measuring with year  1953",
                                       underline,
                                       ""};
  EXPECT_EQ(expected, afterCommand(f.terminal));
  EXPECT_EQ(0.0f, f.series->positions(3));
  EXPECT_EQ(3, f.series->readingCount);
  resumeMeasuring(context);
  EXPECT_EQ(4, f.series->yearCount);
  EXPECT_FLOAT_EQ(0.8f, f.series->ringWidth(4));
}

// With no readings, rs leaves the count at 0 and names the start year itself.
TEST(InterruptMenu, ResetStageBeforeAnyReadingChangesNothing) {
  MeasureFixture f({"rs"});
  f.series->startYear = 1950;
  MeasureContext context = f.context();
  ASSERT_EQ(MenuOutcome::Resume, interruptMenu(context));
  EXPECT_EQ(0, f.series->readingCount);
  EXPECT_EQ(s14 + "  and continue measuring with year  1950", afterCommand(f.terminal)[4]);
}

TEST(ResumeMessages, ResetStageNamesThePartOfTheRing) {
  struct Case {
    bool reverse;
    int woodPhase;
    std::string line;
  };
  const Case cases[] = {
      {false, 0, "  and continue with the EARLY wood:  1903"},
      {false, 1, "  and continue with the LATE wood:  1903"},
      {true, 0, "  and continue with the LATE wood:  1897"},
      {true, 1, "  and continue with the EARLY wood:  1897"},
  };
  // One series serves all rows; only the wood phase changes, while the options are built afresh
  // each time.
  auto series = std::make_unique<SeriesBuffer>();
  series->startYear = 1900;
  series->yearCount = 3;
  for (const Case& c : cases) {
    ProgramOptions options;
    options.earlyLate = true;
    options.reverseDirection = c.reverse;
    series->woodPhase = c.woodPhase;
    EXPECT_EQ(s14 + c.line, resetStageMessage(*series, options)[4]);
  }
}

}  // namespace
}  // namespace rwm
