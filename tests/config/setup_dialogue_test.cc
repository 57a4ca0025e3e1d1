/*
 * Tests the setup dialogue that either reads the rwmsetup file or asks for its contents and writes
 * it. A ScriptTerminal plays back the replies and records the screen. Each test runs in a
 * temporary working directory whose fake sysfs tree holds one USB serial device, so port discovery
 * fills table entries 1 to 3. The expected screens are built from the text constants below, so any
 * change to the dialogue's wording has to be made there as well. The dialogue shows the notice,
 * then asks for the display type, the port and a confirmation in that order, and a false
 * confirmation starts again from the notice.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/setup_file.h"
#include "support/script_terminal.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

namespace fs = std::filesystem;

// Every line of the dialogue is indented 14 columns.
const std::string indent(14, ' ');
// Port entries are padded to 30 columns, so an empty entry is 30 blanks.
const std::string blank30(30, ' ');
// /dev/ttyUSB0 is 12 characters long, so 18 blanks pad it to 30.
const std::string usbEntry = "/dev/ttyUSB0" + std::string(18, ' ');

// The notice is compared byte for byte, trailing blanks included.
const std::string notice =
    "\n\n" +
    indent + "There does not appear to be a rwmsetup file\n" +
    indent + "in this directory.  To use this version of the\n" +
    indent + "measuring program you need to make one. The setup\n" +
    indent + "file stores information on your system configuration\n" +
    indent + "which the measuring program needs to run. Once the \n" +
    indent + "file <rwmsetup> is made it can be moved along with \n" +
    indent + "the rwm.doc file and the application to any directory \n" +
    indent + "on your computer. If you are experiencing trouble \n" +
    indent + "getting this program to run or if this is the initial \n" +
    indent + "install please be sure you have followed all the \n" +
    indent + "directions regarding your measuring system hardware \n" +
    indent + "setup.\n" +
    "\n" +
    indent + "Check that the baud, display units and rs232\n" +
    indent + "communication parameters are correctly initialized\n" +
    indent + "in your display.  Be sure you know the name of the port \n" +
    indent + "you are using to connect the display to the computer.  \n" +
    indent + "Most serial2usb adaptors come with a driver and a \n" +
    indent + "utility program that can query your computers usb ports \n" +
    indent + "to locate their adaptors.  Use this utility to find the\n" +
    indent + "port address the program needs to run from the table below. \n" +
    indent + " On my laptop using a Keyspan USA-28X B converter the  \n" +
    indent + "address of the first usb port on the left is called\n" +
    indent + "/dev/tty.USA28X3d1P2.2 On yours it is likely to be \n" +
    indent + "something close to the same. \n" +
    "\n" +
    indent + "Hit return to CONTINUE\n";

const std::string displayQuestion =
    "\n" +
    indent + "Please answer the following questions with either a\n" +
    indent + "1, 2, or 3 where approriate\n" +
    "\n" +
    indent + "Select display type: \n" +
    indent + "Enter   [1] Metronics qc-1000 or QC-10\n" +
    std::string(20, ' ') + "  [2] Acurite III  \n" +
    std::string(20, ' ') + "  [3] Boeckeler microcode II \n" +
    std::string(20, ' ') + "  [4] Velmex VRO-1 \n";
const std::string displayPrompt = indent + "Display > ";

// The device question with one usb serial device found: its base name,
// dial-in and call-out path fill entries 1 to 3.
std::string deviceQuestion() {
  std::string text =
      "\n" +
      indent + "Select the port to use for communication with your display.\n" +
      indent + "If you are not sure which port your display is connected to\n" +
      indent + "then kill this run and use a serial tool or Serial Assistant,  \n" +
      indent + "to find out.\n" +
      "\n" +
      indent + "Once you initialize the port you will not have to do it again\n" +
      indent + "unless you change the usb port you are using or change your\n" +
      indent + "serial to USB converter\n" +
      "\n" +
      indent + "[ 1] ttyUSB0" + std::string(20, ' ') + "[ 2] /dev/ttyUSB0" + std::string(15, ' ') + "\n" +
      indent + "[ 3] /dev/ttyUSB0" + std::string(15, ' ') + "[ 4]" + std::string(28, ' ') + "\n";
  // Entries 5 to 16 are empty and laid out two to a row: k steps by 2, so each row takes
  // numbers[k] and numbers[k + 1], six rows in all.
  const char* numbers[] = {"[ 5]", "[ 6]", "[ 7]", "[ 8]", "[ 9]", "[10]",
                           "[11]", "[12]", "[13]", "[14]", "[15]", "[16]"};
  for (int k = 0; k < 12; k += 2)
    text += indent + numbers[k] + std::string(28, ' ') + numbers[k + 1] + std::string(28, ' ') + "\n";
  return text + "\n";
}
const std::string devicePrompt = indent + "Enter a number between 1 and 16 > ";
const std::string confirmPrompt = indent + "Are you sure? [t]rue or [f]alse ?   ";

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int k = 0; k < times; ++k) out += text;
  return out;
}

size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  // The search restarts one past each hit, so overlapping occurrences are counted too.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A working directory with a fake sysfs holding one usb serial adapter.
class SetupDialogue : public ::testing::Test {
 protected:
  // The tty directory's device link points two levels up, at the directory 1-1:1.0, and
  // sys/class/tty/ttyUSB0 links back to the tty directory. roots_.sys points discovery at this
  // tree.
  SetupDialogue() {
    fs::path tty = dir_.file("sys/devices/usb1/1-1/1-1:1.0/ttyUSB0/tty/ttyUSB0");
    fs::create_directories(tty);
    fs::create_directory_symlink("../..", tty / "device");
    fs::create_directories(dir_.file("sys/class/tty"));
    fs::create_directory_symlink(tty, dir_.file("sys/class/tty/ttyUSB0"));
    roots_.sys = dir_.file("sys");
  }

  // Runs setup with the scripted replies; the screen is kept in screen_.
  bool run(std::vector<std::string> replies) {
    ScriptTerminal terminal(std::move(replies));
    Dialogue dialogue(terminal);
    bool ok = false;
    try {
      ok = setup(dialogue, portList_, config_, roots_, &error_);
    } catch (...) {
      screen_ = terminal.screen();
      throw;
    }
    screen_ = terminal.screen();
    // repliesLeft_ is set only after a normal return.
    repliesLeft_ = terminal.repliesLeft();
    return ok;
  }

  ScopedTempDir dir_;
  PortDiscoveryRoots roots_;
  PortList portList_;
  InstrumentConfig config_;
  std::string error_, screen_;
  size_t repliesLeft_ = 0;
};

TEST_F(SetupDialogue, MakesTheFileFromTheOperatorsAnswers) {
  // The replies are return after the notice, display 4, port entry 3, then t to confirm.
  ASSERT_TRUE(run({"", "4", "3", "t"})) << error_;
  EXPECT_EQ(notice + displayQuestion + displayPrompt + deviceQuestion() + devicePrompt + "\n" +
                indent + "DISPLAY type: [4] Velmex VRO-1\n" +
                indent + "Port selected is : " + usbEntry + "\n" +
                "\n" + confirmPrompt,
            screen_);
  EXPECT_EQ(" display type: [4] Velmex VRO-1\n port address:  " + usbEntry + "\n",
            dir_.read("rwmsetup"));
  // portlist.txt does not remain once the dialogue has finished.
  EXPECT_FALSE(dir_.exists("portlist.txt"));
  EXPECT_EQ(4, config_.displayType);
  EXPECT_EQ(usbEntry, config_.portPath);

  // The next run start reads the file and asks nothing.
  InstrumentConfig again;
  // A single spare reply: the second setup must neither use it nor print anything.
  ScriptTerminal terminal({"unused"});
  Dialogue dialogue(terminal);
  ASSERT_TRUE(setup(dialogue, portList_, again, roots_, &error_));
  EXPECT_EQ(4, again.displayType);
  EXPECT_EQ(usbEntry, again.portPath);
  EXPECT_EQ("", terminal.screen());
}

TEST_F(SetupDialogue, PresentFileIsReadSilentlyWithoutDiscovery) {
  dir_.write("rwmsetup", " display type: [2] acurite iii\n port address:  /dev/ttyS0 spare words\n");
  roots_.sys = dir_.file("nosys");  // discovery would complain about this
  ASSERT_TRUE(run({"unused"})) << error_;
  EXPECT_EQ("", screen_);
  // The one reply is still there, because nothing was asked.
  EXPECT_EQ(1u, repliesLeft_);
  EXPECT_FALSE(dir_.exists("portlist.txt"));
  EXPECT_EQ(2, config_.displayType);
  EXPECT_EQ("/dev/ttyS0 spare words" + std::string(8, ' '), config_.portPath);
}

TEST_F(SetupDialogue, FalseAnswerStartsAgainFromTheNotice) {
  // The first round is display 1, entry 1, then f. Then come a return for "Hit return to CONTINUE"
  // and a return for the notice. The second round is display 2, entry 3, then t.
  ASSERT_TRUE(run({"", "1", "1", "f", "", "", "2", "3", "t"})) << error_;
  // Entry 1 is the bare base name ttyUSB0, padded with 23 blanks to 30.
  const std::string firstConfirmation = indent + "DISPLAY type: [1] Metronics QC-1000/QUADRA CHECK-10\n" +
                                        indent + "Port selected is : ttyUSB0" + std::string(23, ' ') +
                                        "\n\n" + confirmPrompt;
  EXPECT_NE(std::string::npos,
            screen_.find(firstConfirmation + indent + "Ok then lets try again\n\n" + indent +
                         "Hit return to CONTINUE\n" + notice));
  EXPECT_EQ(2u, occurrences(screen_, notice));
  // Discovery ran again: the second table shows the device too.
  EXPECT_EQ(2u, occurrences(screen_, deviceQuestion()));
  // setupFileText must give exactly the text the dialogue writes.
  EXPECT_EQ(setupFileText(2, usbEntry), dir_.read("rwmsetup"));
  EXPECT_EQ(2, config_.displayType);
  EXPECT_EQ(usbEntry, config_.portPath);
}

TEST_F(SetupDialogue, AnswersOutOfRangeAreAskedAgain) {
  // Display 0 (also the empty reply), 5, 12 and unreadable; device 0, 21,
  // negative and unreadable; entry 20 lies beyond the table and is blank.
  ASSERT_TRUE(run({"", "0", "", "5", "x", "123", " 3", "0", "21", "-1", "ab", "20", "", "t"}))
      << error_;
  // The screen shows six display prompts for the six display replies and five device prompts
  // before 20 is taken. Entry 20 is blank, so the port is 30 blanks.
  EXPECT_NE(std::string::npos,
            screen_.find(repeated(displayPrompt, 6) + deviceQuestion() + repeated(devicePrompt, 5) +
                         "\n" + indent + "DISPLAY type: [3] Boeckeler microcode II\n" + indent +
                         "Port selected is : " + blank30 + "\n\n" + confirmPrompt))
      << screen_;
  // In the file the display name is written in lower case, unlike on the screen.
  EXPECT_EQ(" display type: [3] boeckeler microcode ii\n port address:  " + blank30 + "\n",
            dir_.read("rwmsetup"));
  EXPECT_EQ(blank30, config_.portPath);
}

TEST_F(SetupDialogue, EndOfInputLeavesNoFilesBehind) {
  // Each script stops one reply further into the dialogue, from before the notice to just after
  // the first return following the false answer.
  const std::vector<std::vector<std::string>> scripts = {
      {}, {""}, {"", "1"}, {"", "1", "1"}, {"", "1", "1", "f"}, {"", "1", "1", "f", ""},
  };
  for (const auto& script : scripts) {
    // Running out of replies at any of these points throws InputEnded and leaves neither rwmsetup
    // nor portlist.txt behind.
    EXPECT_THROW(run(script), InputEnded) << script.size() << " replies";
    EXPECT_FALSE(dir_.exists("rwmsetup")) << script.size();
    EXPECT_FALSE(dir_.exists("portlist.txt")) << script.size();
  }
}

TEST_F(SetupDialogue, UnreadableFileEndsTheRun) {
  struct Case { const char* what; std::string content; const char* error; };
  const Case cases[] = {
      {"one line", " display type: [1] metronics qc-1000\n", "rwmsetup: fewer than two lines"},
      {"letter for the type", " display type: [a]\n port address:  /dev/x\n",
       "rwmsetup: column 17 of line 1 is not a digit"},
  };
  for (const Case& c : cases) {
    dir_.write("rwmsetup", c.content);
    EXPECT_FALSE(run({""})) << c.what;
    EXPECT_EQ(c.error, error_);
    // A file that cannot be parsed prints nothing, and the error comes back through error_ alone.
    EXPECT_EQ("", screen_);
    EXPECT_EQ(c.content, dir_.read("rwmsetup")) << "never rewritten";
  }
  fs::remove(dir_.file("rwmsetup"));
  // A directory named rwmsetup is found, but it cannot be read as a file.
  fs::create_directory(dir_.file("rwmsetup"));
  EXPECT_FALSE(run({""}));
  EXPECT_EQ("cannot read rwmsetup: Is a directory", error_);
}

TEST_F(SetupDialogue, FileThatCannotBeCreatedEndsTheRun) {
  // A working directory removed under the run: neither file can be created.
  fs::create_directory(dir_.file("gone"));
  // After changing into the new directory and then removing it, the process keeps a working
  // directory that no longer exists, so every relative create fails with ENOENT.
  ASSERT_EQ(0, chdir(dir_.file("gone").c_str()));
  fs::remove(dir_.file("gone"));
  EXPECT_FALSE(run({"", "1", "1", "t"}));
  EXPECT_EQ("cannot create rwmsetup: No such file or directory", error_);
  // The portlist.txt failure is printed after the notice and the dialogue goes on, whereas the
  // rwmsetup failure ends the run with false.
  EXPECT_NE(std::string::npos,
            screen_.find(notice + "cannot create portlist.txt: No such file or directory\n" +
                         displayQuestion));
  EXPECT_NE(std::string::npos, screen_.find(indent + "Port selected is : " + blank30));
}

}  // namespace
}  // namespace rwm
