#include "journal/recovery.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "journal/journal_screens.h"
#include "support/script_terminal.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

// The journal of a run that ended with five years of ABC01 in hand.
std::string leftJournal() {
  RecoveredRun run;
  run.files.fileNames(1) = "site.raw";
  run.files.recordFileName = "site.rec";
  run.series->seriesId = "ABC01   ";
  run.series->startYear = 1987;
  return journalText(run.view()) + "reading 1\nreading 1.5\nreading 2.25\nreading 3\nreading 3.5\n";
}

// A start in a fresh directory that finds `journal` as rwm.journal and
// takes it up with the operator's replies.
struct TakeUp {
  explicit TakeUp(const std::string& journal, std::vector<std::string> replies) : terminal(std::move(replies)) {
    dir.write("rwm.journal", journal);
    found = held.takeOver(&text, &error);
  }
  bool run() { return takeUpJournal(dialogue, held, found, text, error, &recovered); }
  bool shows(const std::string& line) const { return terminal.screen().find(line + "\n") != std::string::npos; }

  ScopedTempDir dir;
  ScriptTerminal terminal;
  Dialogue dialogue{terminal};
  JournalFile held;
  JournalFile::Found found;
  std::string text, error;
  std::unique_ptr<RecoveredRun> recovered;
};

TEST(Recovery, RecoveredTheSeriesIsHeldForTheRunStartWithItsJournal) {
  TakeUp start(leftJournal(), {"x", "r"});
  ASSERT_EQ(JournalFile::Found::Held, start.found);
  ASSERT_TRUE(start.run());
  ASSERT_TRUE(start.recovered);
  EXPECT_EQ(5, start.recovered->series->yearCount);
  EXPECT_EQ("ABC01   ", start.recovered->series->seriesId);
  EXPECT_EQ("site.raw", start.recovered->files.fileNames(1));
  // The question as the screens have it, asked again after a reply that is neither.
  for (const std::string& line : recoveryQuestion(*start.recovered->series, false, "site.raw"))
    EXPECT_TRUE(start.shows(line)) << line;
  const std::string& screen = start.terminal.screen();
  size_t first = screen.find(recoveryPrompt);
  ASSERT_NE(std::string::npos, first);
  EXPECT_NE(std::string::npos, screen.find(recoveryPrompt, first + 1));
  EXPECT_TRUE(start.held.held());
  EXPECT_EQ(leftJournal(), start.dir.read("rwm.journal"));
}

TEST(Recovery, DiscardedOrDamagedTheJournalIsPutAsideForAPerson) {
  struct Case {
    const char* what;
    std::string journal;
    std::vector<std::string> replies;
    std::string asideAs;
    std::string line;  // shown, "" for none
  };
  const std::string damaged = "rwm journal 1\ndisplayType x\n";
  const Case cases[] = {
      {"discarded", leftJournal(), {"d"}, "rwm.journal.discarded", ""},
      {"damaged", damaged, {}, "rwm.journal.damaged",
       damagedJournalLine("line 2: displayType: \"x\" is no whole number from -2147483648 to 2147483647")},
      {"of another version", "rwm journal 7\n", {}, "rwm.journal.damaged",
       damagedJournalLine("line 1: a journal of version 7, this program reads version 1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TakeUp start(c.journal, c.replies);
    EXPECT_TRUE(start.run());
    EXPECT_FALSE(start.recovered);
    EXPECT_FALSE(start.dir.exists("rwm.journal"));
    EXPECT_EQ(c.journal, start.dir.read(c.asideAs));
    EXPECT_FALSE(start.held.held());
    if (!c.line.empty()) {
      EXPECT_TRUE(start.shows(c.line)) << start.terminal.screen();
    }
    EXPECT_EQ(0u, start.terminal.repliesLeft());
  }
}

// No series can begin while the journal holds its name: a journal that
// cannot be put aside stops the run, and says why.
TEST(Recovery, AJournalThatCannotBePutAsideStopsTheRun) {
  TakeUp start("rwm journal 7\n", {});
  ASSERT_EQ(0, ::mkdir("rwm.journal.damaged", 0755));
  start.dir.write("rwm.journal.damaged/in the way", "");
  EXPECT_FALSE(start.run());
  EXPECT_TRUE(start.dir.exists("rwm.journal"));
  EXPECT_NE(std::string::npos,
            start.terminal.screen().find("rwm.journal cannot be read (line 1: a journal of version 7, this\n" +
                                         std::string(14, ' ') + "program reads version 1); cannot rename"))
      << start.terminal.screen();
}

// The input ends at the question: the operator is told where the series is kept.
TEST(Recovery, TheEndOfInputAtTheQuestionTellsWhereTheSeriesIsKept) {
  TakeUp start(leftJournal(), {});
  EXPECT_THROW(start.run(), InputEnded);
  EXPECT_TRUE(start.shows(keptInJournalLine(5)));
  EXPECT_TRUE(start.dir.exists("rwm.journal"));
}

}  // namespace
}  // namespace rwm
