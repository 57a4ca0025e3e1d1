#include "journal/unfinished_write_out.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "common/posix_file.h"
#include "files/write_out_mark.h"
#include "files/write_out_targets.h"
#include "support/memory_file_system.h"
#include "support/screen_indent.h"
#include "support/script_terminal.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

const std::string before = "EARLIER 1990  1000 -9999\n";
const std::string recordBefore = "   Increment file =>> site.raw\n";
const std::string other = "OTHER01 2000  2000 -9999\n";

// A plain series of three years, in the middle of its write-out to site.raw
// and site.rec, which held `before` and `recordBefore` when it began.
RecoveredRun dying() {
  RecoveredRun run;
  run.files.fileNames(1) = "site.raw";
  run.files.recordFileName = "site.rec";
  SeriesBuffer& s = *run.series;
  s.seriesId = "ABC01   ";
  s.startYear = 1987;
  s.yearCount = 3;
  s.readingCount = 3;
  for (int k = 1; k <= 3; ++k) s.ringWidth(k) = 0.5f * k;
  return run;
}

const std::vector<FileLength> lengthsBefore = {{"site.raw", static_cast<off_t>(before.size())},
                                               {"site.rec", static_cast<off_t>(recordBefore.size())}};

// Its journal: the write-out begun, and the files it marked as begun (none:
// a journal of an earlier build, where every file counts as begun).
std::string journalOf(const RecoveredRun& run, const std::vector<std::string>& marked) {
  std::string text = journalText(run.view()) + writeOutBegunLine(lengthsBefore);
  for (const std::string& name : marked) text += writeOutFileLine(name);
  return text;
}

WriteOutTargets targetsOf(const RecoveredRun& run) {
  SeriesBuffer copy = *run.series;
  prepareOutArrays(copy, false);
  return writeOutTargets(copy, run.run, run.files, run.takenUp);
}

// The journal taken over as a start takes it, then its write-out undone;
// `faults` set up once the journal is written; the files that could not be
// restored added to `uncut`.
ScreenLines takenOverAndUndone(const std::string& journal, ScriptTerminal& terminal,
                               const std::function<void()>& faults = {}, UncutFiles* uncut = nullptr) {
  JournalFile held;
  std::string text, error;
  EXPECT_TRUE(writeTextFile("rwm.journal", journal, &error)) << error;
  if (faults) faults();
  EXPECT_EQ(JournalFile::Found::Held, held.takeOver(&text, &error)) << error;
  Dialogue dialogue(terminal);
  UncutFiles none;
  return undoTakenOverWriteOut(held, text, dialogue, uncut ? uncut : &none);
}

