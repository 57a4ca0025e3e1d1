/*
 * Tests Dialogue against a ScriptTerminal that plays back scripted replies and records the screen.
 * The tests check the values returned, the prompts shown again after unreadable replies, and the
 * InputEnded thrown by every kind of prompt when the script runs out.
 */
#include "common/dialogue.h"

#include <gtest/gtest.h>

#include "support/script_terminal.h"

namespace rwm {
namespace {

TEST(Dialogue, UnreadableRepliesAskAgainAndEmptyLinesArePassedOver) {
  // The empty reply is passed over without a new prompt, "maybe" brings the prompt back, and "t"
  // is read as true, so the prompt is shown twice.
  ScriptTerminal terminal({"", "maybe", "t"});
  Dialogue dialogue(terminal);
  EXPECT_TRUE(dialogue.askTrueFalse("ok? "));
  EXPECT_EQ("ok? ok? ", terminal.screen());
}

TEST(Dialogue, NumbersAskAgainUntilRead) {
  ScriptTerminal terminal({"x12", "", "1950", "abc", " -3 ", "1.5e1"});
  Dialogue dialogue(terminal);
  EXPECT_EQ(0, dialogue.askColumnInt("date> ", 6));  // an empty column reply reads 0
  // "x12" asks again, the empty line is passed over without a prompt, and "1950" is read.
  ScriptTerminal second({"x12", "", "1950"});
  Dialogue d2(second);
  EXPECT_EQ(1950, d2.askFreeInt("year> "));
  EXPECT_EQ("year> year> ", second.screen());
}

TEST(Dialogue, EndOfInputThrowsAtEveryKindOfPrompt) {
  // A terminal with no replies ends its input at the first read.
  ScriptTerminal terminal;
  Dialogue dialogue(terminal);
  EXPECT_THROW(dialogue.reply(), InputEnded);
  EXPECT_THROW(dialogue.askTrueFalse("?"), InputEnded);
  EXPECT_THROW(dialogue.askFreeInt("?"), InputEnded);
  EXPECT_THROW(dialogue.askFreeReal("?"), InputEnded);
  EXPECT_THROW(dialogue.askColumnInt("?", 4), InputEnded);
  EXPECT_THROW(dialogue.pause(), InputEnded);
}

TEST(Dialogue, PauseAndSpacer) {
  ScriptTerminal terminal({"anything"});
  Dialogue dialogue(terminal);
  dialogue.spacer();
  dialogue.pause();
  EXPECT_EQ("  \n\n             Hit return to CONTINUE   ", terminal.screen());
  // The pause takes exactly one reply.
  EXPECT_EQ(0u, terminal.repliesLeft());
}

}  // namespace
}  // namespace rwm
