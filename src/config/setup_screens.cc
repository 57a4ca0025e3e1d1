/*
 * Builds the setup dialogue's screens as lines of text for the caller to show. The display models
 * fill the menu of displayQuestion and the confirmation of setupConfirmation. The port list fills
 * the eight-row table of deviceQuestion, two entries to a row. Text that came from outside the
 * program, the port names, goes through visibleText so that a control byte in it shows as one
 * column.
 */
#include "config/setup_screens.h"

#include "common/formats.h"
#include "common/visible_text.h"
#include "display/display_model.h"

namespace rwm {
namespace {

// One table cell: "[nn] " and the name padded or cut to 27, so 32 columns. visibleText comes first
// so each control byte stays one column before the padding counts.
std::string deviceCell(const PortList& portList, int entry) {
  return "[" + formatInt(entry, 2) + "] " + padRight(visibleText(portList(entry)), 27);
}

}  // namespace

ScreenLines setupNotice() {
  return indented({
      "",
      "",
      "There does not appear to be a rwmsetup file",
      "in this directory.  To use this version of the",
      "measuring program you need to make one. The setup",
      "file stores information on your system configuration",
      "which the measuring program needs to run. Once the ",
      "file <rwmsetup> is made it can be moved along with ",
      "the rwm.doc file and the application to any directory ",
      "on your computer. If you are experiencing trouble ",
      "getting this program to run or if this is the initial ",
      "install please be sure you have followed all the ",
      "directions regarding your measuring system hardware ",
      "setup.",
      "",
      "Check that the baud, display units and rs232",
      "communication parameters are correctly initialized",
      "in your display.  Be sure you know the name of the port ",
      "you are using to connect the display to the computer.  ",
      "Most serial2usb adaptors come with a driver and a ",
      "utility program that can query your computers usb ports ",
      "to locate their adaptors.  Use this utility to find the",
      "port address the program needs to run from the table below. ",
      " On my laptop using a Keyspan USA-28X B converter the  ",
      "address of the first usb port on the left is called",
      "/dev/tty.USA28X3d1P2.2 On yours it is likely to be ",
      "something close to the same. ",
      "",
      "Hit return to CONTINUE",
  });
}

// Every type from 1 to displayModelCount must have a model, since its menuLabel is read without a
// null check.
ScreenLines displayQuestion() {
  ScreenLines lines = indented({
      "",
      "Please answer the following questions with either a",
      "1, 2, or 3 where approriate",
      "",
      "Select display type: ",
  });
  // The first model stands after "Enter", the others line up under it.
  for (int type = 1; type <= displayModelCount; ++type) {
    // For type 2 this is "[2] " followed by that model's menu label.
    std::string entry = "[" + std::to_string(type) + "] " + displayModel(type)->menuLabel;
    lines.push_back(type == 1 ? indentText("Enter   " + entry) : indentText("  " + entry, 20));
  }
  return lines;
}

// Row 3, for example, holds entries 5 and 6; rows 1 to 8 cover entries 1 to 16.
std::string deviceTableRow(const PortList& portList, int row) {
  return indentText(deviceCell(portList, 2 * row - 1) + deviceCell(portList, 2 * row));
}

ScreenLines deviceQuestion(const PortList& portList) {
  ScreenLines lines = indented({
      "",
      "Select the port to use for communication with your display.",
      "If you are not sure which port your display is connected to",
      "then kill this run and use a serial tool or Serial Assistant,  ",
      "to find out.",
      "",
      "Once you initialize the port you will not have to do it again",
      "unless you change the usb port you are using or change your",
      "serial to USB converter",
      "",
  });
  // Only deviceTableRows rows are shown, so the table lists the first 16 entries.
  for (int row = 1; row <= deviceTableRows; ++row) lines.push_back(deviceTableRow(portList, row));
  // This is the empty line that stands before the prompt.
  lines.emplace_back();
  return lines;
}

// A display type with no model gets only the port line, without the model's confirmation line.
ScreenLines setupConfirmation(int displayType, std::string_view portEntry) {
  ScreenLines lines;
  if (const DisplayModel* model = displayModel(displayType))
    append(lines, indented({"", model->confirmationLine}));
  // The entry is padded to portNameLength, as the setup file stores it.
  std::string port = "Port selected is : " + padRight(portEntry, portNameLength);
  append(lines, indented({port, ""}));
  return lines;
}

ScreenLines setupTryAgain() {
  return indented({"Ok then lets try again", "", "Hit return to CONTINUE"});
}

}  // namespace rwm
