/*
 * Checks OutputFile in a scratch directory: creating refuses an existing file with EEXIST,
 * appending keeps the old contents, and size and truncate work on the open file. Every failure
 * message names the file and the system's reason.
 */
#include "control/output_file.h"

#include <gtest/gtest.h>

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
  off_t size = 0;
  ASSERT_TRUE(file.size(&size, &error));
  // Five bytes kept plus five appended make 10; truncating to 5 brings back the original text.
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
  // After a failed open, a write fails too.
  EXPECT_FALSE(file.write("x", &error));
}

}  // namespace
}  // namespace rwm
