/*
 * Builds the program driver's screens as lines of text, each placed by indentText or by a fixed
 * run of spaces. Every piece of outside text passes through visibleText, shownFileName or
 * escapedText-like helpers before it is shown: port paths, device names, initials, series ids,
 * file names and error text. The functions share no state except the constant plusLine. The caller
 * supplies the state they need: configuration, options, output files or the series.
 */
#include "control/control_screens.h"

#include "common/formats.h"
#include "common/visible_text.h"
#include "display/display_model.h"

namespace rwm {
namespace {

// One blank and 42 plus signs, 43 columns, are used both above and below the abort and ending
// summaries.
const std::string plusLine = " " + std::string(42, '+');

// The summary's warning on a device that will not answer, or "" for one
// that may well: one line, a long device name shortened (the port address
// above it shows it whole).
std::string deviceWarning(std::string_view devicePath, DeviceStatus device) {
  // The name is made visible once here and used by both warnings.
  const std::string name = visibleText(devicePath);
  switch (device) {
    case DeviceStatus::Usable:
      return "";
    case DeviceStatus::Missing:
      // An empty device path gets its own message, because there is no name to show.
      if (devicePath.empty()) return indentText("Warning: rwmsetup names no device; readings will fail.");
      return lineWithName("Warning: ", name, " does not exist; readings will fail.");
    case DeviceStatus::NotSerial:
      return lineWithName("Warning: ", name, " is no serial device; readings will fail.");
  }
  // This is reached only for a value outside the three named statuses.
  return "";
}

}  // namespace

ScreenLines bannerLines() {
  return {
      "",
      "",
      indentText(""),
      indentText("Ring-width measuring program for tree-ring laboratories."),
      indentText("Written and maintained by the rwm development team,"),
      indentText("for measuring stages with a serial position display."),
      indentText("Free to use, copy and change for research and teaching."),
      "",
      indentText("Updates are published with the program's source code."),
      indentText("Questions, faults and suggestions: write to the team"),
      indentText("through the issue tracker of the source repository."),
      "",
  };
}

ScreenLines configurationSummaryLines(const InstrumentConfig& config, DeviceStatus device) {
  ScreenLines lines = {"", indentText("Program Configured for..__________________"), ""};
  // A display type with no model shows only the heading, the underline and any warning, and no
  // port address.
  if (const DisplayModel* model = displayModel(config.displayType)) {
    lines.push_back(indentText(model->summaryLine));
    lines.push_back("");
    // The path is padded to 30 before visibleText, and each replaced byte stays one column, so the
    // line keeps its width.
    lines.push_back(indentText("Port address:  " + visibleText(padRight(config.portPath, 30))));
    lines.push_back("");
    // The two settings lines use fixed offsets of 15 and 16 spaces rather than indentText.
    lines.push_back(spaces(15) + model->firstSettingsLine);
    lines.push_back(spaces(16) + model->secondSettingsLine);
  }
  lines.push_back(indentText(std::string(42, '_')));
  std::string warning = deviceWarning(config.devicePath, device);
  if (!warning.empty()) lines.push_back(warning);
  return lines;
}


ScreenLines setupMenuLines(const ProgramOptions& options) {
  // A chosen option gets " *(" and an unchosen one "  (", both three characters, so every option
  // line is the same width. For example, option(true, text, "ex") gives "  |" + text + " *(ex) |".
  auto option = [](bool on, const char* text, const char* code) {
    return indentText(std::string("  |") + text + (on ? " *(" : "  (") + code + ") |");
  };
  ScreenLines lines = {
      "",
      "",
      spaces(15),
      indentText("  <-------------------------------------------->"),
      indentText("  |****************** rwm11v1 *****************|"),
      indentText("  |               Initial Program              |"),
      indentText("  |                 Set-up Menu                |"),
      indentText("  |~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~|"),
      option(options.expandedId, "        Use Expanded ID Field        ", "ex"),
      option(options.reverseDirection, "    Reverse Measurement Direction    ", "rv"),
  };
  // With earlywood/latewood on, the three options it excludes are not offered at all.
  if (!options.earlyLate) {
    lines.push_back(option(options.editExisting, "   Edit an Existing Measurment File  ", "ip"));
    lines.push_back(option(options.appendToFile, " Append Measurements to Existing File", "ap"));
    lines.push_back(option(options.individualFiles, "   Create Individual Raw Data Files  ", "if"));
  }
  lines.push_back(option(options.earlyLate, "    Earlywood/Latewood Measurement   ", "el"));
  lines.push_back(option(options.coarsePrecision, "     Change Measurement Precision    ", "cp"));
  for (const char* text : {
           "  |           EXIT Set-up Menu     -->>>>  (n) |",
           "  |~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~|",
           "  |     {To exit the program enter (q)uit.}    |",
           "  |                                            |",
           "  |********************************************|",
           "  <--------------------------------------------->",
       })
    lines.push_back(indentText(text));
  // The menu ends with a line of 15 blanks.
  lines.push_back(spaces(15));
  return lines;
}

ScreenLines labelEachSeriesQuestion() {
  // Both question lines are indented 15, the indent at which their prompts are asked.
  return {"", indentText(" Do you want to change the extended ID field ", 15),
          indentText("  with each new series?", 15)};
}

ScreenLines precisionQuestion() {
  return {"", indentText("This setting will change the mesurement precision ", 15),
          indentText("from .001mm to .01 mm ok?", 15), ""};
}

ScreenLines optionRefusal(std::string_view code) {
  struct Refusal {
    std::string_view code;
    const char* first;
    const char* second;
  };
  static const Refusal refusals[] = {
      {"ip", "Appending measurements to an existing data file ", "is not yet possible, sorry."},
      {"ap", "Editing an existing data file of earlywood and",
       "latewood measurements is not yet possible, sorry."},
      {"if", "Creating individual data files of earlywood and",
       "latewood measurements is not yet possible, sorry."},
      {"el", "Earlywood/latewood measurement cannot be combined",
       "with editing or appending to a file, sorry."},
  };
  // The table is searched by code, and a code not in it gives no lines.
  for (const Refusal& refusal : refusals)
    if (refusal.code == code) return {"", indentText(refusal.first, 15), indentText(refusal.second, 15)};
  return {};
}

ScreenLines outputFilesSummaryLines(const OutputFiles& files, bool earlyLate) {
  ScreenLines lines = {
      "  ",
      indentText("Date = " + formatInt(files.runDate, 6) + " Initials are  " + visibleText(files.initials)),
      "",
      indentText(" Opening files: " + shownFileName(files.fileNames(1))),
  };
  if (earlyLate) {
    lines.push_back(indentText("           -->> " + shownFileName(files.earlywoodFileName)));
    lines.push_back(indentText("           -->> " + shownFileName(files.latewoodFileName)));
  }
  // The record file's line is placed with 25 spaces instead of indentText.
  lines.push_back(spaces(25) + "-->> " + shownFileName(files.recordFileName));
  lines.push_back("  ");
  return lines;
}

ScreenLines existingFileWarningLines(const std::string& fileName) {
  const std::string indent16 = spaces(16);
  // shownFileName fits the name to 20 columns. It is computed once and used in all three sentences
  // of the warning.
  const std::string name = shownFileName(fileName);
  return {
      "  ",
      indent16 + " **************!! Hati Hati !!**************",
      indent16 + " File " + name + " exists.",
      indent16 + " Please use a different file name or exit ",
      indent16 + " the program and move " + name,
      indent16 + " to a different directory otherwise the ",
      indent16 + " data in file " + name + " will be lost. ",
      indent16 + " Do not say I didnt warn you ",
      indent16 + " ********************************************   ",
      "  ",
  };
}

ScreenLines abortSummaryLines(int seriesSaved) {
  return {
      "  ",
      indentText(plusLine),
      indentText(" ********** Program Aborted ***********"),
      indentText(formatInt(seriesSaved, 4) + " Cores measured and saved "),
      indentText(plusLine),
      "  ",
  };
}

ScreenLines seriesWrittenLines(const SeriesBuffer& series, bool expandedId, const ScreenLines& checked) {
  ScreenLines lines = {"  "};
  // With the expanded id, the id and its label are joined and "written to file" goes on a line of
  // its own, since the joined id may be long.
  if (expandedId) {
    lines.push_back(indentText("Series:  " + visibleText(series.seriesId + series.idLabel)));
    lines.push_back(indentText(" written to file"));
  } else {
    lines.push_back(indentText("Series:  " + visibleText(series.seriesId) + " written to file"));
  }
  // The blank line that separates the check appears only when there is a check to show.
  if (!checked.empty()) lines.push_back("");
  append(lines, checked);
  append(lines, {"", indentText("Do you want to measure another? ")});
  return lines;
}

ScreenLines notSavedLines(const std::string& error, const ScreenLines& uncut) {
  ScreenLines lines = {""};
  // The error text is made visible before messageLines lays it out.
  append(lines, messageLines(visibleText(error)));
  // Each case gets its own last line: with no uncut lines, nothing of the series was saved.
  if (uncut.empty()) {
    lines.push_back(indentText("Nothing of this series was saved; it is still in hand."));
    return lines;
  }
  append(lines, uncut);
  lines.push_back(indentText("The series is not saved; it is still in hand."));
  return lines;
}

ScreenLines normalEndingLines(const OutputFiles& files, int fileCounter, int seriesSaved, bool earlyLate) {
  ScreenLines lines = {
      indentText(plusLine),
      indentText(" Program terminating normally "),
      indentText(" Total series measured ==> " + formatInt(seriesSaved, 4)),
  };
  // A run with one file also names the earlywood and latewood files when they were written.
  if (fileCounter <= 1) {
    lines.push_back(indentText(" Saved in file(s)      >> " + shownFileName(files.fileNames(1))));
    if (earlyLate) {
      lines.push_back(indentText("                       >> " + shownFileName(files.earlywoodFileName)));
      lines.push_back(indentText("                       >> " + shownFileName(files.latewoodFileName)));
    }
  } else {
    lines.push_back(indentText(" Saved in files >> " + shownFileName(files.fileNames(1))));
    // The loop stops at maxOutputFiles even if fileCounter is larger, so fileNames is asked only
    // for entries it holds. With fileCounter 3, files 2 and 3 follow file 1.
    for (int k = 2; k <= fileCounter && k <= maxOutputFiles; ++k)
      lines.push_back(spaces(29) + " >> " + shownFileName(files.fileNames(k)));
  }
  lines.push_back("");
  lines.push_back(indentText(plusLine));
  lines.push_back("");
  return lines;
}

}  // namespace rwm
