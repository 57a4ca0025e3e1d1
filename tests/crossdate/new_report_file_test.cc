#include "crossdate/new_report_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/memory_file_system.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

const std::string pid = std::to_string(::getpid());

std::vector<std::string> names(const ScopedTempDir& dir) {
  std::vector<std::string> all;
  fileSystem().listDirectory(dir.path(), &all);
  std::sort(all.begin(), all.end());
  return all;
}

TEST(NewReportFile, IsWrittenBesideItsNameAndTakesItOnlyWhenWhole) {
  ScopedTempDir dir;
  dir.write("taken.html", "the lab's own file");
  std::string error;
  {
    NewReportFile file;
    EXPECT_FALSE(file.create("taken.html", &error));
    EXPECT_EQ("cannot create taken.html: File exists", error);
  }
  EXPECT_EQ("the lab's own file", dir.read("taken.html"));

  {
    NewReportFile file;
    ASSERT_TRUE(file.create("unfinished.html", &error)) << error;
    EXPECT_FALSE(dir.exists("unfinished.html"));
    EXPECT_TRUE(dir.exists("unfinished.html." + pid + ".new"));
    ASSERT_TRUE(file.write("<html>", &error)) << error;
  }  // the run ended before it was put in place
  EXPECT_EQ((std::vector<std::string>{"taken.html"}), names(dir));

  {
    NewReportFile file;
    ASSERT_TRUE(file.create("report.html", &error)) << error;
    ASSERT_TRUE(file.write("<html/>\n", &error)) << error;
    EXPECT_FALSE(dir.exists("report.html"));
    ASSERT_TRUE(file.place(&error)) << error;
  }
  EXPECT_EQ("<html/>\n", dir.read("report.html"));
  EXPECT_EQ((std::vector<std::string>{"report.html", "taken.html"}), names(dir));
}

// A name another takes while the check runs is never written over; a report
// put in place with one that then fails is taken away again.
TEST(NewReportFile, ANameTakenMeanwhileIsKeptAndTheReportsGoTogether) {
  ScopedTempDir dir;
  std::string error;
  {
    NewReportFile html, indices;
    ASSERT_TRUE(html.create("r.html", &error)) << error;
    ASSERT_TRUE(indices.create("i.csv", &error)) << error;
    ASSERT_TRUE(html.write("<html/>\n", &error)) << error;
    ASSERT_TRUE(indices.write("series,year\n", &error)) << error;
    dir.write("i.csv", "made meanwhile");
    EXPECT_FALSE(placeReports({&html, &indices}, &error));
    EXPECT_EQ("cannot create i.csv: File exists", error);
  }
  EXPECT_EQ((std::vector<std::string>{"i.csv"}), names(dir));
  EXPECT_EQ("made meanwhile", dir.read("i.csv"));

  // One not asked for has nothing to put in place.
  NewReportFile html, none;
  ASSERT_TRUE(html.create("r.html", &error)) << error;
  ASSERT_TRUE(html.write("<html/>\n", &error)) << error;
  EXPECT_TRUE(placeReports({&html, &none}, &error)) << error;
  EXPECT_EQ("<html/>\n", dir.read("r.html"));
}

// A write that fails names the report, not the run's own file, and leaves
// nothing; where the file system makes no links, the report is put in place
// by a rename onto a name claimed first.
TEST(NewReportFile, OnAMemoryDiskWritesFailAndLinksAreMissing) {
  using Operation = MemoryFileSystem::Operation;
  const std::string own = "r.html." + pid + ".new";
  std::string error;
  {
    MemoryFileSystem disk;
    FileSystemInUse inUse(disk);
    disk.limitWrites(own, 4);
    NewReportFile file;
    ASSERT_TRUE(file.create("r.html", &error)) << error;
    EXPECT_FALSE(file.write("<html/>\n", &error));
    EXPECT_EQ("cannot write r.html: No space left on device", error);
    EXPECT_TRUE(disk.names().empty());
  }
  MemoryFileSystem disk;
  FileSystemInUse inUse(disk);
  disk.fail(Operation::Link, own, EPERM);
  {
    NewReportFile file;
    ASSERT_TRUE(file.create("r.html", &error)) << error;
    ASSERT_TRUE(file.write("<html/>\n", &error)) << error;
    ASSERT_TRUE(file.place(&error)) << error;
  }
  EXPECT_EQ((std::vector<std::string>{"r.html"}), disk.names());
  EXPECT_EQ("<html/>\n", disk.content("r.html"));
}

TEST(NewReportFile, TwoNamesOfOneFile) {
  ScopedTempDir dir;
  ASSERT_EQ(0, ::mkdir("sub", 0755));
  struct Case {
    const char* a;
    const char* b;
    bool one;
  };
  const Case cases[] = {
      {"r.html", "r.html", true},     {"r.html", "./r.html", true}, {"sub/../r.html", "r.html", true},
      {"sub/r.html", "r.html", false}, {"r.html", "r.csv", false},   {"none/r.html", "r.html", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.one, namesOneFile(c.a, c.b)) << c.a << " " << c.b;
}

}  // namespace
}  // namespace rwm
