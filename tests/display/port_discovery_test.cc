/*
 * Tests how serial ports are found, written to portlist.txt and read back into the fixed PortList
 * table. FakeSysfs builds a temporary kernel-style tty tree for listSysfsSerialDevices, and a
 * temporary device directory serves listCalloutSerialDevices. findport writes one portListLine per
 * device and reports failures on the terminal; fillPortList and getportlist parse bracketed names
 * back into entries. The helpers table, contents and baseNames turn results into string vectors,
 * so a whole table or device list is checked in one assertion.
 */
#include "display/port_discovery.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/script_terminal.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

namespace fs = std::filesystem;

// An unused PortList entry is all spaces, portNameLength of them.
std::string blank() { return std::string(portNameLength, ' '); }
// Pads a name with trailing spaces to exactly portNameLength, matching how fillPortList stores
// entries; for example, a three-letter name gains portNameLength minus three spaces.
std::string entry(const std::string& name) { return name + std::string(portNameLength - name.size(), ' '); }

// All 20 entries, the given ones first and blanks after.
std::vector<std::string> table(std::vector<std::string> names) {
  for (std::string& name : names) name = entry(name);
  // Pads the list with blank entries up to portListEntries; three names become three padded
  // entries followed by blanks.
  names.resize(portListEntries, blank());
  return names;
}

std::vector<std::string> contents(const PortList& portList) {
  // Copies all portListEntries strings, so an entry that fillPortList failed to overwrite still
  // shows its "old" value and fails the comparison.
  return std::vector<std::string>(portList.data(), portList.data() + portListEntries);
}

std::vector<std::string> baseNames(const std::vector<SerialDevice>& devices) {
  std::vector<std::string> names;
  for (const SerialDevice& device : devices) names.push_back(device.baseName);
  return names;
}

// A sysfs tree as the kernel lays it out: class entries are links to the
// device's tty directory, whose `device` link leads to the hardware.
class FakeSysfs {
 public:
  // class/tty exists even with no ttys, so an empty tree lists no devices instead of failing; the
  // test that expects an empty list relies on this.
  explicit FakeSysfs(const std::string& root) : root_(root) {
    fs::create_directories(root_ / "class" / "tty");
  }
  // A tty under devices/<hardware>; `type` is the serial core's port type
  // file, left out when empty.
  void tty(const std::string& name, const std::string& hardware, const std::string& type = "") {
    fs::path hardwareDir = root_ / "devices" / hardware;
    fs::path ttyDir = hardwareDir / "tty" / name;
    fs::create_directories(ttyDir);
    // The relative link resolves inside the temporary tree wherever it lies, as the kernel's own
    // links do.
    fs::create_directory_symlink(fs::relative(hardwareDir, ttyDir), ttyDir / "device");
    // Cases use "4" for a real UART and "0" for a placeholder port that must be left out.
    if (!type.empty()) std::ofstream(ttyDir / "type") << type << "\n";
    link(name, ttyDir);
  }
  // A virtual terminal: no device link at all.
  void virtualTty(const std::string& name) {
    fs::path ttyDir = root_ / "devices" / "virtual" / "tty" / name;
    fs::create_directories(ttyDir);
    link(name, ttyDir);
  }
  std::string path() const { return root_.string(); }

 private:
  void link(const std::string& name, const fs::path& ttyDir) {
    fs::path classDir = root_ / "class" / "tty";
    // Each class entry is a link to the tty directory, which the lister follows to reach the
    // device link.
    fs::create_directory_symlink(fs::relative(ttyDir, classDir), classDir / name);
  }
  fs::path root_;
};

