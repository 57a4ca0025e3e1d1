/*
 * Builds the messages shown before measuring resumes after a menu command. Each framed message
 * starts with opening() (an empty line, an underline and a row of stars) and ends with close()
 * (another underline and an empty line). yearMessage supplies the line naming the next year, or in
 * earlywood/latewood mode the wood part to measure next and its year.
 */
#include "measure/resume_messages.h"

#include "common/formats.h"

namespace rwm {
namespace {

const std::string underline = " _____________________________________________";
const std::string stars = " *********************************************";

ScreenLines opening() { return {"", indentText(underline), indentText(stars)}; }

void close(ScreenLines& lines) {
  lines.push_back(indentText(underline));
  lines.emplace_back();
}

// Forward, a ring's earlywood is met first; in reverse its latewood.
std::string woodPart(const SeriesBuffer& series, const ProgramOptions& options) {
  // When woodPhase is 0, no part of the current ring is stored yet: that is EARLY forward and LATE
  // in reverse. Once one part is stored, the other part is named.
  bool early = (series.woodPhase == 0) != options.reverseDirection;
  return early ? "EARLY" : "LATE";
}

// "<lead>Y" in plain mode, "<woodLead>EARLY wood: Y" or LATE in earlywood/latewood
// mode, with Y, the year the next reading completes, in `plainWidth` or 5 columns.
std::string yearMessage(const SeriesBuffer& series, const ProgramOptions& options,
                        const std::string& plainLead, const std::string& woodLead,
                        int plainWidth = 5) {
  // nextYear counts only completed years, so with one part of a ring stored this is still the year
  // of the ring in progress. For example, startYear 1900 and yearCount 3 give 1903 forward and
  // 1897 in reverse.
  int year = series.nextYear(options.reverseDirection);
  if (!options.earlyLate) return plainLead + formatInt(year, plainWidth);
  return woodLead + woodPart(series, options) + " wood: " + formatInt(year, 5);
}

}  // namespace

ScreenLines continueMessage(const SeriesBuffer& series, const ProgramOptions& options) {
  ScreenLines lines = opening();
  // In edit mode measuring goes on from 0 after the loaded years.
  std::string position = options.editExisting ? "0.000" : formatFixed(series.previousPosition(), 7, 3);
  lines.push_back(spaces(16) + "Set device to " + position);
  lines.push_back(indentText(
      yearMessage(series, options, "  Continue measuring with year ", "  Continue measuring with the ")));
  close(lines);
  return lines;
}

ScreenLines resetStageMessage(const SeriesBuffer& series, const ProgramOptions& options) {
  ScreenLines lines = opening();
  lines.push_back(indentText("  RESET device to  ==> 0.00 mm. "));
  lines.push_back(indentText(
      yearMessage(series, options, "  and continue measuring with year ", "  and continue with the ")));
  close(lines);
  return lines;
}

std::string remeasurePrompt() { return spaces(15) + "Enter Number of YEARS to Remeasure => "; }

// If most is 0, the message reads "from 0 to 0", telling the operator that nothing can be taken
// back.
std::string remeasureRefusal(int most) {
  return indentText("The years to remeasure must be from 0 to " + std::to_string(most) + ".");
}

ScreenLines remeasureMessage(const SeriesBuffer& series, const ProgramOptions& options) {
  ScreenLines lines = opening();
  lines.push_back(spaces(15) + "Reset device to " + formatFixed(series.previousPosition(), 7, 3));
  lines.push_back(spaces(15) + yearMessage(series, options, "Continue measuring with year: ",
                                           "Continue measuring with the ",
                                           options.reverseDirection ? 4 : 5));
  close(lines);
  return lines;
}

ScreenLines startOverQuestion() {
  return {"", indentText("Do you want to reinitialize series"), indentText("ID or First Year of Measure ? ")};
}

std::string startOverPrompt() { return indentText("(t)rue (f)alse  ==> "); }

ScreenLines startOverMessage(int year) {
  ScreenLines lines = opening();
  lines.push_back(indentText("  Begining Measurement with year : " + formatInt(year, 8)));
  lines.push_back(indentText(stars));
  close(lines);
  return lines;
}

}  // namespace rwm
