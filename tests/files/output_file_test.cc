/*
 * Tests OutputFile against a temporary directory and an in-memory disk. They check that creating
 * never replaces an existing file and that appending keeps what is there. They also check that
 * each failing step reports the file name and the system's reason. Names with a NUL, pipes and
 * devices are refused, and a write the disk takes only in part goes on until the disk is full.
 */
#include "files/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "support/memory_file_system.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

TEST(OutputFile, CreationNeverOverwritesAndAppendKeepsWhatIsThere) {
  ScopedTempDir dir;
  dir.write("old.raw", "kept\n");
  OutputFile file;
  std::string error;
  EXPECT_FALSE(file.createNew("old.raw", &error));
  EXPECT_EQ(EEXIST, file.openError());
  EXPECT_EQ("cannot create old.raw: File exists", error);
  ASSERT_TRUE(file.openAppend("old.raw", &error));
  ASSERT_TRUE(file.write("more\n", &error));
  // Five bytes of "kept\n" plus five of "more\n" give 10, and truncating to 5 cuts the file back
  // to what it held before.
  off_t size = 0;
  ASSERT_TRUE(file.size(&size, &error));
  EXPECT_EQ(10, size);
  ASSERT_TRUE(file.truncate(5, &error));
  ASSERT_TRUE(file.close(&error));
  EXPECT_EQ("kept\n", dir.read("old.raw"));
}

TEST(OutputFile, FailuresNameTheFileAndTheReason) {
  ScopedTempDir dir;
  OutputFile file;
  std::string error;
  EXPECT_FALSE(file.openAppend("missing/x.raw", &error));
  EXPECT_EQ("cannot open missing/x.raw: No such file or directory", error);
  // A file whose open failed also refuses a later write.
  EXPECT_FALSE(file.write("x", &error));
}

TEST(OutputFile, ANameWithANulIsNoFileAtAll) {
  // Cut at the NUL, the name would be that of another file, here one in use.
  ScopedTempDir dir;
  dir.write("site.raw", "kept\n");
  // The explicit length 14 (8 for "site.raw", 1 for the NUL, 5 for "_nrec") keeps the NUL inside
  // the string instead of ending it there.
  const std::string name("site.raw\0_nrec", 14);
  EXPECT_FALSE(fileExists(name));
  EXPECT_TRUE(fileExists("site.raw"));
  OutputFile file;
  std::string error;
  EXPECT_FALSE(file.openAppend(name, &error));
  EXPECT_EQ(EINVAL, file.openError());
  EXPECT_EQ("cannot open " + name + ": Invalid argument", error);
  EXPECT_FALSE(file.createNew(name, &error));
  EXPECT_EQ("kept\n", dir.read("site.raw"));
}

TEST(OutputFile, APipeOrADeviceIsRefusedAtOnce) {
  // Written into them a series would be gone, and a pipe would hold the run up.
  ScopedTempDir dir;
  ASSERT_EQ(0, ::mkfifo("site.raw_nrec", 0644));
  const char* const names[] = {"site.raw_nrec", "/dev/null"};
  for (const char* name : names) {
    OutputFile file;
    std::string error;
    EXPECT_FALSE(file.openAppend(name, &error));
    // The refusal states the file type, not a system error text.
    EXPECT_EQ(std::string("cannot open ") + name + ": not a regular file", error);
    EXPECT_FALSE(file.isOpen());
  }
  // A reader now holds the FIFO open, so this second attempt shows the refusal does not depend on
  // the pipe having no reader.
  int reader = ::open("site.raw_nrec", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  OutputFile file;
  std::string error;
  EXPECT_FALSE(file.openAppend("site.raw_nrec", &error));
  EXPECT_EQ("cannot open site.raw_nrec: not a regular file", error);
  ::close(reader);
}

// Each step of a write-out that fails names the file and the system's reason.
TEST(OutputFileOnMemoryDisk, EachFailureNamesTheFileAndTheReason) {
  using Operation = MemoryFileSystem::Operation;
  struct Case {
    Operation fault;
    std::function<bool(OutputFile&, std::string*)> step;
    std::string error;
  };
  const Case cases[] = {
      {Operation::Write, [](OutputFile& f, std::string* e) { return f.write("more\n", e); },
       "cannot write old.raw: No space left on device"},
      {Operation::Sync, [](OutputFile& f, std::string* e) { return f.sync(e); },
       "cannot write old.raw: Input/output error"},
      {Operation::Status, [](OutputFile& f, std::string* e) { off_t size = 0; return f.size(&size, e); },
       "cannot read the size of old.raw: Input/output error"},
      {Operation::Truncate, [](OutputFile& f, std::string* e) { return f.truncate(2, e); },
       "cannot restore old.raw: Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    MemoryFileSystem disk;
    FileSystemInUse inUse(disk);
    disk.put("old.raw", "kept\n");
    OutputFile file;
    std::string error;
    ASSERT_TRUE(file.openAppend("old.raw", &error)) << error;
    // The fault is set only after the open succeeded, so just the step under test fails: writes
    // with ENOSPC, the rest with EIO.
    disk.fail(c.fault, "old.raw", c.fault == Operation::Write ? ENOSPC : EIO);
    EXPECT_FALSE(c.step(file, &error));
    EXPECT_EQ(c.error, error);
    // Whatever step failed, the file still holds its first five bytes.
    EXPECT_EQ("kept\n", disk.content("old.raw"));
  }
}

// A write the disk takes only in part is gone on with until the disk is full.
TEST(OutputFileOnMemoryDisk, AShortWriteGoesOnUntilTheDiskIsFull) {
  MemoryFileSystem disk;
  FileSystemInUse inUse(disk);
  // The disk takes 3 bytes of this file and no more, so "series\n" (7 bytes) stops after "ser".
  disk.limitWrites("new.raw", 3);
  OutputFile file;
  std::string error;
  ASSERT_TRUE(file.createNew("new.raw", &error)) << error;
  // created() reports that this handle made the file rather than opened an existing one.
  EXPECT_TRUE(file.created());
  EXPECT_FALSE(file.write("series\n", &error));
  EXPECT_EQ("cannot write new.raw: No space left on device", error);
  EXPECT_EQ("ser", disk.content("new.raw"));
}

}  // namespace
}  // namespace rwm
