#include "files/locked_append.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/file_lock.h"
#include "common/posix_file.h"
#include "files/write_out_targets.h"
#include "files/file_locks.h"
#include "files/write_out_mark.h"
#include "support/memory_file_system.h"
#include "support/screen_indent.h"
#include "support/write_out_run.h"

namespace rwm {
namespace {

const std::string before = "EARLIER 1990  1000 -9999\n";
const std::string recordBefore = "   Increment file =>> site.raw\n";

// A series of three years to be saved to site.raw (site.ewr and site.lwr
// with earlywood and latewood) and site.rec.
void threeYearsForSite(WriteOutRun& run) {
  run.files.fileNames(1) = "site.raw";
  run.files.recordFileName = "site.rec";
  run.files.earlywoodFileName = "site.ewr";
  run.files.latewoodFileName = "site.lwr";
  SeriesBuffer& series = *run.series;
  series.seriesId = "ABC01   ";
  series.startYear = 1987;
  series.yearCount = 3;
  series.readingCount = 3;
  for (int k = 1; k <= 3; ++k) {
    series.ringWidth(k) = 0.5f * k;
    series.totalWidth(k) = 0.5f * k;
    series.earlyWidth(k) = 0.25f * k;
    series.lateWidth(k) = 0.25f * k;
  }
  prepareOutArrays(series, false);
}

class LockedAppend : public ::testing::Test, protected WriteOutRun {
 protected:
  LockedAppend() {
    threeYearsForSite(*this);
    dir.write("site.raw", before);
    dir.write("site.rec", recordBefore);
    std::string error;
    EXPECT_TRUE(recordFile.openAppend("site.rec", &error)) << error;
  }

  bool append(std::string* error) {
    WriteOutContext writing = context();
    return appendAll(writing, error);
  }
  WriteOutTargets targets() const { return writeOutTargets(*series, run, files, takenUp); }

};

// The journal knows every file's length before the first byte goes out, and
// each further file before its first byte; the series counts as saved only
// once every file holds it.
TEST_F(LockedAppend, TheJournalKnowsEachFileBeforeItsFirstByte) {
  const WriteOutTargets expected = targets();
  std::string error;
  ASSERT_TRUE(append(&error)) << error;
  EXPECT_EQ(before + expected.files.front().text, dir.read("site.raw"));
  EXPECT_EQ(recordBefore + expected.recordLine, dir.read("site.rec"));
  const std::string rawBefore = std::to_string(before.size()), recBefore = std::to_string(recordBefore.size());
  const std::vector<std::string> calls = {
      "lock site.raw site.rec",
      "undo",
      "begun site.raw=" + rawBefore + "/" + rawBefore + " site.rec=" + recBefore + "/" + recBefore,
      "writing site.rec/" + recBefore,
      "saved",
  };
  EXPECT_EQ(calls, journal.calls);
}

TEST_F(LockedAppend, EarlywoodAndLatewoodFilesAreMadeAndMarkedInTurn) {
  run.options.earlyLate = true;
  const WriteOutTargets expected = targets();
  ASSERT_EQ(3u, expected.files.size());
  std::string error;
  ASSERT_TRUE(append(&error)) << error;
  EXPECT_EQ(expected.files[1].text, dir.read("site.ewr"));
  EXPECT_EQ(expected.files[2].text, dir.read("site.lwr"));
  ASSERT_EQ(7u, journal.calls.size());
  EXPECT_EQ("begun site.raw=" + std::to_string(before.size()) + "/" + std::to_string(before.size()) +
                " site.ewr=0/0 site.lwr=0/0 site.rec=" + std::to_string(recordBefore.size()) + "/" +
                std::to_string(recordBefore.size()),
            journal.calls[2]);
  EXPECT_EQ("writing site.ewr/0", journal.calls[3]);
  EXPECT_EQ("writing site.lwr/0", journal.calls[4]);
  EXPECT_EQ("saved", journal.calls[6]);
}

// A file that cannot be opened: nothing begins, and the files this
// write-out made are gone again.
TEST_F(LockedAppend, AFileThatCannotBeOpenedLeavesEveryFileAsItWas) {
  run.options.earlyLate = true;
  ASSERT_EQ(0, ::mkdir("site.lwr", 0755));
  std::string error;
  EXPECT_FALSE(append(&error));
  EXPECT_NE(std::string::npos, error.find("site.lwr")) << error;
  EXPECT_FALSE(dir.exists("site.ewr"));
  EXPECT_EQ(before, dir.read("site.raw"));
  EXPECT_EQ(recordBefore, dir.read("site.rec"));
  EXPECT_TRUE(journal.calls.empty());
}

// A write that fails half-way (here at the largest size a process may write)
// cuts every file back to its length under the lock, a file made here goes,
// and the journal is told the write-out was undone.
TEST_F(LockedAppend, AWriteThatFailsCutsEveryFileBack) {
  run.options.earlyLate = true;
  const std::string bigRecord(4096, 'r');
  dir.write("site.rec", bigRecord + "\n");
  struct rlimit saved;
  ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &saved));
  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(0, ::sigaction(SIGXFSZ, &ignore, &previous));
  // Room for every ring-width file, none for the record line.
  struct rlimit limit = saved;
  limit.rlim_cur = bigRecord.size() + 2;
  ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &limit));
  std::string error;
  bool saved_ok = append(&error);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::sigaction(SIGXFSZ, &previous, nullptr);

  EXPECT_FALSE(saved_ok);
  EXPECT_NE(std::string::npos, error.find("site.rec")) << error;
  EXPECT_EQ(before, dir.read("site.raw"));
  EXPECT_EQ(bigRecord + "\n", dir.read("site.rec"));
  EXPECT_FALSE(dir.exists("site.ewr"));
  EXPECT_FALSE(dir.exists("site.lwr"));
  ASSERT_FALSE(journal.calls.empty());
  EXPECT_EQ("undone", journal.calls.back());
  EXPECT_EQ("writing site.rec/" + std::to_string(bigRecord.size() + 1), journal.calls[journal.calls.size() - 2]);
}