TEST(UnfinishedWriteOut, WhatTheDeadWriteOutLeftIsRemovedAndNothingElse) {
  const RecoveredRun run = dying();
  const WriteOutTargets targets = targetsOf(run);
  const std::string series = targets.files.front().text;
  const std::string line = targets.recordLine;
  ASSERT_EQ("ABC01   1987   500  1000  1500\nABC01   1990 -9999\n", series);
  struct Case {
    const char* what;
    std::string raw, rec;        // as the death left them
    std::string rawAfter, recAfter;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"nothing written yet", before, recordBefore, before, recordBefore, {}},
      {"part of the series", before + series.substr(0, 11), recordBefore, before, recordBefore, {}},
      {"the series, not its line", before + series, recordBefore, before, recordBefore, {}},
      {"the series and part of its line", before + series, recordBefore + line.substr(0, 5), before,
       recordBefore, {}},
      {"all of it", before + series, recordBefore + line, before, recordBefore, {}},
      {"another run's series after it", before + series + other, recordBefore + line,
       before + series + other, recordBefore,
       {i14 + "site.raw holds the unfinished series ABC01 whole and more after\n" + i14 +
        "it: left as it is, so ABC01 will be in it twice once written"}},
      {"something else in its place", before + other, recordBefore, before + other, recordBefore,
       {i14 + "site.raw holds more than unfinished series ABC01: left as it is"}},
      {"shorter than before", before.substr(0, 5), recordBefore, before.substr(0, 5), recordBefore,
       {i14 + "site.raw is shorter than before the unfinished save: left as it is"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedTempDir dir;
    dir.write("site.raw", c.raw);
    dir.write("site.rec", c.rec);
    ScriptTerminal terminal;
    const std::string journal = journalOf(run, {});
    EXPECT_EQ(c.messages, takenOverAndUndone(journal, terminal));
    EXPECT_EQ(c.rawAfter, dir.read("site.raw"));
    EXPECT_EQ(c.recAfter, dir.read("site.rec"));
    EXPECT_EQ("", terminal.screen());
    // Marked, so that it is never undone again.
    EXPECT_EQ(journal + "writeOutUndone\n", dir.read("rwm.journal"));
  }
}

TEST(UnfinishedWriteOut, AFileTheWriteOutNeverBeganIsLeftHoweverAlikeWhatFollows) {
  // The run died after writing site.raw; another run then saved a series of
  // the same ID and years, whose record line is the same as this one's.
  const RecoveredRun run = dying();
  const WriteOutTargets targets = targetsOf(run);
  const std::string series = targets.files.front().text;
  const std::string line = targets.recordLine;
  ScopedTempDir dir;
  dir.write("site.raw", before + series);
  dir.write("site.rec", recordBefore + line);
  ScriptTerminal terminal;
  EXPECT_EQ(ScreenLines{}, takenOverAndUndone(journalOf(run, {"site.raw"}), terminal));
  EXPECT_EQ(before, dir.read("site.raw"));
  EXPECT_EQ(recordBefore + line, dir.read("site.rec"));
}

TEST(UnfinishedWriteOut, OneUndoneByAnotherRunMeanwhileIsNotUndoneAgain) {
  const RecoveredRun run = dying();
  const std::string line = targetsOf(run).recordLine;
  ScopedTempDir dir;
  // Undone by another run's write-out, which then saved a look-alike line.
  dir.write("site.raw", before);
  dir.write("site.rec", recordBefore + line);
  const std::string journal = journalOf(run, {"site.raw", "site.rec"});
  dir.write("rwm.journal", journal);
  JournalFile held;
  std::string text, error;
  ASSERT_EQ(JournalFile::Found::Held, held.takeOver(&text, &error));
  // Marked by the other run after this one read it.
  int openError = 0;
  FileDescriptor otherRuns = openRegularFile("rwm.journal", O_WRONLY | O_APPEND, &openError);
  ASSERT_TRUE(appendWholeLines(otherRuns.get(), journal, writeOutUndoneLine()));
  ScriptTerminal terminal;
  Dialogue dialogue(terminal);
  UncutFiles uncut;
  EXPECT_EQ(ScreenLines{}, undoTakenOverWriteOut(held, text, dialogue, &uncut));
  EXPECT_EQ(before, dir.read("site.raw"));
  EXPECT_EQ(recordBefore + line, dir.read("site.rec"));
  EXPECT_EQ(journal + "writeOutUndone\n", dir.read("rwm.journal"));
}

TEST(UnfinishedWriteOut, AWriteOutAboutToBeginUndoesWhatARunThatEndedLeftInItsFiles) {
  const RecoveredRun run = dying();
  const std::string series = targetsOf(run).files.front().text;
  ScopedTempDir dir;
  dir.write("site.raw", before + series.substr(0, 20));  // cut short
  dir.write("site.rec", recordBefore);
  dir.write("other.raw", "");
  // The dead run's journal, its last line cut short by a power cut.
  const std::string journal = journalOf(run, {"site.raw"});
  dir.write("rwm.journal", journal + "writeOutFile \"si");
  auto openFile = [](const char* name) {
    int error = 0;
    return openRegularFile(name, O_RDWR, &error);
  };
  FileDescriptor raw = openFile("site.raw"), otherRaw = openFile("other.raw"), rec = openFile("site.rec");
  auto notOwn = [](const std::string&) { return false; };

  // A write-out to files it never began has nothing to do with it; nor has
  // a run with that journal as its own.
  EXPECT_TRUE(findDeadWriteOuts({{otherRaw.get(), "other.raw"}}, notOwn).empty());
  EXPECT_TRUE(findDeadWriteOuts({{raw.get(), "site.raw"}}, [](const std::string&) { return true; }).empty());

  const std::vector<OpenFileName> locked = {{rec.get(), "site.rec"}, {raw.get(), "site.raw"}};
  std::vector<DeadWriteOut> dead = findDeadWriteOuts(locked, notOwn);
  ASSERT_EQ(1u, dead.size());
  EXPECT_EQ(std::vector<std::string>{"site.raw"}, dead[0].paths);
  EXPECT_TRUE(filesNotAmong(dead[0], locked).empty());
  EXPECT_EQ(std::vector<std::string>{"site.raw"}, filesNotAmong(dead[0], {{rec.get(), "site.rec"}}));
  EXPECT_EQ(ScreenLines{i14 + "Undone first: series ABC01, half-written by a run that ended; its\n" + i14 + "journal keeps it."},
            undoDeadWriteOut(dead[0]));
  EXPECT_EQ(before, dir.read("site.raw"));
  EXPECT_EQ(recordBefore, dir.read("site.rec"));
  EXPECT_EQ(journal + "writeOutUndone\n", dir.read("rwm.journal"));
  // Undone once: the next write-out finds nothing to undo.
  EXPECT_TRUE(findDeadWriteOuts(locked, notOwn).empty());
}

TEST(UnfinishedWriteOut, AFileTheWriteOutNeverMadeAndAJournalWithoutAWriteOut) {
  ScopedTempDir dir;
  dir.write("site.rec", recordBefore);
  ScriptTerminal terminal;
  RecoveredRun run = dying();
  EXPECT_EQ(ScreenLines{}, takenOverAndUndone(journalOf(run, {}), terminal));  // no site.raw
  EXPECT_FALSE(dir.exists("site.raw"));
  dir.write("site.rec", recordBefore + "garbage");
  const std::string journal = journalText(run.view());
  EXPECT_EQ(ScreenLines{}, takenOverAndUndone(journal, terminal));
  EXPECT_EQ(recordBefore + "garbage", dir.read("site.rec"));
  EXPECT_EQ(journal, dir.read("rwm.journal"));
}

// A run that works in another directory keeps its journal there: the mark
// beside the file leads to it, so the journal is undone and marked by any
// run that saves to the file, and its start undoes nothing again.
TEST(UnfinishedWriteOut, AJournalElsewhereIsFoundByTheMarkBesideTheFile) {
  const RecoveredRun run = dying();
  const std::string series = targetsOf(run).files.front().text;
  ScopedTempDir dir;
  ASSERT_EQ(0, ::mkdir("station", 0755));
  const std::string site = dir.file("site.raw");
  dir.write("site.raw", before + series.substr(0, 20));
  RecoveredRun elsewhere = dying();
  elsewhere.files.fileNames(1) = site;
  elsewhere.files.recordFileName = dir.file("station/site.rec");
  const std::string journal = journalText(elsewhere.view()) +
                              writeOutBegunLine({{site, static_cast<off_t>(before.size())},
                                                 {elsewhere.files.recordFileName, 0}}) +
                              writeOutFileLine(site);
  dir.write("station/rwm.journal", journal);
  WriteOutMarks marks;
  std::string error;
  ASSERT_TRUE(marks.make({{"site.raw", static_cast<off_t>(before.size()), series}}, "ABC01   ",
                         dir.file("station/rwm.journal"), &error))
      << error;
  int openError = 0;
  FileDescriptor raw = openRegularFile("site.raw", O_RDWR, &openError);
  std::vector<DeadWriteOut> dead = findDeadWriteOuts({{raw.get(), "site.raw"}}, [](const std::string&) { return false; });
  ASSERT_EQ(1u, dead.size());
  EXPECT_EQ(std::vector<std::string>{site}, dead[0].paths);
  EXPECT_EQ(ScreenLines{i14 + "Undone first: series ABC01, half-written by a run that ended; its\n" + i14 +
                        "journal keeps it."},
            undoDeadWriteOut(dead[0]));
  EXPECT_EQ(before, dir.read("site.raw"));
  EXPECT_EQ(journal + "writeOutUndone\n", dir.read("station/rwm.journal"));
}

// The start that undoes its journal's write-out takes the marks of it away,
// those of files it had not begun included, and says nothing of them.
TEST(UnfinishedWriteOut, TheStartTakesTheMarksOfItsWriteOutAway) {
  const RecoveredRun run = dying();
  const WriteOutTargets targets = targetsOf(run);
  ScopedTempDir dir;
  dir.write("site.raw", before + targets.files.front().text.substr(0, 20));
  dir.write("site.rec", recordBefore);
  WriteOutMarks marks;
  std::string error;
  ASSERT_TRUE(marks.make({{"site.raw", static_cast<off_t>(before.size()), targets.files.front().text},
                          {"site.rec", static_cast<off_t>(recordBefore.size()), targets.recordLine}},
                         "ABC01   ", dir.file("rwm.journal"), &error))
      << error;
  ScriptTerminal terminal;
  EXPECT_EQ(ScreenLines{}, takenOverAndUndone(journalOf(run, {"site.raw"}), terminal));
  EXPECT_EQ(before, dir.read("site.raw"));
  EXPECT_FALSE(dir.exists("site.raw.rwm-saving"));
  EXPECT_FALSE(dir.exists("site.rec.rwm-saving"));
}

using Operation = MemoryFileSystem::Operation;

// A file that cannot be undone is left as it stands and the operator told
// why, in the system's words; the others are undone all the same, and the
// journal stays unmarked, so the next start, the disk mended, undoes it. A
// journal that cannot be marked is told too.
TEST(UnfinishedWriteOut, WhatCannotBeUndoneIsToldAndTheRestUndone) {
  const RecoveredRun run = dying();
  const WriteOutTargets targets = targetsOf(run);
  const std::string raw = before + targets.files.front().text, rec = recordBefore + targets.recordLine;
  const std::string journal = journalOf(run, {"site.raw", "site.rec"});
  const std::string marked = journal + "writeOutUndone\n";
  struct Case {
    const char* what;
    std::function<void(MemoryFileSystem&)> fault;
    std::string message;
    std::string rawAfter, journalAfter;
    bool leftForTheSave;  // site.raw is left for the run's first save to cut back
  };
  const Case cases[] = {
      {"it cannot be opened", [](MemoryFileSystem& d) { d.fail(Operation::Open, "site.raw", EACCES); },
       "cannot open site.raw: Permission denied", raw, journal, false},
      {"it cannot be read", [](MemoryFileSystem& d) { d.fail(Operation::Read, "site.raw", EIO); },
       "cannot restore site.raw: Input/output error", raw, journal, true},
      {"it cannot be cut back", [](MemoryFileSystem& d) { d.fail(Operation::Truncate, "site.raw", EIO); },
       "cannot restore site.raw: Input/output error", raw, journal, true},
      {"it is cut back but cannot be synced",
       [](MemoryFileSystem& d) { d.fail(Operation::Sync, "site.raw", EIO); },
       "cannot restore site.raw: Input/output error", before, journal, true},
      {"the journal cannot be marked",
       [](MemoryFileSystem& d) { d.fail(Operation::Write, "rwm.journal", ENOSPC); },
       "cannot write rwm.journal: No space left on device", before, journal, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem disk;
    FileSystemInUse inUse(disk);
    disk.put("site.raw", raw);
    disk.put("site.rec", rec);
    ScriptTerminal terminal;
    UncutFiles left;
    EXPECT_EQ(ScreenLines{i14 + c.message}, takenOverAndUndone(journal, terminal, [&] { c.fault(disk); }, &left));
    EXPECT_EQ(c.rawAfter, disk.content("site.raw"));
    if (c.leftForTheSave) {
      ASSERT_EQ(1u, left.size());
      EXPECT_EQ("site.raw", left[0].name);
      EXPECT_EQ(static_cast<off_t>(before.size()), left[0].length);
      EXPECT_EQ(targets.files.front().text, left[0].text);
      EXPECT_EQ(EIO, left[0].error);
    } else {
      EXPECT_TRUE(left.empty());
    }
    EXPECT_EQ(recordBefore, disk.content("site.rec"));
    EXPECT_EQ(c.journalAfter, disk.content("rwm.journal"));
    EXPECT_EQ((std::vector<std::string>{"rwm.journal", "site.raw", "site.rec"}), disk.names());

    disk.clearFaults();
    JournalFile next;
    std::string text, error;
    ASSERT_EQ(JournalFile::Found::Held, next.takeOver(&text, &error)) << error;
    Dialogue dialogue(terminal);
    UncutFiles uncut;
    EXPECT_EQ(ScreenLines{}, undoTakenOverWriteOut(next, text, dialogue, &uncut));
    EXPECT_TRUE(uncut.empty());
    EXPECT_EQ(before, disk.content("site.raw"));
    EXPECT_EQ(recordBefore, disk.content("site.rec"));
    EXPECT_EQ(marked, disk.content("rwm.journal"));
  }
}

// A run that died with the whole series written to site.raw, on a disk held
// in memory; another run's write-out holds site.raw and site.rec open.
class DeadRunOnMemoryDisk : public ::testing::Test, protected OnMemoryDisk {
 protected:
  DeadRunOnMemoryDisk() {
    disk.put("site.raw", before + series);
    disk.put("site.rec", recordBefore);
    disk.put("rwm.journal", journal);
    int error = 0;
    raw = openRegularFile("site.raw", O_RDWR, &error);
    rec = openRegularFile("site.rec", O_RDWR, &error);
    locked = {{raw.get(), "site.raw"}, {rec.get(), "site.rec"}};
  }
  std::vector<DeadWriteOut> found() const {
    return findDeadWriteOuts(locked, [](const std::string&) { return false; });
  }

  const RecoveredRun run = dying();
  const std::string series = targetsOf(run).files.front().text;
  const std::string journal = journalOf(run, {"site.raw"});
  FileDescriptor raw, rec;
  std::vector<OpenFileName> locked;
};

// A write-out about to begin that undoes a dead run's and cannot mark its
// journal says so before it says what it took out.
TEST_F(DeadRunOnMemoryDisk, ADeadRunsJournalThatCannotBeMarkedIsTold) {
  disk.fail(Operation::Write, "rwm.journal", ENOSPC);
  std::vector<DeadWriteOut> dead = found();
  ASSERT_EQ(1u, dead.size());
  EXPECT_EQ((ScreenLines{i14 + "cannot write rwm.journal: No space left on device",
                         i14 + "Undone first: series ABC01, half-written by a run that ended; its\n" + i14 + "journal keeps it."}),
            undoDeadWriteOut(dead[0]));
  EXPECT_EQ(before, disk.content("site.raw"));
  EXPECT_EQ(journal, disk.content("rwm.journal"));
}

// A dead run's file that cannot be cut back leaves its journal unmarked:
// the next write-out to the file finds it again and, the disk mended, undoes it.
TEST_F(DeadRunOnMemoryDisk, ADeadRunsFileThatCannotBeCutBackIsTriedAgain) {
  disk.fail(Operation::Truncate, "site.raw", EIO);
  std::vector<DeadWriteOut> dead = found();
  ASSERT_EQ(1u, dead.size());
  EXPECT_EQ(ScreenLines{i14 + "cannot restore site.raw: Input/output error"}, undoDeadWriteOut(dead[0]));
  EXPECT_EQ(before + series, disk.content("site.raw"));
  EXPECT_EQ(journal, disk.content("rwm.journal"));

  disk.clearFaults();
  dead = found();
  ASSERT_EQ(1u, dead.size());
  EXPECT_EQ(ScreenLines{i14 + "Undone first: series ABC01, half-written by a run that ended; its\n" + i14 + "journal keeps it."},
            undoDeadWriteOut(dead[0]));
  EXPECT_EQ(before, disk.content("site.raw"));
  EXPECT_EQ(journal + "writeOutUndone\n", disk.content("rwm.journal"));
}

}  // namespace
}  // namespace rwm
