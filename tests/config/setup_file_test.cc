#include "config/setup_file.h"

#include <gtest/gtest.h>

#include <string>

namespace rwm {
namespace {

// Pads to the 30 columns a port path is held at; callers pass at most 30 characters, e.g.
// "/dev/ttyS0" gains 20 blanks.
std::string pad30(const std::string& text) { return text + std::string(30 - text.size(), ' '); }

TEST(SetupFile, WrittenTextForEachDisplay) {
  struct Case { int type; const char* firstLine; };
  const Case cases[] = {
      {1, " display type: [1] metronics qc-1000\n"},
      {2, " display type: [2] acurite iii\n"},
      {3, " display type: [3] boeckeler microcode ii\n"},
      {4, " display type: [4] Velmex VRO-1\n"},
  };
  // Each type writes its own first line; the 12-character "/dev/ttyUSB0" is followed by 18 blanks
  // so the path still takes 30 columns.
  for (const Case& c : cases)
    EXPECT_EQ(std::string(c.firstLine) + " port address:  /dev/ttyUSB0" + std::string(18, ' ') + "\n",
              setupFileText(c.type, "/dev/ttyUSB0"))
        << c.type;
  // The path always fills columns 17 to 46, whatever length it comes in.
  EXPECT_EQ(" display type: [4] Velmex VRO-1\n port address:  " + std::string(30, 'p') + "\n",
            setupFileText(4, std::string(35, 'p')));
  // An empty path still yields 30 blanks, not a shorter second line.
  EXPECT_EQ(" display type: [4] Velmex VRO-1\n port address:  " + std::string(30, ' ') + "\n",
            setupFileText(4, ""));
}

TEST(SetupFile, ReadsColumnsOnly) {
  // Exactly 30 characters, as asserted next, so the case with a tail shows the read stopping at
  // column 46.
  const std::string path30 = "/dev/tty.usbserial-A1B2C3D4E5F";
  ASSERT_EQ(30u, path30.size());
  struct Case {
    const char* what;
    std::string text;
    int type;
    std::string path;
  };
  // Labels are never checked: in "any label" 16 x's put the digit '3' in column 17. A blank there
  // or a first line too short reads 0, digits above 4 pass, and a carriage return is left out of
  // the path.
  const Case cases[] = {
      {"as written", setupFileText(2, "/dev/ttyUSB0"), 2, pad30("/dev/ttyUSB0")},
      {"any label", "xxxxxxxxxxxxxxxx3 whatever\nyyyyyyyyyyyyyyyy/dev/ttyS0\n", 3, pad30("/dev/ttyS0")},
      {"blank digit reads 0", " display type: [ ]\n port address:  /dev/x\n", 0, pad30("/dev/x")},
      {"short first line reads 0", "short\n port address:  /dev/x\n", 0, pad30("/dev/x")},
      {"other digits pass", " display type: [7]\n port address:  /dev/x\n", 7, pad30("/dev/x")},
      {"path then words", " display type: [1]\n port address:  /dev/ttyS0 my display\n", 1,
       pad30("/dev/ttyS0 my display")},
      {"exactly 30 then more", " display type: [1]\n port address:  " + path30 + "tail\n", 1, path30},
      {"blank path", " display type: [1]\n port address:\n", 1, pad30("")},
      {"further lines ignored", " display type: [4]\n port address:  /dev/a\nmore\n", 4, pad30("/dev/a")},
      {"no final line end", " display type: [4]\n port address:  /dev/a", 4, pad30("/dev/a")},
      {"DOS line ends", " display type: [4]\r\n port address:  /dev/a\r\n", 4, pad30("/dev/a")},
  };
  for (const Case& c : cases) {
    // Starts at -1 so that a parse which never set the type fails the comparison.
    int type = -1;
    std::string path, error;
    ASSERT_TRUE(parseSetupFile(c.text, &type, &path, &error)) << c.what << ": " << error;
    EXPECT_EQ(c.type, type) << c.what;
    EXPECT_EQ(c.path, path) << c.what;
  }
}

// Refused: fewer than two lines, or a column 17 that is neither a digit nor a blank (a tab is
// refused though a blank reads 0). The outputs keep their earlier values 9 and "unchanged".
TEST(SetupFile, UnreadableTextIsRefused) {
  struct Case { std::string text; const char* error; };
  const Case cases[] = {
      {"", "rwmsetup: fewer than two lines"},
      {" display type: [1] metronics qc-1000\n", "rwmsetup: fewer than two lines"},
      {" display type: [x]\n port address:  /dev/a\n", "rwmsetup: column 17 of line 1 is not a digit"},
      {" display type: [\t]\n port address:  /dev/a\n", "rwmsetup: column 17 of line 1 is not a digit"},
  };
  for (const Case& c : cases) {
    int type = 9;
    std::string path = "unchanged", error;
    EXPECT_FALSE(parseSetupFile(c.text, &type, &path, &error)) << c.text;
    EXPECT_EQ(c.error, error);
    EXPECT_EQ(9, type);
    EXPECT_EQ("unchanged", path);
  }
}

// The device path is the port path up to its first blank, so a leading blank gives an empty one.
// Types 1 to 4 give codes 'm', 'a', 'b', 'v', and other types give '\0'.
TEST(SetupFile, CompleteConfig) {
  const std::string path30 = std::string(29, 'p') + "q";
  struct Case { int type; std::string portPath; const char* devicePath; char code; };
  const Case cases[] = {
      {1, pad30("/dev/ttyUSB0"), "/dev/ttyUSB0", 'm'},
      {2, pad30("/dev/ttyS0 my display"), "/dev/ttyS0", 'a'},
      {3, path30, path30.c_str(), 'b'},
      {4, pad30(" /dev/ttyS0"), "", 'v'},
      {0, pad30("/dev/a"), "/dev/a", '\0'},
      {5, pad30("/dev/a"), "/dev/a", '\0'},
  };
  for (const Case& c : cases) {
    InstrumentConfig config;
    config.displayType = c.type;
    config.portPath = c.portPath;
    config.displayCode = 'x';  // left from an earlier run start
    // A stale path and code must both be overwritten, for known and unknown types alike.
    config.devicePath = "/dev/old";
    completeConfig(config);
    EXPECT_EQ(c.devicePath, config.devicePath) << c.type;
    EXPECT_EQ(c.code, config.displayCode) << c.type;
  }
}

}  // namespace
}  // namespace rwm