// The files of a write-out another run left unfinished in these files are
// locked with them before it is undone, and what undoing it says is shown.
TEST_F(LockedAppend, FilesTheJournalNamesAreLockedWithTheWriteOutsOwn) {
  dir.write("other.raw", "OTHER\n");
  journal.alsoLock = {"other.raw"};
  journal.undoLines = {"              the other run's series was taken out"};
  LockResult otherWhileUndone = LockResult::Locked;
  journal.atUndo = [&] {
    int openError = 0;
    FileDescriptor other = openRegularFile("other.raw", O_RDONLY, &openError);
    otherWhileUndone = tryLockExclusive(other.get());
  };
  std::string error;
  ASSERT_TRUE(append(&error)) << error;
  EXPECT_EQ(LockResult::Busy, otherWhileUndone);
  ASSERT_LE(2u, journal.calls.size());
  EXPECT_EQ("lock site.raw site.rec", journal.calls[0]);
  EXPECT_EQ("lock site.raw site.rec other.raw", journal.calls[1]);
  EXPECT_EQ("undo", journal.calls[2]);
  EXPECT_NE(std::string::npos, terminal.screen().find(journal.undoLines.front() + "\n"));
  // Unlocked once the save is decided.
  int openError = 0;
  FileDescriptor other = openRegularFile("other.raw", O_RDONLY, &openError);
  EXPECT_EQ(LockResult::Locked, tryLockExclusive(other.get()));
}

// Appending to a file taken up whose last line has no line end: the series
// starts on a line of its own, as the file stands under the lock.
TEST_F(LockedAppend, AFileTakenUpWithoutALastLineEndGetsOneFirst) {
  run.options.appendToFile = true;
  dir.write("site.raw", "EARLIER 1990  1000 -9999");
  std::string error;
  ASSERT_TRUE(append(&error)) << error;
  EXPECT_TRUE(takenUp.lineEndFirst);
  EXPECT_EQ("EARLIER 1990  1000 -9999" + targets().files.front().text, dir.read("site.raw"));
  EXPECT_EQ('\n', targets().files.front().text.front());
}

// A disk of its own for one case of a table, holding the files as the
// fixtures have them; the record file, opened on it, is closed before it goes.
struct CaseDisk {
  explicit CaseDisk(OutputFile& record) : recordFile(record) {
    disk.put("site.raw", before);
    disk.put("site.rec", recordBefore);
  }
  ~CaseDisk() { recordFile.close(); }
  MemoryFileSystem disk;
  FileSystemInUse inUse{disk};
  OutputFile& recordFile;
};

