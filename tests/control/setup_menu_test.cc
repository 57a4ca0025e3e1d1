/*
 * These tests run setupMenu on scripted replies from a ScriptTerminal, then check the State it
 * returns, the ProgramOptions it leaves and the text it puts on screen. menu runs one whole
 * session, and it fails the test if any reply is left unread. shows checks that each line of a
 * ScreenLines block appears somewhere on the captured screen. The cases cover each code that
 * switches an option, the two questions that follow "ex" and "cp", the refusals between "el" and
 * the file modes, quitting, and input that runs out before the menu ends.
 */
#include "control/setup_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/control_screens.h"
#include "support/script_terminal.h"

namespace rwm {
namespace {

// Holds what one session leaves behind, gathered so a test can check it after the terminal and
// dialogue are gone.
struct MenuRun {
  State next;
  ProgramOptions options;
  std::string screen;
};

// The options start from a default ProgramOptions, so every difference a test sees comes from the
// replies. If replies are left unread, setupMenu returned before the script's last reply.
MenuRun menu(const std::vector<std::string>& replies) {
  ScriptTerminal terminal(replies);
  Dialogue dialogue(terminal);
  MenuRun run;
  run.next = setupMenu(dialogue, run.options);
  EXPECT_EQ(0u, terminal.repliesLeft()) << "the menu stopped before its last reply";
  run.screen = terminal.screen();
  return run;
}

// Each line is searched for anywhere in the screen, not in order and not next to one another. An
// empty block always counts as shown.
bool shows(const MenuRun& run, const ScreenLines& lines) {
  for (const std::string& line : lines)
    if (run.screen.find(line) == std::string::npos) return false;
  return true;
}

TEST(SetupMenu, EachCodeSwitchesItsOptionUntilAReplyThatIsNone) {
  struct Case {
    std::vector<std::string> replies;
    bool ProgramOptions::*option;
  };
  // Every script ends with "x". In the "ex" row the "f" answers the question that "ex" asks, so
  // that row should switch on expandedId alone.
  const Case cases[] = {
      {{"rv", "x"}, &ProgramOptions::reverseDirection},
      {{"ip", "x"}, &ProgramOptions::editExisting},
      {{"ap", "x"}, &ProgramOptions::appendToFile},
      {{"if", "x"}, &ProgramOptions::individualFiles},
      {{"el", "x"}, &ProgramOptions::earlyLate},
      {{"ex", "f", "x"}, &ProgramOptions::expandedId},
  };
  // Each row names the one flag it should switch on. The expected options are a default one with
  // only that member set through the member pointer. Every flag is then compared, so a code that
  // also changed a second flag fails here.
  for (const Case& c : cases) {
    MenuRun run = menu(c.replies);
    EXPECT_EQ(State::Identity, run.next) << c.replies.front();
    ProgramOptions expected;
    expected.*(c.option) = true;
    EXPECT_EQ(expected.reverseDirection, run.options.reverseDirection) << c.replies.front();
    EXPECT_EQ(expected.editExisting, run.options.editExisting) << c.replies.front();
    EXPECT_EQ(expected.appendToFile, run.options.appendToFile) << c.replies.front();
    EXPECT_EQ(expected.individualFiles, run.options.individualFiles) << c.replies.front();
    EXPECT_EQ(expected.earlyLate, run.options.earlyLate) << c.replies.front();
    EXPECT_EQ(expected.expandedId, run.options.expandedId) << c.replies.front();
    // No row sets this flag, and in the "ex" row it must stay off after the answer "f".
    EXPECT_FALSE(run.options.changeLabelEachSeries) << c.replies.front();
  }
  // The menu shows itself again after every code, with the options as they now stand.
  MenuRun twice = menu({"rv", "x"});
  ProgramOptions reversed;
  reversed.reverseDirection = true;
  // The screen holds the menu twice: once for the default options, and again after "rv" with
  // reverseDirection on.
  EXPECT_TRUE(shows(twice, setupMenuLines(ProgramOptions()))) << twice.screen;
  EXPECT_TRUE(shows(twice, setupMenuLines(reversed))) << twice.screen;
}

TEST(SetupMenu, ItsTwoQuestionsSetWhatTheyAsk) {
  MenuRun labels = menu({"ex", "t", "x"});
  EXPECT_TRUE(labels.options.expandedId);
  EXPECT_TRUE(labels.options.changeLabelEachSeries);
  EXPECT_TRUE(shows(labels, labelEachSeriesQuestion()));

  MenuRun coarse = menu({"cp", "t", "x"});
  EXPECT_TRUE(coarse.options.coarsePrecision);
  // A true answer to the precision question gives a stop marker of 999.
  EXPECT_EQ(999, coarse.options.stopMarker);
  EXPECT_TRUE(shows(coarse, precisionQuestion()));
  // Asked again and answered false, the stop marker is the fine one again.
  MenuRun fine = menu({"cp", "t", "cp", "f", "x"});
  EXPECT_FALSE(fine.options.coarsePrecision);
  // A false answer brings back -9999.
  EXPECT_EQ(-9999, fine.options.stopMarker);
}

// Earlywood and latewood cannot be combined with editing or appending, in
// either order; the one asked for second is refused and stays off.
TEST(SetupMenu, EarlywoodAndLatewoodRefuseTheFileModesInEitherOrder) {
  struct Case {
    std::vector<std::string> replies;
    std::string refused;
    bool ProgramOptions::*kept;
    bool ProgramOptions::*off;
  };
  // Each row gives the option asked for first (kept), the one refused (off) and the code whose
  // refusal must be shown. Only "ip" and "ap" are also tried before "el".
  const Case cases[] = {
      {{"el", "ip", "x"}, "ip", &ProgramOptions::earlyLate, &ProgramOptions::editExisting},
      {{"el", "ap", "x"}, "ap", &ProgramOptions::earlyLate, &ProgramOptions::appendToFile},
      {{"el", "if", "x"}, "if", &ProgramOptions::earlyLate, &ProgramOptions::individualFiles},
      {{"ip", "el", "x"}, "el", &ProgramOptions::editExisting, &ProgramOptions::earlyLate},
      {{"ap", "el", "x"}, "el", &ProgramOptions::appendToFile, &ProgramOptions::earlyLate},
  };
  for (const Case& c : cases) {
    MenuRun run = menu(c.replies);
    EXPECT_EQ(State::Identity, run.next);
    EXPECT_TRUE(run.options.*(c.kept)) << c.replies[0] << " " << c.replies[1];
    EXPECT_FALSE(run.options.*(c.off)) << c.replies[0] << " " << c.replies[1];
    EXPECT_TRUE(shows(run, optionRefusal(c.refused))) << c.refused << "\n" << run.screen;
  }
}

// "q" ends with AbortEnd. A script that runs out before any ending reply makes setupMenu throw
// InputEnded. The option switched by "rv" is still set in the caller's options afterwards, so each
// code takes effect as it is read.
TEST(SetupMenu, QuitEndsTheRunAndTheEndOfInputIsNoAnswer) {
  EXPECT_EQ(State::AbortEnd, menu({"rv", "q"}).next);
  ScriptTerminal terminal({"rv"});
  Dialogue dialogue(terminal);
  ProgramOptions options;
  EXPECT_THROW(setupMenu(dialogue, options), InputEnded);
  EXPECT_TRUE(options.reverseDirection);
}

}  // namespace
}  // namespace rwm