TEST(PortDiscovery, SysfsListsRealSerialPortsOnly) {
  ScopedTempDir dir;
  FakeSysfs sys(dir.file("sys"));
  sys.tty("ttyUSB0", "pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/ttyUSB0");
  sys.tty("ttyS0", "pnp0/00:01", "4");                          // a 16550A on the board
  sys.tty("ttyS1", "platform/serial8250", "0");                 // placeholder, no UART
  sys.tty("ttyAMA0", "platform/virtualization-uart/ttyAMA0");   // "virtual" only as a substring
  sys.virtualTty("tty0");
  sys.virtualTty("ptmx");
  // A device link that leads into the virtual devices is no serial port either.
  sys.tty("ttyprintk", "virtual/misc/printk");

  std::string error;
  std::vector<SerialDevice> devices = listSysfsSerialDevices({sys.path(), "/dev"}, &error);
  EXPECT_EQ("", error);
  // The result is sorted by byte order, so "ttyAMA0" comes before "ttyS0" and "ttyUSB0".
  EXPECT_EQ((std::vector<std::string>{"ttyAMA0", "ttyS0", "ttyUSB0"}), baseNames(devices));
  ASSERT_EQ(3u, devices.size());
  // Under sysfs, dial-in and call-out are both the single /dev node.
  EXPECT_EQ("/dev/ttyUSB0", devices[2].dialinPath);
  EXPECT_EQ("/dev/ttyUSB0", devices[2].calloutPath);
}

TEST(PortDiscovery, SysfsWithoutTtyClassIsReported) {
  ScopedTempDir dir;
  std::string error;
  // The error names the directory that was listed and the system's reason.
  EXPECT_TRUE(listSysfsSerialDevices({dir.file("nosys"), "/dev"}, &error).empty());
  EXPECT_EQ("cannot list serial devices in " + dir.file("nosys") +
                "/class/tty: No such file or directory",
            error);
}

TEST(PortDiscovery, DeviceDirectoryPairsCalloutWithDialin) {
  ScopedTempDir dir;
  fs::create_directory(dir.file("dev"));
  // cu./tty. pairs share a base name; cu.lonely has no dial-in but is kept, tty.dialinonly has no
  // call-out and is dropped, bare "cu." has no base name, and console and null match neither
  // prefix.
  for (const char* name : {"cu.usbserial-1410", "tty.usbserial-1410", "cu.Bluetooth-Incoming-Port",
                           "tty.Bluetooth-Incoming-Port", "cu.lonely", "tty.dialinonly", "cu.",
                           "console", "null"})
    dir.write(std::string("dev/") + name, "");
  std::string dev = dir.file("dev");

  std::string error;
  std::vector<SerialDevice> devices = listCalloutSerialDevices({"/sys", dev}, &error);
  EXPECT_EQ("", error);
  EXPECT_EQ((std::vector<std::string>{"Bluetooth-Incoming-Port", "lonely", "usbserial-1410"}),
            baseNames(devices));
  ASSERT_EQ(3u, devices.size());
  EXPECT_EQ("", devices[1].dialinPath);
  EXPECT_EQ(dev + "/cu.lonely", devices[1].calloutPath);
  EXPECT_EQ(dev + "/tty.usbserial-1410", devices[2].dialinPath);
  EXPECT_EQ(dev + "/cu.usbserial-1410", devices[2].calloutPath);

  // The same error string is reused; the new failure replaces the earlier empty value.
  EXPECT_TRUE(listCalloutSerialDevices({"/sys", dir.file("nodev")}, &error).empty());
  EXPECT_EQ("cannot list serial devices in " + dir.file("nodev") + ": No such file or directory",
            error);
}

TEST(PortDiscovery, PortListLine) {
  EXPECT_EQ("device [ttyUSB0]  dialin [/dev/ttyUSB0]  callout [/dev/ttyUSB0]\n",
            portListLine({"ttyUSB0", "/dev/ttyUSB0", "/dev/ttyUSB0"}));
  EXPECT_EQ("device [x]  dialin []  callout []\n", portListLine({"x", "", ""}));
  // The base name is cut to 255 characters in the line, while short dial-in and call-out paths
  // pass unchanged.
  EXPECT_EQ("device [" + std::string(255, 'n') + "]  dialin [d]  callout [c]\n",
            portListLine({std::string(300, 'n'), "d", "c"}));
}

