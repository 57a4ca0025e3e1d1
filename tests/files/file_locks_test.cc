#include "files/file_locks.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "common/file_lock.h"
#include "common/posix_file.h"
#include "support/script_terminal.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

const std::string i14(14, ' ');

FileDescriptor opened(const std::string& name) {
  int error = 0;
  return openRegularFile(name, O_RDWR | O_CREAT, &error);
}

TEST(FileLocks, TheWaitIsToldByName) {
  EXPECT_EQ(i14 + "Waiting for another run to finish writing site.raw ...", lockWaitLine("site.raw"));
  EXPECT_EQ(i14 + "Waiting for another run to finish writing a?b ...", lockWaitLine("a\x1b" "b"));
}

// A write-out names its ring-width file twice when the record file is the
// same file, or a name of it: locked once, the run does not wait on itself.
TEST(FileLocks, EveryFileIsLockedOnceHoweverManyOfItsNamesAreHeld) {
  ScopedTempDir dir;
  ASSERT_EQ(0, ::symlink("site.raw", "again.raw"));
  FileDescriptor raw = opened("site.raw"), sameAgain = opened("again.raw"), rec = opened("site.rec");
  ASSERT_TRUE(raw.isOpen() && sameAgain.isOpen() && rec.isOpen());
  const std::vector<OpenFileName> files = {
      {rec.get(), "site.rec"}, {raw.get(), "site.raw"}, {sameAgain.get(), "again.raw"}};
  ScriptTerminal terminal;
  Dialogue dialogue(terminal);
  lockAll(files, dialogue);
  EXPECT_EQ("", terminal.screen());

  // Another run's descriptors find every file held until the locks go.
  FileDescriptor otherRaw = opened("site.raw"), otherRec = opened("site.rec");
  EXPECT_EQ(LockResult::Busy, tryLockExclusive(otherRaw.get()));
  EXPECT_EQ(LockResult::Busy, tryLockExclusive(otherRec.get()));
  unlockAll(files);
  EXPECT_EQ(LockResult::Locked, tryLockExclusive(otherRaw.get()));
  EXPECT_EQ(LockResult::Locked, tryLockExclusive(otherRec.get()));
}

}  // namespace
}  // namespace rwm
