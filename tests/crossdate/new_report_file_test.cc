#include "crossdate/new_report_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace rwm {
namespace {

TEST(NewReportFile, IsMadeNewAndKeptOnlyWhenWrittenWhole) {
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
    EXPECT_TRUE(dir.exists("unfinished.html"));
  }  // the run ended before it was written
  EXPECT_FALSE(dir.exists("unfinished.html"));

  {
    NewReportFile file;
    ASSERT_TRUE(file.create("report.html", &error)) << error;
    ASSERT_TRUE(file.writeWhole("<html/>\n", &error)) << error;
  }
  EXPECT_EQ("<html/>\n", dir.read("report.html"));
}

}  // namespace
}  // namespace rwm
