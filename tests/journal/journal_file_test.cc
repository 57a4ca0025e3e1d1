/*
 * Tests JournalFile, which keeps a run's journal under the name rwm.journal, found here inside
 * each test's ScopedTempDir, and holds a lock on it while a run owns it. A run first calls create
 * or takeOver, then append, sync and replace, and ends with remove or renameTo; takeOver answers
 * None, InUse, Held or Failed. The first tests use the real file system, the MemoryFileSystem
 * tests inject a failure per operation and file name to check the error text and the files left
 * behind, and the last test checks appendWholeLines on its own.
 */
#include "journal/journal_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/posix_file.h"
#include "support/memory_file_system.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

// Sorted so the comparison does not depend on the order in which the directory lists its entries.
std::vector<std::string> namesIn(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Two runs in one directory are two open files of one name; their locks meet
// within one process as they would between two.
TEST(JournalFile, OneRunHoldsTheJournalAndAnotherFindsItInUse) {
  ScopedTempDir dir;
  JournalFile first, second;
  std::string text, error;
  // With no journal on disk, takeOver finds None and holds nothing.
  EXPECT_EQ(JournalFile::Found::None, second.takeOver(&text, &error));
  ASSERT_TRUE(first.create("rwm journal 1\n", &error)) << error;
  EXPECT_EQ(JournalFile::Found::InUse, second.takeOver(&text, &error));
  // Neither may take the name from the other.
  EXPECT_FALSE(second.create("other\n", &error));
  EXPECT_EQ(EEXIST, second.openError());
  // The files each made before linking it to the name are gone.
  EXPECT_EQ(std::vector<std::string>{"rwm.journal"}, namesIn(dir.path()));
  ASSERT_TRUE(first.append("reading 1\n", &error));
  // append alone leaves data unsynced; replace writes the whole new text and syncs it, so the flag
  // clears.
  EXPECT_TRUE(first.unsynced());
  ASSERT_TRUE(first.replace("rwm journal 1\nreplaced\n", &error)) << error;
  EXPECT_FALSE(first.unsynced());
  // After replace the lock is still held on the journal's name, so second is still refused, and
  // later appends land in the replaced text.
  EXPECT_EQ(JournalFile::Found::InUse, second.takeOver(&text, &error));
  ASSERT_TRUE(first.append("reading 2\n", &error));
  EXPECT_EQ("rwm journal 1\nreplaced\nreading 2\n", dir.read("rwm.journal"));
  // remove deletes the file and lets go of it, so the name is free for the next takeOver.
  first.remove();
  EXPECT_FALSE(dir.exists("rwm.journal"));
  EXPECT_EQ(JournalFile::Found::None, second.takeOver(&text, &error));
}

TEST(JournalFile, AJournalLeftByADeadRunIsTakenOver) {
  ScopedTempDir dir;
  std::string text, error;
  {
    JournalFile died;
    ASSERT_TRUE(died.create("rwm journal 1\n", &error));
    ASSERT_TRUE(died.append("reading 1\n", &error));
  }  // the process ends: the journal stays, its lock goes
  JournalFile next;
  // Held means next now owns the dead run's journal, and text receives its whole content.
  ASSERT_EQ(JournalFile::Found::Held, next.takeOver(&text, &error));
  EXPECT_EQ("rwm journal 1\nreading 1\n", text);
  JournalFile third;
  EXPECT_EQ(JournalFile::Found::InUse, third.takeOver(&text, &error));
  dir.write("rwm.journal.discarded", "older\n");
  // renameTo overwrites an existing discarded journal instead of failing, and afterwards next
  // holds nothing.
  ASSERT_TRUE(next.renameTo(discardedJournalName, &error)) << error;
  EXPECT_EQ("rwm journal 1\nreading 1\n", dir.read("rwm.journal.discarded"));
  EXPECT_FALSE(dir.exists("rwm.journal"));
  EXPECT_FALSE(next.held());
}

TEST(JournalFile, AnEmptyJournalHoldsNothingAndGoes) {
  ScopedTempDir dir;
  dir.write("rwm.journal", "");
  JournalFile journal;
  std::string text, error;
  // An empty journal counts as none, and takeOver deletes it.
  EXPECT_EQ(JournalFile::Found::None, journal.takeOver(&text, &error));
  EXPECT_FALSE(dir.exists("rwm.journal"));
}

TEST(JournalFile, AJournalThatIsNoFileCannotBeRead) {
  ScopedTempDir dir;
  ASSERT_EQ(0, ::mkdir(dir.file("rwm.journal").c_str(), 0700));
  JournalFile journal;
  std::string text, error;
  // A directory under the name gives Failed, with the system's reason after the file name.
  EXPECT_EQ(JournalFile::Found::Failed, journal.takeOver(&text, &error));
  EXPECT_EQ("cannot open rwm.journal: Is a directory", error);
}

using Operation = MemoryFileSystem::Operation;

// The name a new journal is made under before it takes its own.
const std::string made = "rwm.journal." + std::to_string(::getpid()) + ".new";

// A new journal, or one replacing the journal held, that cannot be written
// whole: the reason as the system gave it, nothing half-made under the
// journal's name, and the journal held before still held and whole.
TEST(JournalFileOnMemoryDisk, ACreateOrReplaceThatFailsLeavesNoHalfJournal) {
  struct Case {
    const char* what;
    bool replacing;
    std::function<void(MemoryFileSystem&)> fault;
    std::string error;
    std::vector<std::string> namesAfter;
  };
  // create fails at any step with nothing left on disk. replace writes rwm.journal.new first, so a
  // failed replace leaves that file beside the untouched journal, which stays held.
  const Case cases[] = {
      {"its file cannot be made", false, [](MemoryFileSystem& d) { d.fail(Operation::Open, made, EACCES); },
       "cannot create " + made + ": Permission denied", {}},
      {"its write stops short", false, [](MemoryFileSystem& d) { d.limitWrites(made, 4); },
       "cannot write " + made + ": No space left on device", {}},
      {"it cannot be synced", false, [](MemoryFileSystem& d) { d.fail(Operation::Sync, made, EIO); },
       "cannot write " + made + ": Input/output error", {}},
      {"the replacement's write stops short", true,
       [](MemoryFileSystem& d) { d.limitWrites("rwm.journal.new", 4); },
       "cannot write rwm.journal.new: No space left on device", {"rwm.journal", "rwm.journal.new"}},
      {"the replacement cannot be synced", true,
       [](MemoryFileSystem& d) { d.fail(Operation::Sync, "rwm.journal.new", EIO); },
       "cannot write rwm.journal.new: Input/output error", {"rwm.journal", "rwm.journal.new"}},
      {"the replacement cannot take the name", true,
       [](MemoryFileSystem& d) { d.fail(Operation::Rename, "rwm.journal.new", EIO); },
       "cannot rename rwm.journal.new to rwm.journal: Input/output error", {"rwm.journal", "rwm.journal.new"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem disk;
    // While inUse lives, the journal's files are those of disk, as disk.names() and disk.content()
    // below show; a fresh disk each case keeps one case's fault from reaching the next.
    FileSystemInUse inUse(disk);
    JournalFile journal;
    std::string error;
    if (c.replacing) {
      ASSERT_TRUE(journal.create("rwm journal 1\n", &error)) << error;
    }
    // The fault is set only after the first create, so in replacing cases only the replacement
    // meets it.
    c.fault(disk);
    const bool written = c.replacing ? journal.replace("rwm journal 1\nreplaced\n", &error)
                                     : journal.create("rwm journal 1\n", &error);
    EXPECT_FALSE(written);
    EXPECT_EQ(c.error, error);
    EXPECT_EQ(c.namesAfter, disk.names());
    EXPECT_EQ(c.replacing, journal.held());
    if (!c.replacing) continue;
    // The journal still held after a failed replace takes appends, and its content shows the old
    // text with no trace of the replacement.
    ASSERT_TRUE(journal.append("reading 1\n", &error)) << error;
    EXPECT_EQ("rwm journal 1\nreading 1\n", disk.content("rwm.journal"));
  }
}

// A file system without links (FAT) gets the journal made under its own
// name at once, locked before anything is in it.
TEST(JournalFileOnMemoryDisk, WithoutLinksTheJournalIsMadeInPlace) {
  MemoryFileSystem disk;
  FileSystemInUse inUse(disk);
  // Failing the link of the per-process name makes create write the journal under its own name
  // directly.
  disk.fail(Operation::Link, made, EPERM);
  JournalFile journal, other;
  std::string text, error;
  ASSERT_TRUE(journal.create("rwm journal 1\n", &error)) << error;
  EXPECT_EQ(std::vector<std::string>{"rwm.journal"}, disk.names());
  EXPECT_EQ("rwm journal 1\n", disk.content("rwm.journal"));
  // At least one sync happens before create returns; the exact count is not fixed.
  EXPECT_LE(1, disk.syncs("rwm.journal"));
  EXPECT_EQ(JournalFile::Found::InUse, other.takeOver(&text, &error));
}

TEST(JournalFileOnMemoryDisk, AReadingThatCannotBeKeptIsTold) {
  MemoryFileSystem disk;
  FileSystemInUse inUse(disk);
  JournalFile journal;
  std::string error;
  ASSERT_TRUE(journal.create("rwm journal 1\n", &error)) << error;
  disk.fail(Operation::Sync, "rwm.journal", EIO);
  // append writes without syncing, so the sync fault shows only at sync, and the journal stays
  // marked unsynced.
  ASSERT_TRUE(journal.append("reading 1\n", &error)) << error;
  EXPECT_FALSE(journal.sync(&error));
  EXPECT_EQ("cannot write rwm.journal: Input/output error", error);
  EXPECT_TRUE(journal.unsynced());
  // With zero bytes allowed the append fails with ENOSPC, and no part of reading 2 reaches the
  // file.
  disk.limitWrites("rwm.journal", 0);
  EXPECT_FALSE(journal.append("reading 2\n", &error));
  EXPECT_EQ("cannot write rwm.journal: No space left on device", error);
  EXPECT_EQ("rwm journal 1\nreading 1\n", disk.content("rwm.journal"));
}

TEST(JournalFileOnMemoryDisk, AJournalThatCannotBeReadIsHeldAndTold) {
  MemoryFileSystem disk;
  FileSystemInUse inUse(disk);
  disk.put("rwm.journal", "rwm journal 1\n");
  disk.fail(Operation::Read, "rwm.journal", EIO);
  JournalFile journal;
  std::string text, error;
  EXPECT_EQ(JournalFile::Found::Failed, journal.takeOver(&text, &error));
  EXPECT_EQ("cannot read rwm.journal: Input/output error", error);
  // A read failure still leaves the lock taken and the file in place, so the unread content is not
  // lost.
  EXPECT_TRUE(journal.held());
  EXPECT_EQ(std::vector<std::string>{"rwm.journal"}, disk.names());
}

// What a power cut left of a last line is cut off before lines are added;
// when it cannot be, nothing is added.
TEST(JournalFileOnMemoryDisk, LinesAreAddedOnlyAfterWholeLines) {
  MemoryFileSystem disk;
  FileSystemInUse inUse(disk);
  const std::string text = "rwm journal 1\nreading 1\nread";
  disk.put("rwm.journal", text);
  int openError = 0;
  // Opened for appending as a journal is; text passed next is what the file holds, ending in the
  // partial line read.
  FileDescriptor file = openRegularFile("rwm.journal", O_WRONLY | O_APPEND, &openError);
  ASSERT_TRUE(file.isOpen());
  disk.fail(Operation::Truncate, "rwm.journal", EIO);
  // When the partial line cannot be truncated, nothing is appended, so no new line is joined onto
  // read.
  EXPECT_FALSE(appendWholeLines(file.get(), text, "writeOutUndone\n"));
  EXPECT_EQ(text, disk.content("rwm.journal"));

  MemoryFileSystem whole;
  FileSystemInUse inUseWhole(whole);
  whole.put("rwm.journal", text);
  FileDescriptor wholeFile = openRegularFile("rwm.journal", O_WRONLY | O_APPEND, &openError);
  // The partial read is cut off, the new line appended after reading 1, and the file synced
  // exactly once.
  EXPECT_TRUE(appendWholeLines(wholeFile.get(), text, "writeOutUndone\n"));
  EXPECT_EQ("rwm journal 1\nreading 1\nwriteOutUndone\n", whole.content("rwm.journal"));
  EXPECT_EQ(1, whole.syncs("rwm.journal"));
}

}  // namespace
}  // namespace rwm
