/*
 * Checks two set-up screens: device table rows that show two numbered entries side by side, and
 * the confirmation naming the chosen display model and the whole port entry.
 */
#include "config/setup_screens.h"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_indent.h"

namespace rwm {
namespace {

// Row r holds entries 2r-1 and 2r, each as "[nn] " plus the first 27 of its 30 characters. After
// the 14-column indent, 14 + 32 + 32 gives 78 columns.
TEST(SetupScreens, DeviceTableRows) {
  PortList portList;
  portList.fill(std::string(30, ' '));
  portList(1) = "ttyUSB0                       ";
  portList(2) = "/dev/tty.usbserial-A1B2C3D4EF";  // 29 characters: the table shows 27
  portList(2) += ' ';
  portList(16) = "abcdefghijklmnopqrstuvwxyz0123";

  std::string row1 = deviceTableRow(portList, 1);
  EXPECT_EQ(i14 + "[ 1] ttyUSB0                    [ 2] /dev/tty.usbserial-A1B2C3D4", row1);
  EXPECT_EQ(78u, row1.size());
  EXPECT_EQ("[ 2]", row1.substr(46, 4));  // the second cell begins in column 47
  EXPECT_EQ(i14 + "[ 9]" + std::string(28, ' ') + "[10]" + std::string(28, ' '),
            deviceTableRow(portList, 5));
  EXPECT_EQ(i14 + "[15]" + std::string(28, ' ') + "[16] abcdefghijklmnopqrstuvwxyz0",
            deviceTableRow(portList, 8));
}

TEST(SetupScreens, ConfirmationNamesTheDisplayAndTheWholeEntry) {
  struct Case { int type; const char* model; };
  const Case cases[] = {
      {1, "DISPLAY type: [1] Metronics QC-1000/QUADRA CHECK-10"},
      {2, "DISPLAY type: [2] Acurite III"},
      {3, "DISPLAY type: [3] Boeckeler microcode II"},
      {4, "DISPLAY type: [4] Velmex VRO-1"},
  };
  const std::string entry = "/dev/ttyUSB0                  ";
  const std::string port = i14 + "Port selected is : " + entry;
  for (const Case& c : cases)
    EXPECT_EQ((ScreenLines{"", i14 + c.model, port, ""}), setupConfirmation(c.type, entry))
        << c.type;
  // An unknown type 0 shows only the port line and a blank, with no model line.
  EXPECT_EQ((ScreenLines{port, ""}), setupConfirmation(0, entry));
}

}  // namespace
}  // namespace rwm