// The write-out on a disk held in memory, which fails where a test says.
class LockedAppendOnMemoryDisk : public ::testing::Test, protected OnMemoryDisk, protected WriteOutRun {
 protected:
  LockedAppendOnMemoryDisk() {
    threeYearsForSite(*this);
    disk.put("site.raw", before);
    disk.put("site.rec", recordBefore);
  }

  bool append(std::string* error) {
    std::string openError;
    EXPECT_TRUE(recordFile.openAppend("site.rec", &openError)) << openError;
    WriteOutContext writing = context();
    return appendAll(writing, error);
  }
};

// Whatever step fails, the reason is told as the system gave it, every file
// holds what it held before (the files made here are gone), and the journal
// hears that the write-out was undone.
TEST_F(LockedAppendOnMemoryDisk, AFailingWriteOrSyncLeavesEveryFileAsItWas) {
  using Operation = MemoryFileSystem::Operation;
  struct Case {
    const char* what;
    bool earlyLate;
    std::function<void(MemoryFileSystem&)> fault;
    std::string error;
    std::string lastWriting;  // the file the journal last heard of ("" for the first)
  };
  const Case cases[] = {
      {"the ring-width file's write stops short: the disk is full", false,
       [](MemoryFileSystem& d) { d.limitWrites("site.raw", 10); },
       "cannot write site.raw: No space left on device", ""},
      {"the record file cannot be synced", false,
       [](MemoryFileSystem& d) { d.fail(Operation::Sync, "site.rec", EIO); },
       "cannot write site.rec: Input/output error", "site.rec"},
      {"the record line stops short", false, [](MemoryFileSystem& d) { d.limitWrites("site.rec", 3); },
       "cannot write site.rec: No space left on device", "site.rec"},
      {"the latewood file made here cannot be written", true,
       [](MemoryFileSystem& d) { d.fail(Operation::Write, "site.lwr", EDQUOT); },
       "cannot write site.lwr: Disk quota exceeded", "site.lwr"},
      {"the earlywood file made here cannot be synced", true,
       [](MemoryFileSystem& d) { d.fail(Operation::Sync, "site.ewr", EIO); },
       "cannot write site.ewr: Input/output error", "site.ewr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CaseDisk here(recordFile);
    MemoryFileSystem& fresh = here.disk;
    c.fault(fresh);
    run.options.earlyLate = c.earlyLate;
    journal.calls.clear();
    std::string error;
    EXPECT_FALSE(append(&error));
    EXPECT_EQ(c.error, error);
    EXPECT_EQ((std::vector<std::string>{"site.raw", "site.rec"}), fresh.names());
    EXPECT_EQ(before, fresh.content("site.raw"));
    EXPECT_EQ(recordBefore, fresh.content("site.rec"));
    ASSERT_LE(3u, journal.calls.size());
    EXPECT_EQ("undone", journal.calls.back());
    const std::string& beforeUndone = journal.calls[journal.calls.size() - 2];
    if (c.lastWriting.empty())
      EXPECT_EQ(0u, beforeUndone.rfind("begun ", 0)) << beforeUndone;
    else
      EXPECT_EQ(0u, beforeUndone.rfind("writing " + c.lastWriting + "/", 0)) << beforeUndone;
  }
}

// Each file is synced once its text is in, so a power cut after the save
// keeps it; the names of the files made here are synced too, and so are
// those of the marks beside the files, when made and when removed.
TEST_F(LockedAppendOnMemoryDisk, EveryFileIsSyncedAndTheNamesOfThoseMadeHere) {
  run.options.earlyLate = true;
  const WriteOutTargets expected = writeOutTargets(*series, run, files, takenUp);
  std::string error;
  ASSERT_TRUE(append(&error)) << error;
  EXPECT_EQ(before + expected.files[0].text, disk.content("site.raw"));
  EXPECT_EQ(expected.files[1].text, disk.content("site.ewr"));
  EXPECT_EQ(expected.files[2].text, disk.content("site.lwr"));
  EXPECT_EQ(recordBefore + expected.recordLine, disk.content("site.rec"));
  for (const char* name : {"site.raw", "site.ewr", "site.lwr", "site.rec"}) EXPECT_EQ(1, disk.syncs(name)) << name;
  // The marks made, site.ewr and site.lwr made, the marks removed.
  EXPECT_EQ((std::vector<std::string>{".", ".", ".", "."}), disk.directorySyncs());
  EXPECT_EQ((std::vector<std::string>{"site.ewr", "site.lwr", "site.raw", "site.rec"}), disk.names());
}

// A file another run is writing is waited for; after a second the operator
// is told so, once, and the save goes on when the other run lets go.
TEST_F(LockedAppendOnMemoryDisk, AFileAnotherRunHoldsIsWaitedForAndTheWaitTold) {
  const int triesOverASecond = 51;  // 20 ms apart
  disk.holdLock("site.raw", triesOverASecond);
  std::string error;
  ASSERT_TRUE(append(&error)) << error;
  EXPECT_EQ(triesOverASecond + 1, disk.lockTries("site.raw"));
  EXPECT_EQ(lockWaitLine("site.raw") + "\n", terminal.screen());
  EXPECT_EQ("saved", journal.calls.back());
}

TEST_F(LockedAppendOnMemoryDisk, AShortWaitIsNotTold) {
  disk.holdLock("site.rec", 3);
  std::string error;
  ASSERT_TRUE(append(&error)) << error;
  EXPECT_EQ(4, disk.lockTries("site.rec"));
  EXPECT_EQ("", terminal.screen());
}

// A write-out that fails and cannot cut a file back leaves the write-out
// unfinished in the journal (never told "undone"), and the run keeps what is
// left where: its next save takes it out before its own first byte, so each
// file ends holding the series once.
TEST_F(LockedAppendOnMemoryDisk, WhatCannotBeCutBackIsTakenOutByTheNextSave) {
  using Operation = MemoryFileSystem::Operation;
  struct Case {
    const char* what;
    bool earlyLate;
    std::vector<const char*> uncuttable;  // whose truncate fails
    std::vector<std::string> uncut;       // what the run keeps
  };
  const Case cases[] = {
      {"the ring-width file", false, {"site.raw"}, {"site.raw"}},
      {"the record file", false, {"site.rec"}, {"site.rec"}},
      {"both", false, {"site.raw", "site.rec"}, {"site.raw", "site.rec"}},
      // A file made here goes whatever it holds.
      {"the earlywood file made here", true, {"site.ewr", "site.raw"}, {"site.raw"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CaseDisk here(recordFile);
    MemoryFileSystem& fresh = here.disk;
    run.options.earlyLate = c.earlyLate;
    journal.calls.clear();
    uncut.clear();
    const WriteOutTargets expected = writeOutTargets(*series, run, files, takenUp);
    const std::string& rawText = expected.files.front().text;

    fresh.limitWrites("site.rec", 3);
    for (const char* name : c.uncuttable) fresh.fail(Operation::Truncate, name, EIO);
    std::string error;
    EXPECT_FALSE(append(&error));
    EXPECT_EQ("cannot write site.rec: No space left on device", error);
    auto left = [&](const std::string& name) {
      return std::find(c.uncut.begin(), c.uncut.end(), name) != c.uncut.end();
    };
    EXPECT_EQ(before + (left("site.raw") ? rawText : ""), fresh.content("site.raw"));
    EXPECT_EQ(recordBefore + (left("site.rec") ? expected.recordLine.substr(0, 3) : ""), fresh.content("site.rec"));
    EXPECT_FALSE(fresh.has("site.ewr"));
    ASSERT_FALSE(journal.calls.empty());
    EXPECT_EQ(0u, journal.calls.back().rfind("writing site.rec/", 0)) << journal.calls.back();
    std::vector<std::string> uncutNames;
    for (const UncutFile& file : uncut) {
      uncutNames.push_back(file.name);
      EXPECT_EQ(EIO, file.error);
      EXPECT_EQ("ABC01   ", file.seriesId);
    }
    EXPECT_EQ(c.uncut, uncutNames);

    recordFile.close();
    fresh.clearFaults();
    journal.calls.clear();
    ASSERT_TRUE(append(&error)) << error;
    EXPECT_EQ(before + rawText, fresh.content("site.raw"));
    EXPECT_EQ(recordBefore + expected.recordLine, fresh.content("site.rec"));
    if (c.earlyLate) {
      EXPECT_EQ(expected.files[1].text, fresh.content("site.ewr"));
    }
    EXPECT_TRUE(uncut.empty());
    ASSERT_LE(3u, journal.calls.size());
    const std::string rawBefore = std::to_string(before.size());
    EXPECT_EQ(0u, journal.calls[2].rfind("begun site.raw=" + rawBefore + "/" + rawBefore + " ", 0))
        << journal.calls[2];
    EXPECT_EQ("saved", journal.calls.back());
    EXPECT_EQ("", terminal.screen());
  }
}

// While a file still cannot be cut back, the next save writes nothing and
// says why; the run keeps it for the one after.
TEST_F(LockedAppendOnMemoryDisk, ASaveWaitsWhileAFileStillCannotBeCutBack) {
  using Operation = MemoryFileSystem::Operation;
  const std::string rawText = writeOutTargets(*series, run, files, takenUp).files.front().text;
  disk.limitWrites("site.rec", 3);
  disk.fail(Operation::Truncate, "site.raw", EIO);
  std::string error;
  ASSERT_FALSE(append(&error));
  recordFile.close();
  disk.clearFaults();
  disk.fail(Operation::Truncate, "site.raw", EROFS);
  journal.calls.clear();
  EXPECT_FALSE(append(&error));
  EXPECT_EQ("nothing is written after what a failed save left in site.raw", error);
  EXPECT_EQ((std::vector<std::string>{"lock site.raw site.rec", "undo"}), journal.calls);
  EXPECT_EQ(before + rawText, disk.content("site.raw"));
  ASSERT_EQ(1u, uncut.size());
  EXPECT_EQ(EROFS, uncut[0].error);
}

// A file that changed since (another run took the part out and saved its own
// series) is left as it is and told; the save goes on after what is there.
TEST_F(LockedAppendOnMemoryDisk, AFileChangedSinceIsLeftAsItIsAndTold) {
  const std::string rawText = writeOutTargets(*series, run, files, takenUp).files.front().text;
  const std::string other = "OTHER01 2000  2000 -9999\n";
  uncut.push_back({"site.raw", static_cast<off_t>(before.size()), rawText, "ABC01   ", EIO});
  disk.put("site.raw", before + other);
  std::string error;
  ASSERT_TRUE(append(&error)) << error;
  EXPECT_EQ(before + other + rawText, disk.content("site.raw"));
  const std::string i14(14, ' ');
  EXPECT_EQ(i14 + "site.raw has changed since part of series ABC01 was left in it:\n" + i14 + "left as it is\n",
            terminal.screen());
  EXPECT_TRUE(uncut.empty());
}

// Before the first byte each file has its mark beside it, naming the
// journal; once every file is synced the marks are gone.
TEST_F(LockedAppendOnMemoryDisk, EachFileIsMarkedBeforeItsFirstByteUntilItIsSynced) {
  journal.journalPath = "/lab/cores/rwm.journal";
  std::string markAtBegun;
  journal.atBegun = [&] { markAtBegun = disk.content("site.raw.rwm-saving"); };
  const WriteOutTargets expected = writeOutTargets(*series, run, files, takenUp);
  std::string error;
  ASSERT_TRUE(append(&error)) << error;
  WriteOutMark mark;
  ASSERT_EQ(MarkRead::Whole, readMarkText(markAtBegun, &mark, &error)) << error;
  EXPECT_EQ(static_cast<off_t>(before.size()), mark.length);
  EXPECT_EQ(expected.files.front().text, mark.text);
  EXPECT_EQ("/lab/cores/rwm.journal", mark.journal);
  EXPECT_EQ((std::vector<std::string>{"site.raw", "site.rec"}), disk.names());
}

// Without its mark no save begins: nothing is written, the journal hears of
// no write-out, and the series stays in hand.
TEST_F(LockedAppendOnMemoryDisk, NoSaveWithoutItsMark) {
  disk.limitWrites("site.rec.rwm-saving", 0);  // the disk is full
  std::string error;
  EXPECT_FALSE(append(&error));
  EXPECT_EQ("cannot write site.rec.rwm-saving: No space left on device", error);
  EXPECT_EQ((std::vector<std::string>{"lock site.raw site.rec", "undo"}), journal.calls);
  EXPECT_EQ((std::vector<std::string>{"site.raw", "site.rec"}), disk.names());
  EXPECT_EQ(before, disk.content("site.raw"));
  EXPECT_EQ(recordBefore, disk.content("site.rec"));
}

// A mark that stays would have the next run take the saved series out: when
// one cannot be removed the save is undone instead, and told.
TEST_F(LockedAppendOnMemoryDisk, ASaveWhoseMarkCannotBeRemovedIsUndone) {
  disk.fail(MemoryFileSystem::Operation::Remove, "site.raw.rwm-saving", EIO);
  std::string error;
  EXPECT_FALSE(append(&error));
  EXPECT_EQ("cannot remove site.raw.rwm-saving: Input/output error", error);
  EXPECT_EQ(before, disk.content("site.raw"));
  EXPECT_EQ(recordBefore, disk.content("site.rec"));
  EXPECT_EQ("undone", journal.calls.back());
}

// A run without a journal that died inside its write-out left only its
// marks: the next save undoes what they record before its first byte, and
// refuses while a file still holds a part it cannot restore.
TEST_F(LockedAppendOnMemoryDisk, WhatARunWithoutAJournalLeftIsUndoneFirst) {
  const std::string dead = "RACEB   2001  1000   500   750 -9999\n";
  const std::string deadRecord = "    RACEB          3    2001    2003\n";
  WriteOutMarks left;
  std::string error;
  ASSERT_TRUE(left.make({{"site.raw", static_cast<off_t>(before.size()), dead},
                         {"site.rec", static_cast<off_t>(recordBefore.size()), deadRecord}},
                        "RACEB   ", "", &error))
      << error;
  disk.put("site.raw", before + dead.substr(0, 20));
  const WriteOutTargets expected = writeOutTargets(*series, run, files, takenUp);
  ASSERT_TRUE(append(&error)) << error;
  EXPECT_EQ(before + expected.files.front().text, disk.content("site.raw"));
  EXPECT_EQ(recordBefore + expected.recordLine, disk.content("site.rec"));
  EXPECT_EQ(i14 + "Undone first: series RACEB, half-written by a run that ended; it\n" + i14 +
                "kept no journal, so it must be measured again.\n",
            terminal.screen());
  EXPECT_EQ((std::vector<std::string>{"site.raw", "site.rec"}), disk.names());

  recordFile.close();
  disk.put("site.raw.rwm-saving", "rwm write-out mark 7\nend\n");
  const std::string saved = disk.content("site.raw");
  EXPECT_FALSE(append(&error));
  EXPECT_EQ("nothing is written after what a run that ended left in site.raw", error);
  EXPECT_EQ(saved, disk.content("site.raw"));
}

// A record header written when a file is taken up goes in under the lock,
// after what a run that ended left there is taken out; while a part stays,
// it is not written.
TEST_F(LockedAppendOnMemoryDisk, AHeaderOfATakenUpFileGoesInUnderTheLock) {
  const std::string deadRecord = "    RACEB          3    2001    2003\n";
  WriteOutMarks left;
  std::string error;
  ASSERT_TRUE(left.make({{"site.rec", static_cast<off_t>(recordBefore.size()), deadRecord}}, "RACEB   ", "", &error))
      << error;
  disk.put("site.rec", recordBefore + deadRecord.substr(0, 7));
  std::string stays;
  LockResult whileWritten = LockResult::Locked;
  auto header = [&] {
    int openError = 0;
    FileDescriptor other = openRegularFile("site.rec", O_RDONLY, &openError);
    whileWritten = tryLockExclusive(other.get());
    disk.put("site.rec", disk.content("site.rec") + "HEADER\n");
  };
  ASSERT_TRUE(underTheirLocks({"site.rec", "site.missing"}, journal, dialogue, header, &stays));
  EXPECT_EQ(LockResult::Busy, whileWritten);
  EXPECT_EQ(recordBefore + "HEADER\n", disk.content("site.rec"));
  EXPECT_EQ((std::vector<std::string>{"lock site.rec", "undo"}), journal.calls);

  disk.put("site.rec.rwm-saving", "not a mark\nend\n");
  bool written = false;
  EXPECT_FALSE(underTheirLocks({"site.rec"}, journal, dialogue, [&] { written = true; }, &stays));
  EXPECT_FALSE(written);
  EXPECT_EQ("site.rec", stays);
}

}  // namespace
}  // namespace rwm
