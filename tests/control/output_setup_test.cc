#include "control/output_setup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "control/control_screens.h"
#include "files/file_flows_screens.h"
#include "files/record_file.h"
#include "support/script_terminal.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

// The output set-up of one run in a fresh directory, with the operator's
// replies scripted.
class OutputSetup : public ::testing::Test {
 protected:
  void reply(std::vector<std::string> replies) { terminal_ = ScriptTerminal(std::move(replies)); }
  OutputContext context() { return {dialogue_, files_, run_, recordFile_}; }
  State fileSetup() {
    OutputContext c = context();
    return rwm::fileSetup(c);
  }
  State nameIndividualFile() {
    OutputContext c = context();
    return rwm::nameIndividualFile(c);
  }
  bool shows(const ScreenLines& lines) const {
    for (const std::string& line : lines)
      if (terminal_.screen().find(line) == std::string::npos) return false;
    return true;
  }
  std::string header(const std::string& ringWidthFile) const {
    return recordHeader(ringWidthFile, files_.runDate, files_.initials);
  }

  ScopedTempDir dir_;
  ScriptTerminal terminal_;
  Dialogue dialogue_{terminal_};
  OutputFiles files_;
  RunState run_;
  OutputFile recordFile_;
};

TEST_F(OutputSetup, IdentityTakesInitialsInThreeColumnsAndTheDate) {
  reply({"ABCD", "150326"});
  EXPECT_EQ(State::FileSetup, identity(dialogue_, files_));
  EXPECT_EQ("ABC", files_.initials);
  EXPECT_EQ(150326, files_.runDate);

  reply({"q"});
  EXPECT_EQ(State::AbortEnd, identity(dialogue_, files_));
}

TEST_F(OutputSetup, TheRingWidthAndRecordFilesAreMadeWithTheRecordHeader) {
  files_.initials = "ABC";
  files_.runDate = 150326;
  reply({"site more", "t"});
  EXPECT_EQ(State::SeriesDispatch, fileSetup());
  EXPECT_EQ("site.raw", files_.fileNames(1));
  EXPECT_EQ("site.rec", files_.recordFileName);
  EXPECT_EQ("site mor", files_.outputName);
  EXPECT_TRUE(shows(outputFilesSummaryLines(files_, false)));
  EXPECT_EQ("", dir_.read("site.raw"));
  EXPECT_EQ(header("site.raw"), dir_.read("site.rec"));
  // The record file stays open for the write-outs to come.
  std::string error;
  ASSERT_TRUE(recordFile_.write("more\n", &error)) << error;
  EXPECT_EQ(header("site.raw") + "more\n", dir_.read("site.rec"));
}

TEST_F(OutputSetup, EarlywoodAndLatewoodAddTheirFiles) {
  run_.options.earlyLate = true;
  reply({"site", "t"});
  EXPECT_EQ(State::SeriesDispatch, fileSetup());
  EXPECT_EQ("site.ewr", files_.earlywoodFileName);
  EXPECT_EQ("site.lwr", files_.latewoodFileName);
  for (const char* name : {"site.raw", "site.rec", "site.ewr", "site.lwr"}) EXPECT_TRUE(dir_.exists(name)) << name;
}

TEST_F(OutputSetup, NamesRefusedOrInTheWayLeaveNothingBehind) {
  // Not confirmed: back to the identity, nothing made.
  reply({"site", "f"});
  EXPECT_EQ(State::Identity, fileSetup());
  EXPECT_FALSE(dir_.exists("site.raw"));
  EXPECT_FALSE(dir_.exists("site.rec"));

  // A file of a later name in the way: the warning, and the files made
  // before it (still empty) go again, so another name can be tried.
  dir_.write("site.rec", "another run's records\n");
  reply({"site", "t", ""});
  EXPECT_EQ(State::FileSetup, fileSetup());
  EXPECT_TRUE(shows(existingFileWarningLines("site.rec")));
  EXPECT_FALSE(dir_.exists("site.raw"));
  EXPECT_EQ("another run's records\n", dir_.read("site.rec"));
  EXPECT_FALSE(recordFile_.isOpen());

  reply({"q"});
  EXPECT_EQ(State::AbortEnd, fileSetup());
}

TEST_F(OutputSetup, EditAndIndividualModesKeepALogFileAskedForUntilItIsNew) {
  for (bool edit : {true, false}) {
    ScopedTempDir dir;
    recordFile_.close();
    run_.options.editExisting = edit;
    run_.options.individualFiles = !edit;
    dir.write("old.log", "kept\n");
    reply({"old", "", "new"});
    EXPECT_EQ(State::SeriesDispatch, fileSetup());
    EXPECT_EQ("new.log", files_.recordFileName);
    EXPECT_EQ("kept\n", dir.read("old.log"));
    EXPECT_EQ("", dir.read("new.log"));
    EXPECT_TRUE(recordFile_.isOpen());
  }
  // Appending: the file taken up names everything, nothing is asked.
  run_.options = ProgramOptions();
  run_.options.appendToFile = true;
  reply({});
  EXPECT_EQ(State::SeriesDispatch, fileSetup());
}

TEST_F(OutputSetup, EachIndividualFileIsNamedMadeAndHeadedInTheLog) {
  run_.options.individualFiles = true;
  std::string error;
  ASSERT_TRUE(recordFile_.createNew("run.log", &error)) << error;
  files_.recordFileName = "run.log";
  // The first name is not confirmed and asked again; a name of more than
  // six characters is cut to six.
  reply({"first", "f", "core0001", "t"});
  EXPECT_EQ(State::Series, nameIndividualFile());
  EXPECT_EQ("core00.raw", files_.fileNames(1));
  EXPECT_FALSE(dir_.exists("first.raw"));
  EXPECT_TRUE(dir_.exists("core00.raw"));
  EXPECT_EQ(header("core00.raw"), dir_.read("run.log"));

  // The next file goes into the next entry, headed after the first.
  run_.fileCounter.next();
  run_.options.earlyLate = true;
  reply({"core2", "t"});
  EXPECT_EQ(State::Series, nameIndividualFile());
  EXPECT_EQ("core2.raw", files_.fileNames(2));
  EXPECT_EQ("core2.ewr", files_.earlywoodFileName);
  EXPECT_TRUE(dir_.exists("core2.lwr"));
  EXPECT_EQ(header("core00.raw") + header("core2.raw"), dir_.read("run.log"));
}

TEST_F(OutputSetup, NoIndividualFileBeyondTheTable) {
  run_.options.individualFiles = true;
  for (int k = 1; k < maxOutputFiles; ++k) run_.fileCounter.next();
  run_.fileCounter.next();
  ASSERT_TRUE(run_.fileCounter.full());
  reply({});
  EXPECT_EQ(State::NormalEnd, nameIndividualFile());
  EXPECT_NE(std::string::npos, terminal_.screen().find(fileTableFullMessage()));
}

}  // namespace
}  // namespace rwm
