/*
 * Runs the --setup command through runSetup with a scripted terminal and a fake device check. The
 * tests check that it writes the same rwmsetup file as the interactive setup dialogue, replaces a
 * file only with --force, and refuses bad operands with exit status 2 or unusable devices with
 * status 1. Refusals write nothing, and failures go to the error stream on wrapped lines.
 */
#include "probe/setup_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "config/setup_file.h"
#include "support/script_terminal.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

namespace fs = std::filesystem;

// A line check as the probe's: the devices it knows are serial devices, any
// other is refused with its reason.
class CheckedDevices : public DisplayPort {
 public:
  // Maps a device path to the reason it is refused. Paths not listed count as serial devices that
  // can be opened.
  std::map<std::string, std::string> refused;  // device: why
  std::vector<std::string> checked;

  // Always fails: setup only checks the device and never reads a reply from it.
  int readReply(const char*, char*, char) override { return -1; }
  // Records every path checked, so tests can tell whether a refusal came before or after the
  // device was looked at.
  bool canOpen(const char* portPath, std::string* reason) override {
    checked.push_back(portPath);
    auto found = refused.find(portPath);
    *reason = found == refused.end() ? "" : found->second;
    return reason->empty();
  }
};

struct SetupRun {
  int status;
  std::string out, err;
};

// The program name prefixes each error line, as in "rwm --setup:".
SetupRun runSetup(const std::vector<std::string>& operands, CheckedDevices& devices, const char* program = "rwm") {
  ScriptTerminal terminal;
  int status = runSetupCommand(operands, program, terminal, devices);
  return {status, terminal.screen(), terminal.errors()};
}

// The dialogue and --setup, each in a directory of its own, for the same
// display and device: the files are the same to the byte.
TEST(SetupCommand, WritesTheFileTheDialogueWrites) {
  // Builds a sysfs-like tree under the temporary directory, with a ttyUSB0 class entry and a
  // device link, so the dialogue's port discovery lists that device. The dialogue's file is then
  // the reference.
  for (int type = 1; type <= 4; ++type) {
    SCOPED_TRACE(type);
    std::string dialogueFile;
    {
      ScopedTempDir dir;
      fs::path tty = dir.file("sys/devices/usb1/1-1/1-1:1.0/ttyUSB0/tty/ttyUSB0");
      fs::create_directories(tty);
      fs::create_directory_symlink("../..", tty / "device");
      fs::create_directories(dir.file("sys/class/tty"));
      fs::create_directory_symlink(tty, dir.file("sys/class/tty/ttyUSB0"));
      PortDiscoveryRoots roots;
      roots.sys = dir.file("sys");
      // Entry 2 of the table is the device's /dev path.
      ScriptTerminal terminal({"", std::to_string(type), "2", "t"});
      Dialogue dialogue(terminal);
      PortList portList;
      InstrumentConfig config;
      std::string error;
      ASSERT_TRUE(setup(dialogue, portList, config, roots, &error)) << error;
      dialogueFile = dir.read("rwmsetup");
    }
    ScopedTempDir dir;
    CheckedDevices devices;
    SetupRun run = runSetup({std::to_string(type), "/dev/ttyUSB0"}, devices);
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ(dialogueFile, dir.read("rwmsetup"));
    // The device named on the command line is checked exactly once.
    EXPECT_EQ(std::vector<std::string>{"/dev/ttyUSB0"}, devices.checked);
    const std::string names[] = {"", "Metronics QC-1000 / Quadra-Check 10", "Acu-Rite III", "Boeckeler Microcode II",
                                 "Velmex VRO-1"};
    // The success report names the display, then repeats the file's text.
    EXPECT_EQ("Wrote rwmsetup for display type " + std::to_string(type) + " (" + names[type] + "):\n" + dialogueFile,
              run.out);
    EXPECT_EQ("", run.err);
  }
}

