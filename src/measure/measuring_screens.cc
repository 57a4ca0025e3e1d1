/*
 * Formats what the measuring loop shows: the start box, the echo of each reading, the read error
 * screen and the messages for unwritable, implausible or overflowing readings. Positions take 9
 * columns and widths 6, both with three decimals; each decade year is flagged with a "+" and
 * followed by an empty line.
 */
#include "measure/measuring_screens.h"

#include <algorithm>

#include "common/formats.h"
#include "common/visible_text.h"
#include "common/width_field.h"
#include "measure/series_buffer.h"

namespace rwm {
namespace {

// Any multiple of ten counts, zero and negative ones included: 1990 and -10 both do.
bool isDecadeYear(int year) { return year % 10 == 0; }

std::string positionAndWidth(float position, std::string_view label, float width) {
  return formatFixed(position, 9, 3) + std::string(label) + formatFixed(width, 6, 3);
}

}  // namespace

// The rec# field is two columns and the year four; two empty lines follow the closing rule before
// the first echo.
ScreenLines startScreen(int recordNumber, int startYear) {
  ScreenLines lines = indented({" ",
                                " |*****************************************|",
                                " |**  To EXIT from measuring at any time **|",
                                " |**     send a value less than the      **|",
                                " |**        current value in the         **|",
                                " |**                display.             **|",
                                " |*****************************************|",
                                " ",
                                "_____________________________________________",
                                " rec#" + formatInt(recordNumber, 2) +
                                    " Begin measurement with year >> " + formatInt(startYear, 4),
                                "---------------------------------------------"});
  lines.insert(lines.end(), {"", ""});
  return lines;
}

ScreenLines ringEcho(int year, float position, float width) {
  std::string tail = " " + positionAndWidth(position, " rrw = ", width);
  // A decade year trades one of the 21 leading blanks for the "+", so the year keeps its columns.
  if (!isDecadeYear(year)) return {spaces(21) + formatInt(year, 4) + tail};
  return {spaces(20) + "+" + formatInt(year, 4) + tail, ""};
}

std::string woodEcho(float position, float width, bool earlywood) {
  return spaces(23) + positionAndWidth(position, earlywood ? " ew = " : " lw = ", width);
}

ScreenLines yearTotalEcho(int year, float total) {
  std::string tail = "   rrw = " + formatFixed(total, 6, 3);
  if (!isDecadeYear(year)) return {spaces(25) + formatInt(year, 4) + tail};
  // Both forms end the year at column 29: 25 blanks and 4 digits, or 22 blanks, "+ " and a
  // 5-column year.
  return {spaces(22) + "+ " + formatInt(year, 5) + tail, ""};
}

// Only the reply's first 17 bytes are shown, and the screen opens with a line carrying a bell.
ScreenLines readErrorScreen(std::string_view reply, const std::string& reason) {
  // The raw reply as received, NUL bytes included; its control bytes (the
  // line end, or whatever a wrong device sends) are made visible, one column each.
  std::string raw = visibleText(reply.substr(0, std::min<size_t>(reply.size(), 17)));
  ScreenLines lines{indentText("+\a"), ""};
  ScreenLines head = indented({" ERROR READING MEASUREMENT FROM DISPLAY ~~~~~~~~~~~~~~~~~~~~~.", "Result = " + raw});
  // The reason line appears only when one is given: the loop passes one for an unwritable width
  // and none for a failed, unreadable or reading-less reply.
  if (!reason.empty()) head.push_back(indentText(reason));
  append(lines, head);
  ScreenLines body = indented({" QUIT the program and check all port and cable connections.  ",
                               " Check the program settings in the file rwmsetup.  Be sure  ",
                               " the program is finding the proper setup file and knows which",
                               " port and display you have connected. You may need to restart ",
                               " your computer with the display on and plugged into the USB port. ",
                               " ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~"});
  append(lines, body);
  return lines;
}

std::string unwritableWidthReason(int stopMarker) {
  return "Its width is more than a file holds (" + widestFileWidth(stopMarker) + " at most).";
}

std::string implausibleWidthPrompt(float width) {
  // In thousandths, as every width is shown; a width a file holds has room.
  std::string shown = formatFixed(width, 12, 3);
  // The 12-column field loses its leading blanks, so a width of 3.5 reads "3.500 mm".
  shown.erase(0, shown.find_first_not_of(' '));
  return "A width of " + shown + " mm: is that right? (t)rue (f)alse ==> ";
}

std::string seriesFullMessage(bool yearsFull) {
  // The caller passes readingCount < seriesCapacity: when readings still have room, the years are
  // what ran out.
  return indentText("The series is full: " + std::to_string(seriesCapacity) +
                    (yearsFull ? " years" : " readings") + " are the most it holds.");
}

std::string unknownDisplayMessage(int displayType) {
  return indentText("Display type " + std::to_string(displayType) + " is unknown: check the file rwmsetup.");
}

}  // namespace rwm
