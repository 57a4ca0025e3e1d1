#include "journal/journal_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace rwm {
namespace {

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
  EXPECT_EQ(JournalFile::Found::None, second.takeOver(&text, &error));
  ASSERT_TRUE(first.create("rwm journal 1\n", &error)) << error;
  EXPECT_EQ(JournalFile::Found::InUse, second.takeOver(&text, &error));
  // Neither may take the name from the other.
  EXPECT_FALSE(second.create("other\n", &error));
  EXPECT_EQ(EEXIST, second.openError());
  // The files each made before linking it to the name are gone.
  EXPECT_EQ(std::vector<std::string>{"rwm.journal"}, namesIn(dir.path()));
  ASSERT_TRUE(first.append("reading 1\n", &error));
  EXPECT_TRUE(first.unsynced());
  ASSERT_TRUE(first.replace("rwm journal 1\nreplaced\n", &error)) << error;
  EXPECT_FALSE(first.unsynced());
  EXPECT_EQ(JournalFile::Found::InUse, second.takeOver(&text, &error));
  ASSERT_TRUE(first.append("reading 2\n", &error));
  EXPECT_EQ("rwm journal 1\nreplaced\nreading 2\n", dir.read("rwm.journal"));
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
  ASSERT_EQ(JournalFile::Found::Held, next.takeOver(&text, &error));
  EXPECT_EQ("rwm journal 1\nreading 1\n", text);
  JournalFile third;
  EXPECT_EQ(JournalFile::Found::InUse, third.takeOver(&text, &error));
  dir.write("rwm.journal.discarded", "older\n");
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
  EXPECT_EQ(JournalFile::Found::None, journal.takeOver(&text, &error));
  EXPECT_FALSE(dir.exists("rwm.journal"));
}

TEST(JournalFile, AJournalThatIsNoFileCannotBeRead) {
  ScopedTempDir dir;
  ASSERT_EQ(0, ::mkdir(dir.file("rwm.journal").c_str(), 0700));
  JournalFile journal;
  std::string text, error;
  EXPECT_EQ(JournalFile::Found::Failed, journal.takeOver(&text, &error));
  EXPECT_EQ("cannot open rwm.journal: Is a directory", error);
}

}  // namespace
}  // namespace rwm