// findport on a fake tree whose dial-in paths are <dev>/NAME.
class FindPort : public ::testing::Test {
 protected:
  // dir_ is declared before sys_, so the temporary directory exists before FakeSysfs creates its
  // tree inside it.
  FindPort() : sys_(dir_.file("sys")) {}
  ScopedTempDir dir_;
  FakeSysfs sys_;
  ScriptTerminal terminal_;
};

TEST_F(FindPort, WritesOneLinePerDevice) {
  sys_.tty("ttyUSB0", "usb1/1-1/1-1:1.0/ttyUSB0");
  sys_.tty("ttyUSB1", "usb1/1-2/1-2:1.0/ttyUSB1");
  // findport returns 1 when the list is written.
  EXPECT_EQ(1, findport({sys_.path(), "/dev"}, terminal_));
  EXPECT_EQ(
      "device [ttyUSB0]  dialin [/dev/ttyUSB0]  callout [/dev/ttyUSB0]\n"
      "device [ttyUSB1]  dialin [/dev/ttyUSB1]  callout [/dev/ttyUSB1]\n",
      dir_.read("portlist.txt"));
  EXPECT_EQ("", terminal_.screen());
}

TEST_F(FindPort, ReplacesAnOldListAndWritesAnEmptyOneWithoutDevices) {
  // A stale list must be overwritten, not appended to, even when no device is found.
  dir_.write("portlist.txt", "device [stale]  dialin [/dev/stale]  callout [/dev/stale]\n");
  EXPECT_EQ(1, findport({sys_.path(), "/dev"}, terminal_));
  EXPECT_TRUE(dir_.exists("portlist.txt"));
  EXPECT_EQ("", dir_.read("portlist.txt"));
}

// "/dev/" plus 27 characters is 32; adding "/ttyUSB0" gives 40, the limit, and "/ttyUSB10" gives
// 41.
TEST_F(FindPort, DialinPathOverFortyCharactersEndsTheList) {
  // <dev>/ttyUSB0 and <dev>/ttyUSB2 are 40 characters, <dev>/ttyUSB10 is 41.
  std::string dev = "/dev/" + std::string(27, 'd');
  sys_.tty("ttyUSB0", "usb1/a/ttyUSB0");
  sys_.tty("ttyUSB2", "usb1/c/ttyUSB2");
  EXPECT_EQ(1, findport({sys_.path(), dev}, terminal_));
  EXPECT_EQ(portListLine({"ttyUSB0", dev + "/ttyUSB0", dev + "/ttyUSB0"}) +
                portListLine({"ttyUSB2", dev + "/ttyUSB2", dev + "/ttyUSB2"}),
            dir_.read("portlist.txt"));

  sys_.tty("ttyUSB10", "usb1/b/ttyUSB10");
  // In sorted order ttyUSB10 falls between ttyUSB0 and ttyUSB2, so the list stops at ttyUSB10,
  // ttyUSB2 is lost, and findport returns -1.
  EXPECT_EQ(-1, findport({sys_.path(), dev}, terminal_));
  EXPECT_EQ(portListLine({"ttyUSB0", dev + "/ttyUSB0", dev + "/ttyUSB0"}),
            dir_.read("portlist.txt"));
}

TEST_F(FindPort, FailuresAreReportedOnOneLine) {
  // A listing failure returns 0 and puts the reason on the terminal, one line ending in a newline.
  EXPECT_EQ(0, findport({dir_.file("nosys"), "/dev"}, terminal_));
  EXPECT_EQ("cannot list serial devices in " + dir_.file("nosys") +
                "/class/tty: No such file or directory\n",
            terminal_.screen());
  EXPECT_EQ("", dir_.read("portlist.txt"));

  // A working directory that has gone away: the list cannot be created.
  fs::create_directory(dir_.file("gone"));
  // Removing the directory after entering it makes creating portlist.txt by a relative name fail
  // with "No such file or directory".
  ASSERT_EQ(0, chdir(dir_.file("gone").c_str()));
  fs::remove(dir_.file("gone"));
  ScriptTerminal terminal;
  EXPECT_EQ(0, findport({sys_.path(), "/dev"}, terminal));
  EXPECT_EQ("cannot create portlist.txt: No such file or directory\n", terminal.screen());
}