// Without --force, an existing file is left byte for byte, the exit status is 1 and the device is
// never checked.
TEST(SetupCommand, AFileThereIsReplacedOnlyWithForce) {
  ScopedTempDir dir;
  const std::string byHand = " display type: [2] acurite iii\n port address:  /dev/ttyS1\n";
  dir.write("rwmsetup", byHand);
  CheckedDevices devices;
  SetupRun kept = runSetup({"1", "/dev/ttyUSB0"}, devices);
  EXPECT_EQ(1, kept.status);
  EXPECT_EQ("rwm --setup: rwmsetup is here already; give --force to replace it\n", kept.err);
  EXPECT_EQ("", kept.out);
  EXPECT_EQ(byHand, dir.read("rwmsetup"));
  EXPECT_TRUE(devices.checked.empty());

  // --force is taken before or after TYPE DEVICE alike, and the report then says "Replaced".
  for (const std::vector<std::string>& operands :
       {std::vector<std::string>{"3", "/dev/ttyUSB0", "--force"}, {"--force", "3", "/dev/ttyUSB0"}}) {
    SetupRun replaced = runSetup(operands, devices, "rwm18");
    EXPECT_EQ(0, replaced.status) << replaced.err;
    EXPECT_EQ(setupFileText(3, "/dev/ttyUSB0"), dir.read("rwmsetup"));
    EXPECT_EQ("Replaced rwmsetup for display type 3 (Boeckeler Microcode II):\n" + setupFileText(3, "/dev/ttyUSB0"),
              replaced.out);
  }
}

// Every refusal in one line, nothing written: 2 for what the command line
// asks wrongly, 1 for a device that cannot be used.
TEST(SetupCommand, RefusalsWriteNothing) {
  struct Case {
    std::vector<std::string> operands;
    int status;
    std::string message;
  };
  const std::string thirty(30, 'd');
  // "/dev/" plus 30 characters gives the 35 in the message.
  const Case cases[] = {
      {{"5", "/dev/ttyUSB0"}, 2, "the display type must be 1, 2, 3 or 4, not '5'"},
      {{"/dev/ttyUSB0", "1"}, 2, "the display type must be 1, 2, 3 or 4, not '/dev/ttyUSB0'"},
      {{"1", "/dev/" + thirty}, 2, "the device path has 35 characters; rwmsetup holds 30 at most"},
      {{"1", "/dev/tty USB0"}, 2, "rwmsetup cannot keep a blank or a control byte in the device path"},
      {{"1", "/dev/tty\nUSB0"}, 2, "rwmsetup cannot keep a blank or a control byte in the device path"},
      {{"1", ""}, 2, "the device path is empty"},
      {{"1", "--force"}, 2, "--setup needs TYPE DEVICE [--force]"},
      {{"1", "/dev/ttyUSB0", "--forced"}, 2, "unexpected argument '--forced' after TYPE DEVICE"},
      {{"1", "/dev/null"}, 1, "/dev/null is not a serial device"},
      {{"1", "/dev/ttyUSB9"}, 1,
       "cannot open /dev/ttyUSB9: No such file or directory (the adapter may be unplugged, or the name mistyped)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ScopedTempDir dir;
    CheckedDevices devices;
    devices.refused = {{"/dev/null", "/dev/null is not a serial device"},
                       {"/dev/ttyUSB9",
                        "cannot open /dev/ttyUSB9: No such file or directory (the adapter may be unplugged, or the "
                        "name mistyped)"}};
    SetupRun run = runSetup(c.operands, devices);
    EXPECT_EQ(c.status, run.status);
    // A long reason goes on, two blanks in, as the probe's do.
    std::string expected = "rwm --setup: " + c.message + "\n";
    // 81 allows for the newline. The cut falls at the last blank at or before column 80, and the
    // rest goes on after two blanks, as probeMessage does.
    if (expected.size() > 81) {
      const size_t cut = expected.rfind(' ', 80);
      expected = expected.substr(0, cut) + "\n  " + expected.substr(cut + 1);
    }
    EXPECT_EQ(expected, run.err);
    EXPECT_EQ("", run.out);
    EXPECT_FALSE(dir.exists("rwmsetup"));
    // Operand errors, status 2, are found before any device is checked, while status 1 comes from
    // the check itself.
    EXPECT_EQ(c.status == 2, devices.checked.empty());
  }
}

}  // namespace
}  // namespace rwm
