/*
 * Builds the editing commands' screen text, as ScreenLines or single lines, each visible line
 * passed through indentText. Years and counts are formatted by formatInt at width 4, and the
 * file-width messages take their range from fileWidthRange for the given stop marker.
 */
#include "edit/edit_screens.h"

#include "common/formats.h"
#include "common/width_field.h"

namespace rwm {

ScreenLines deleteCountQuestion() { return {"", indentText("Enter number of YEARS to delete.")}; }

// Framed by empty lines; the range is shown as given, so a reverse-direction delete shows the
// larger year first.
ScreenLines deletingLines(long long count, long long first, long long last) {
  return {"", indentText("Deleting " + formatInt(count, 4) + " Annual Measurement(s) "),
          indentText(formatInt(first, 4) + " -- " + formatInt(last, 4)), ""};
}

// The count goes through to_string, without the width-4 padding of the other numbers.
std::string seriesFullNotice(int yearCount) {
  return "The series holds " + std::to_string(yearCount) + " years, the most it can: nothing inserted.";
}

std::string unwritableValueLine(int stopMarker) {
  return indentText("The file holds widths of " + fileWidthRange(stopMarker) + " only.");
}

std::string unwritableTotalLine(int stopMarker) {
  return indentText("The ring's total would not fit the file (" + fileWidthRange(stopMarker) + ").");
}

ScreenLines shiftQuestion() {
  return {"",
          indentText("To shift a series provide:"),
          indentText("a NEGATIVE integer to shift the series BACKWARDS, "),
          indentText("a POSITIVE integer to shift the series FORWARDS. "),
          "",
          indentText("Enter number of years and ")};
}

std::string shiftRefusal() { return "Years that far off cannot be counted; the series was not shifted."; }

ScreenLines yearsOutsideLines(std::string_view text, long long firstYear, long long lastYear) {
  return {"", indentText(std::string(text) + formatInt(firstYear, 4) + " - " + formatInt(lastYear, 4)), ""};
}

ScreenLines unknownCommandLines() { return {"", indentText(" !!! Unknown Command !!!")}; }

}  // namespace rwm