TEST(PortList, FillsEntriesFromTheBracketedNames) {
  const std::string device1 = "device [ttyUSB0]  dialin [/dev/ttyUSB0]  callout [/dev/ttyUSB0]\n";
  const std::string noCallout = "device [cu1]  dialin [/dev/tty.cu1]  callout []\n";
  const std::string longName = "device [" + std::string(40, 'a') + "]  dialin [d]  callout [c]\n";
  // Seven devices give 21 names; twenty keeps only the first 20, so the last call-out name is
  // dropped.
  std::string sevenDevices;
  for (char k = '1'; k <= '7'; ++k)
    sevenDevices += std::string("device [n") + k + "]  dialin [d" + k + "]  callout [c" + k + "]\n";
  std::vector<std::string> twenty;
  for (char k = '1'; k <= '7'; ++k)
    for (const char* prefix : {"n", "d", "c"}) twenty.push_back(prefix + std::string(1, k));
  twenty.resize(20);

  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> entries;
  };
  // Column counts start at one: 103 dots put the bracket in column 104, which is accepted, and 104
  // dots put it in column 105, which is not. In the last case "device [" (8), 40 b's, "]  dialin "
  // and "[", then 34 d's and "]  callout " place the call-out bracket at index 104, past the
  // limit.
  const Case cases[] = {
      {"empty file", "", table({})},
      {"one device", device1, table({"ttyUSB0", "/dev/ttyUSB0", "/dev/ttyUSB0"})},
      {"empty name keeps its entry", noCallout + device1,
       table({"cu1", "/dev/tty.cu1", "", "ttyUSB0", "/dev/ttyUSB0", "/dev/ttyUSB0"})},
      {"long name cut to 30", longName, table({std::string(30, 'a'), "d", "c"})},
      {"names after the 20th ignored", sevenDevices, table(twenty)},
      {"unclosed bracket ends at the line end", "[abc  \n[def]\n", table({"abc", "def"})},
      {"last line without line end", "[abc]", table({"abc"})},
      {"opening bracket in column 104", std::string(103, '.') + "[x]", table({"x"})},
      {"opening bracket in column 105", std::string(104, '.') + "[x]", table({})},
      {"name may run past column 104", std::string(100, '.') + "[abcdefghij]", table({"abcdefghij"})},
      {"long line, bracket never closed", std::string(103, '.') + "[" + std::string(1000, 'z'),
       table({std::string(30, 'z')})},
      // Base name and dial-in path over 73 characters: the call-out bracket
      // lies beyond column 104 and the next device moves up.
      {"third bracket past column 104",
       portListLine({std::string(40, 'b'), std::string(34, 'd'), "c"}) + device1,
       table({std::string(30, 'b'), std::string(30, 'd'), "ttyUSB0", "/dev/ttyUSB0", "/dev/ttyUSB0"})},
  };
  for (const Case& c : cases) {
    PortList portList;
    // Filling with "old" shows that fillPortList overwrites every entry, including the blank ones.
    portList.fill("old");
    fillPortList(c.text, portList);
    EXPECT_EQ(c.entries, contents(portList)) << c.what;
  }
}

TEST(PortList, GetportlistReadsAndDeletesTheFile) {
  ScopedTempDir dir;
  dir.write("portlist.txt", "device [ttyUSB0]  dialin [/dev/ttyUSB0]  callout [/dev/ttyUSB0]\n");
  PortList portList;
  // getportlist reads portlist.txt from the current directory, which ScopedTempDir's files are
  // expected to share.
  getportlist(portList);
  EXPECT_EQ(table({"ttyUSB0", "/dev/ttyUSB0", "/dev/ttyUSB0"}), contents(portList));
  EXPECT_FALSE(dir.exists("portlist.txt"));

  // Without the file every entry is blank again, and no file is left behind.
  getportlist(portList);
  EXPECT_EQ(table({}), contents(portList));
  EXPECT_FALSE(dir.exists("portlist.txt"));
}

}  // namespace
}  // namespace rwm
