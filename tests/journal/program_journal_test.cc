#include "journal/program_journal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <string>

#include "common/dialogue.h"
#include "common/posix_file.h"
#include "files/write_out_targets.h"
#include "journal/journal_screens.h"
#include "support/memory_file_system.h"
#include "support/script_terminal.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

using std::chrono::milliseconds;
using TimePoint = std::chrono::steady_clock::time_point;

// A journal kept on a clock the test moves: what the wait for the display
// is told, and when a reading reaches the disk.
class JournalSyncs : public ::testing::Test {
 protected:
  JournalSyncs() : journal_(run_.view(), dialogue_, [this] { return now_; }) {
    run_.series->seriesId = "ABC01   ";
    run_.series->startYear = 1987;
  }

  void at(int ms) { now_ = TimePoint(milliseconds(ms)); }
  void reading(int ms, float position) {
    at(ms);
    journal_.readingStored(position);
  }
  std::string journalText() const { return dir_.read("rwm.journal"); }

  ScopedTempDir dir_;
  ScriptTerminal terminal_;
  Dialogue dialogue_{terminal_};
  RecoveredRun run_;  // the run's records the journal keeps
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

// The operator's answer about a width follows the readings before it, and
// is on the disk at once: it came after a wait for the operator.
TEST_F(JournalSyncs, TheAnswerAboutAWidthIsAppendedAndSynced) {
  at(0);
  journal_.seriesBegun();
  reading(100, 1.0f);
  at(200);
  journal_.widthAnswered(22.942f, false);
  EXPECT_EQ(-1, journal_.millisecondsUntilDue());
  at(300);
  journal_.widthAnswered(22.942f, true);
  EXPECT_EQ(-1, journal_.millisecondsUntilDue());
  EXPECT_NE(std::string::npos,
            journalText().find("readings\nreading 1\naskedReading 22.942 0\naskedReading 22.942 1\n"));
}

// The same journal seen as the run keeps it: built from the run's records,
// telling the write-out's marks and finding what other runs left.
using RunJournal = JournalSyncs;

TEST_F(RunJournal, ItFollowsTheRecordsItWasBuiltFrom) {
  journal_.seriesBegun();
  EXPECT_EQ(rwm::journalText(run_.view()), journalText());
  EXPECT_EQ(keptInJournalLine(0), journal_.keptLine());
  run_.series->yearCount = 2;
  journal_.seriesChanged();
  EXPECT_EQ(rwm::journalText(run_.view()), journalText());
  EXPECT_EQ(keptInJournalLine(2), journal_.keptLine());
}

TEST_F(RunJournal, TheWriteOutsMarksAreAppendedAndTheSaveRemovesIt) {
  journal_.seriesBegun();
  const std::string snapshot = journalText();
  const std::vector<FileLength> lengths = {{"site.raw", 25}, {"site.rec", 31}};
  journal_.writeOutBegun(lengths);
  journal_.writingFile("site.rec");
  EXPECT_EQ(snapshot + writeOutBegunLine(lengths) + writeOutFileLine("site.raw") + writeOutFileLine("site.rec"),
            journalText());
  EXPECT_EQ(-1, journal_.millisecondsUntilDue()) << "every mark is synced at once";
  journal_.writeOutUndone();
  RecoveredRun read;
  std::string error;
  ASSERT_TRUE(readJournal(journalText(), &read, &error)) << error;
  EXPECT_FALSE(read.writeOutBegun);

  journal_.writeOutSaved();
  EXPECT_FALSE(dir_.exists("rwm.journal"));
  EXPECT_FALSE(journal_.inHand());
  EXPECT_EQ("", journal_.keptLine());
  // Nothing more is written once it is gone.
  journal_.writeOutBegun(lengths);
  EXPECT_FALSE(dir_.exists("rwm.journal"));
}

// A write-out left unfinished (a file it could not cut back) keeps its marks
// through readings and edits, so the journal always reads back and a start
// after a death undoes it; a new write-out's marks stand for them, and one
// taken over at start that could not be undone is kept when adopted.
TEST_F(RunJournal, AnUnfinishedWriteOutKeepsItsMarksUntilAnotherTakesItsPlace) {
  journal_.seriesBegun();
  const std::vector<FileLength> lengths = {{"site.raw", 25}, {"site.rec", 31}};
  const std::string marks = writeOutBegunLine(lengths) + writeOutFileLine("site.raw") + writeOutFileLine("site.rec");
  journal_.writeOutBegun(lengths);
  journal_.writingFile("site.rec");
  auto readBack = [this](RecoveredRun* read) {
    std::string error;
    EXPECT_TRUE(readJournal(journalText(), read, &error)) << error;
  };
  auto storeReading = [this](int ms, float position) {
    SeriesBuffer& series = *run_.series;
    series.yearCount += 1;
    series.readingCount += 1;
    series.ringWidth(series.yearCount) = position;
    reading(ms, position);
  };
  storeReading(0, 1.25f);
  EXPECT_EQ(rwm::journalText(run_.view()) + marks, journalText());
  run_.series->yearCount = 0;
  run_.series->readingCount = 0;
  journal_.seriesChanged();
  EXPECT_EQ(rwm::journalText(run_.view()) + marks, journalText());
  RecoveredRun read;
  readBack(&read);
  EXPECT_TRUE(read.writeOutBegun);
  ASSERT_EQ(2u, read.writeOutFiles.size());
  EXPECT_EQ(31, read.writeOutFiles[1].length);

  // Taken over by the next start, which could not undo it either.
  JournalFile takenOver;
  journal_.close();
  dir_.write("rwm.journal", rwm::journalText(run_.view()) + marks);
  std::string text, error;
  ASSERT_EQ(JournalFile::Found::Held, takenOver.takeOver(&text, &error)) << error;
  journal_.adopt(std::move(takenOver));
  EXPECT_EQ(rwm::journalText(run_.view()) + marks, journalText());
  storeReading(10, 2.5f);
  EXPECT_EQ(rwm::journalText(run_.view()) + marks, journalText());

  // The next save cut the files back first; its own marks replace them.
  const std::vector<FileLength> again = {{"site.raw", 25}, {"site.rec", 31}};
  journal_.writeOutBegun(again);
  journal_.writeOutUndone();
  storeReading(20, 3.75f);
  RecoveredRun after;
  readBack(&after);
  EXPECT_FALSE(after.writeOutBegun);
}

// Another run's journal in the way: the series is kept in memory only, the
// operator is told once, and the other journal is left as it is.
TEST_F(RunJournal, AnotherRunsJournalIsNeverWritten) {
  dir_.write("rwm.journal", "another run's\n");
  journal_.seriesBegun();
  journal_.readingStored(1.0f);
  journal_.seriesChanged();
  EXPECT_EQ("another run's\n", journalText());
  EXPECT_FALSE(journal_.inHand());
  EXPECT_EQ("", journal_.keptLine());
  EXPECT_EQ(journalNotKeptLine(true, "") + "\n", terminal_.screen());
  EXPECT_NE(std::string::npos, terminal_.screen().find("rwm.journal of another run is in this directory"));
}

// A write-out to sub/site.raw finds the journal of a run that died writing
// it and sub/site.rec: that file is locked too, then what the run left is
// taken out and its journal marked. The journal this run holds is its own.
TEST_F(RunJournal, WriteOutsOtherRunsLeftInTheFilesAreFoundAndUndone) {
  journal_.seriesBegun();
  ASSERT_EQ(0, ::mkdir("sub", 0755));
  RecoveredRun dead;
  dead.files.fileNames(1) = "site.raw";
  dead.files.recordFileName = "site.rec";
  dead.series->seriesId = "DEAD1   ";
  dead.series->startYear = 1990;
  dead.series->yearCount = 2;
  dead.series->ringWidth(1) = 1.0f;
  dead.series->ringWidth(2) = 2.0f;
  SeriesBuffer copy = *dead.series;
  prepareOutArrays(copy, false);
  const std::string deadText = writeOutTargets(copy, dead.run, dead.files, dead.takenUp).files.front().text;
  const std::string before = "EARLIER 1990  1000 -9999\n", recordBefore = "records\n";
  const std::string deadJournal =
      rwm::journalText(dead.view()) +
      writeOutBegunLine({{"site.raw", static_cast<off_t>(before.size())},
                         {"site.rec", static_cast<off_t>(recordBefore.size())}});
  dir_.write("sub/rwm.journal", deadJournal);
  dir_.write("sub/site.raw", before + deadText);
  dir_.write("sub/site.rec", recordBefore);

  int openError = 0;
  FileDescriptor raw = openRegularFile("sub/site.raw", O_RDWR, &openError);
  const std::vector<OpenFileName> own = {{raw.get(), "sub/site.raw"}};
  EXPECT_EQ(std::vector<std::string>{"sub/site.rec"}, journal_.filesToLockWith(own, own));
  EXPECT_EQ(ScreenLines{deadWriteOutUndoneLine("DEAD1   ")}, journal_.undoUnfinished());
  EXPECT_EQ(before, dir_.read("sub/site.raw"));
  EXPECT_EQ(recordBefore, dir_.read("sub/site.rec"));
  EXPECT_EQ(deadJournal + writeOutUndoneLine(), dir_.read("sub/rwm.journal"));
  // Undone once: found again, it holds nothing more to undo.
  EXPECT_EQ(std::vector<std::string>{}, journal_.filesToLockWith(own, own));
  EXPECT_EQ(ScreenLines{}, journal_.undoUnfinished());
  EXPECT_EQ(rwm::journalText(run_.view()), journalText());
}

// The run's journal on a disk that fails where a test says.
class RunJournalOnMemoryDisk : protected OnMemoryDisk, public JournalSyncs {};

// A journal that cannot be written is told once, however often it fails,
// and written whole again as soon as the disk takes it; a sync that fails is
// told and tried again a second later.
TEST_F(RunJournalOnMemoryDisk, AJournalThatCannotBeWrittenIsToldOnceAndCatchesUp) {
  using Operation = MemoryFileSystem::Operation;
  journal_.seriesBegun();
  disk.fail(Operation::Write, "rwm.journal", ENOSPC);
  disk.fail(Operation::Write, "rwm.journal.new", ENOSPC);
  reading(100, 1.0f);
  reading(200, 1.5f);
  const std::string full = journalFailureLine("cannot write rwm.journal: No space left on device") + "\n";
  EXPECT_EQ(full, terminal_.screen());
  EXPECT_EQ(rwm::journalText(run_.view()), disk.content("rwm.journal"));

  disk.clearFaults();
  run_.series->yearCount = 2;
  reading(300, 2.0f);
  EXPECT_EQ(rwm::journalText(run_.view()), disk.content("rwm.journal"));
  EXPECT_EQ(std::vector<std::string>{"rwm.journal"}, disk.names());

  disk.fail(Operation::Sync, "rwm.journal", EIO);
  reading(400, 2.5f);
  journal_.menuOpened();
  EXPECT_EQ(full + journalFailureLine("cannot write rwm.journal: Input/output error") + "\n", terminal_.screen());
  EXPECT_EQ(1000, journal_.millisecondsUntilDue());
  journal_.close();
  EXPECT_TRUE(disk.names().empty());
}

}  // namespace
}  // namespace rwm
