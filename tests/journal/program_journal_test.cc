#include "control/program_journal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "control/program.h"
#include "support/script_terminal.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

using std::chrono::milliseconds;
using TimePoint = std::chrono::steady_clock::time_point;

class SilentDisplay : public DisplayPort {
 public:
  int readReply(const char*, char*, char) override { return readInterrupted; }
};

// A journal kept on a clock the test moves: what the wait for the display
// is told, and when a reading reaches the disk.
class JournalSyncs : public ::testing::Test {
 protected:
  JournalSyncs() : program_(terminal_, display_), journal_(program_, [this] { return now_; }) {
    program_.series->seriesId = "ABC01   ";
    program_.series->startYear = 1987;
  }

  void at(int ms) { now_ = TimePoint(milliseconds(ms)); }
  void reading(int ms, float position) {
    at(ms);
    journal_.readingStored(position);
  }
  std::string journalText() const { return dir_.read("rwm.journal"); }

  ScopedTempDir dir_;
  ScriptTerminal terminal_;
  SilentDisplay display_;
  Program program_;
  TimePoint now_;
  ProgramJournal journal_;
};

TEST_F(JournalSyncs, AReadingFollowedBySilenceIsSyncedASecondAfterIt) {
  at(0);
  journal_.seriesBegun();  // created and synced
  EXPECT_EQ(-1, journal_.millisecondsUntilDue());
  // Just under a second after that sync: the reading has a second of its own.
  reading(990, 1.0f);
  EXPECT_EQ(1000, journal_.millisecondsUntilDue());
  // A later reading does not put the first one off.
  reading(1500, 2.0f);
  EXPECT_EQ(490, journal_.millisecondsUntilDue());
  at(1990);
  EXPECT_EQ(0, journal_.millisecondsUntilDue());
  journal_.duringWait();
  EXPECT_EQ(-1, journal_.millisecondsUntilDue());
  EXPECT_NE(std::string::npos, journalText().find("readings\nreading 1\nreading 2\n"));
}

TEST_F(JournalSyncs, ReadingsInQuickSuccessionAreSyncedByTheOneThatFindsTheFirstASecondOld) {
  at(0);
  journal_.seriesBegun();
  reading(100, 1.0f);
  reading(400, 1.5f);
  reading(800, 2.0f);
  EXPECT_EQ(300, journal_.millisecondsUntilDue());
  reading(1100, 2.5f);  // the first unsynced reading is a second old: synced now
  EXPECT_EQ(-1, journal_.millisecondsUntilDue());
  reading(1200, 3.0f);
  EXPECT_EQ(1000, journal_.millisecondsUntilDue());
  // Past due, the wait is not held at all.
  at(5000);
  EXPECT_EQ(0, journal_.millisecondsUntilDue());
}

TEST_F(JournalSyncs, TheMenuAndAStopSyncAndAJournalNotInHandHasNothingDue) {
  at(0);
  journal_.seriesBegun();
  reading(300, 1.0f);
  journal_.menuOpened();
  EXPECT_EQ(-1, journal_.millisecondsUntilDue());
  // Measuring stops for a screen that waits for the operator (a read error).
  reading(400, 1.5f);
  journal_.measuringStopped();
  EXPECT_EQ(-1, journal_.millisecondsUntilDue());
  reading(600, 2.0f);
  journal_.close();
  EXPECT_FALSE(dir_.exists("rwm.journal"));
  EXPECT_EQ(-1, journal_.millisecondsUntilDue());
}

}  // namespace
}  // namespace rwm
