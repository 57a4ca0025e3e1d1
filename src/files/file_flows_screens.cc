/*
 * Builds the screen text of the edit and append flows as line lists that the caller shows. File
 * names go through shownFileName and series IDs through visibleText before display. Both flows'
 * series lists come from one helper and differ only in indent and ID label.
 */
#include "files/file_flows_screens.h"

#include "common/dialogue.h"
#include "common/file_counter.h"
#include "common/formats.h"
#include "common/visible_text.h"

namespace rwm {
namespace {

// The list of a file's series: `indent` blanks, then for each series its
// position, ID, first and last year; `idLabel` is " ID = " or " ID > ".
ScreenLines seriesListLines(const FileSeriesTable& table, size_t indent, const char* idLabel) {
  // A space and 41 underscores, used to frame the list above and below.
  const std::string underscores = indentText(" " + std::string(41, '_'), indent);
  ScreenLines lines = {underscores};
  // Positions run from 1 to fileSeriesCount, the same numbers the edit flow accepts; with no
  // series only the two frame lines and a blank line remain.
  for (int k = 1; k <= table.fileSeriesCount; ++k)
    lines.push_back(indentText(formatInt(k, 3) + idLabel + visibleText(padRight(table.tableIds(k), 8)) +
                                   " FYOM = " + formatInt(table.tableFirstYears(k), 4) + " LYOM = " +
                                   formatInt(table.tableLastYears(k), 4),
                               indent));
  lines.push_back(underscores);
  lines.push_back("");
  return lines;
}

}  // namespace

std::string fileTableFullMessage() {
  // The count comes from maxOutputFiles, so the message matches the file counter's limit.
  return indentText("A run holds at most " + std::to_string(maxOutputFiles) +
                    " files; start a new run for more series.");
}

std::string seriesShortenedNote(std::string_view seriesId) {
  // Uses seriesCapacity, the number of values that are kept when a longer series is loaded.
  return indentText("Only the first " + std::to_string(seriesCapacity) + " values of series " +
                    visibleText(seriesId) + " were loaded.");
}

std::string seriesDroppedNote() {
  return indentText("Only the first " + std::to_string(maxFileSeries) + " series of the file were loaded.");
}

ScreenLines editMissingFileLines(std::string_view name) {
  return indented({"************** WARNING ****************",
                   "File " + shownFileName(name) + " Does not exist ",
                   "Please enter a new file name or return to Set-up",
                   "Menu and re-initialize program selection"});
}

ScreenLines openingFileLines(std::string_view name) {
  return {indentText("Opening file >>> " + shownFileName(name)), ""};
}

std::string newFileExistsMessage(std::string_view newName) {
  return lineWithName("File ", visibleText(newName), " exists; the series will be added at its end.");
}

ScreenLines editSeriesListLines(const FileSeriesTable& table, std::string_view name) {
  // The edit list is indented 18 columns, while the append list uses textIndent.
  ScreenLines lines = {"  ", indentText(" Data in file " + shownFileName(name), 18), ""};
  append(lines, seriesListLines(table, 18, " ID = "));
  lines.push_back(indentText(" Enter position"));
  return lines;
}

ScreenLines positionRefusalLines(int seriesCount) {
  // The accepted range starts at 1 and ends at the file's series count, shown in four columns.
  return {"", "You must enter a number between 1 and " + formatInt(seriesCount, 4)};
}

std::string positionPause() { return indentText(PMS, 15); }

ScreenLines extractingLines(std::string_view seriesId) {
  return {"  ", indentText(" Extracting series >>" + visibleText(seriesId) + "<<")};
}

ScreenLines sameFileQuestion(std::string_view name) {
  return {"  ", indentText("Do you want to continue working with file"),
          indentText(">> " + shownFileName(name) + " <<")};
}

ScreenLines appendMissingFileLines(std::string_view name) {
  return {"  ",
          indentText("****************** Warning ******************"),
          indentText("File " + shownFileName(name) + " does not exist. "),
          indentText("Please enter a new file name or return to the "),
          indentText("Set-up Menu and re-initialize program selection")};
}

ScreenLines appendSeriesListLines(const FileSeriesTable& table, std::string_view name) {
  ScreenLines lines = {"  ", indentText(" Series in file        ==> " + shownFileName(name)), ""};
  append(lines, seriesListLines(table, textIndent, " ID > "));
  // The file name is repeated inside angle brackets, so the operator confirms the same file that
  // heads the list.
  lines.push_back(indentText("Is this the proper file? <      " + shownFileName(name) + ">"));
  return lines;
}

}  // namespace rwm
