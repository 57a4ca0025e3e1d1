#include "control/write_out.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/control_screens.h"
#include "files/write_out_targets.h"
#include "support/memory_file_system.h"
#include "support/write_out_run.h"

namespace rwm {
namespace {

// A three-year series saved to site.raw and site.rec in a fresh directory,
// the operator's answers scripted.
class WriteOut : public ::testing::Test, protected WriteOutRun {
 protected:
  WriteOut() {
    files.fileNames(1) = "site.raw";
    files.recordFileName = "site.rec";
    series->seriesId = "ABC01   ";
    series->recordNumber = 4;
    series->startYear = 1989;
    series->yearCount = 3;
    series->readingCount = 3;
    for (int k = 1; k <= 3; ++k) series->ringWidth(k) = 0.5f * k;
    std::string error;
    EXPECT_TRUE(recordFile.createNew("site.rec", &error)) << error;
  }

  State writeOut(std::vector<std::string> replies) {
    terminal = ScriptTerminal(std::move(replies));
    WriteOutContext writing = context();
    return rwm::writeOut(writing);
  }
  // What the series puts into its ring-width file, as it stands now.
  std::string seriesText() const {
    SeriesBuffer copy = *series;
    prepareOutArrays(copy, run.options.reverseDirection);
    return writeOutTargets(copy, run, files, takenUp).files.front().text;
  }

};

TEST_F(WriteOut, TheSeriesSavedIsClearedAndTheAnswerChoosesWhatFollows) {
  struct Case {
    const char* answer;
    bool editExisting;
    bool individualFiles;
    State next;
    int fileAfter;
  };
  const Case cases[] = {
      {"f", false, false, State::NormalEnd, 1},
      {"t", false, false, State::Series, 1},
      {"t", true, false, State::SeriesDispatch, 2},
      {"t", false, true, State::SeriesDispatch, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + (c.editExisting ? " edit" : "") + (c.individualFiles ? " individual" : ""));
    ScopedTempDir caseDir;
    recordFile.close();
    std::string error;
    ASSERT_TRUE(recordFile.createNew("site.rec", &error)) << error;
    run = RunState();
    run.options.editExisting = c.editExisting;
    run.options.individualFiles = c.individualFiles;
    series->yearCount = 3;
    series->readingCount = 3;
    series->startYear = 1989;
    series->recordNumber = 4;
    const std::string text = seriesText();

    EXPECT_EQ(c.next, writeOut({c.answer}));
    EXPECT_EQ(text, caseDir.read("site.raw"));
    EXPECT_EQ("saved", journal.calls.back());
    EXPECT_EQ(5, series->recordNumber);
    EXPECT_EQ(0, series->yearCount);
    EXPECT_EQ(0, series->readingCount);
    EXPECT_EQ(0, series->startYear);
    EXPECT_EQ(c.fileAfter, run.fileCounter.current());
    EXPECT_EQ(c.fileAfter == 2, run.continuing);
    EXPECT_EQ(0u, terminal.repliesLeft());
  }
}

// The files cannot be written: nothing of the series is in them, the
// operator is told why, and the series stays in hand at the interrupt menu.
TEST_F(WriteOut, AFailedSaveKeepsTheSeriesInHand) {
  ASSERT_TRUE(recordFile.close());
  EXPECT_EQ(State::InterruptMenu, writeOut({""}));
  EXPECT_EQ(3, series->yearCount);
  EXPECT_EQ(4, series->recordNumber);
  EXPECT_FALSE(dir.exists("site.raw"));
  EXPECT_EQ("", dir.read("site.rec"));
  EXPECT_EQ(0u, terminal.repliesLeft()) << "the pause after the message";
  EXPECT_EQ(std::string::npos, terminal.screen().find(anotherPrompt));
}

// A failed save that cannot cut a file back does not say nothing was saved:
// it names the file and who keeps the series until the part is taken out.
TEST_F(WriteOut, AFileThatCannotBeCutBackIsNamed) {
  const std::string i14(14, ' ');
  struct Case {
    bool journalKeeps;
    std::string tail;
  };
  const Case cases[] = {
      // Within 80 columns, over as many lines as it takes.
      {true, "stays in it until the next save or start takes it out: the journal\n" + i14 + "keeps the series."},
      {false, "stays in it until this run saves again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.journalKeeps ? "a journal" : "no journal");
    MemoryFileSystem disk;
    FileSystemInUse inUse(disk);
    struct Closing {
      OutputFile& file;
      ~Closing() { file.close(); }
    } closing{recordFile};
    disk.put("site.rec", "");
    std::string error;
    recordFile.close();
    ASSERT_TRUE(recordFile.openAppend("site.rec", &error)) << error;
    disk.limitWrites("site.rec", 3);
    disk.fail(MemoryFileSystem::Operation::Truncate, "site.rec", EIO);
    journal.keeps = c.journalKeeps;
    uncut.clear();
    EXPECT_EQ(State::InterruptMenu, writeOut({""}));
    EXPECT_EQ(3, series->yearCount);
    EXPECT_FALSE(disk.has("site.raw"));
    const std::string lines = "\n" + i14 + "cannot write site.rec: No space left on device\n" + i14 +
                              "cannot restore site.rec: Input/output error; part of series ABC01\n" + i14 +
                              c.tail + "\n" + i14 + "The series is not saved; it is still in hand.\n";
    EXPECT_EQ(0u, terminal.screen().find(lines)) << terminal.screen();
  }
}

// Measured from the bark inwards, the widths are saved in calendar order.
TEST_F(WriteOut, AReversedSeriesIsSavedInCalendarOrder) {
  const std::string forward = seriesText();
  run.options.reverseDirection = true;
  series->startYear = 1991;
  for (int k = 1; k <= 3; ++k) series->ringWidth(k) = 0.5f * (4 - k);
  EXPECT_EQ(State::NormalEnd, writeOut({"f"}));
  EXPECT_EQ(forward, dir.read("site.raw"));
}

}  // namespace
}  // namespace rwm
