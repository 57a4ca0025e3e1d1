#pragma once
// Screens of the edit and append flows, built as text; prompts go without
// their indent, which the flows add.
#include <string>
#include <string_view>

#include "common/screen_lines.h"
#include "files/file_series_table.h"

namespace rwm {

// Both flows.
inline constexpr std::string_view restartPrompt = "by typing > restart < ";
// Edit and individual-file modes: no further file fits the run's table.
std::string fileTableFullMessage();
// Loading a file: what the table could not hold.
std::string seriesShortenedNote(std::string_view seriesId);
std::string seriesDroppedNote();

// The edit flow.
inline constexpr std::string_view editFilePrompt = "Enter name of file to Edit ==> ";
inline constexpr std::string_view editDataOkPrompt = "Data ok? (t)rue (f)alse    ==> ";
inline constexpr std::string_view seriesPositionPrompt = " of series to edit ==> ";
inline constexpr std::string_view extractPrompt = "  (t)rue (f)alse ==>";
inline constexpr std::string_view sameFilePrompt = "(t)rue (f)alse ==> ";
// Up to the restart prompt.
ScreenLines editMissingFileLines(std::string_view name);
// The confirmation of the file named, up to its prompt.
ScreenLines openingFileLines(std::string_view name);
std::string newFileExistsMessage(std::string_view newName);
// From the spacer line to the line before the position prompt.
ScreenLines editSeriesListLines(const FileSeriesTable& table, std::string_view name);
// A position outside the list, up to the pause of 15 blanks.
ScreenLines positionRefusalLines(int seriesCount);
std::string positionPause();
ScreenLines extractingLines(std::string_view seriesId);
// "Do you want to continue working with file", up to its prompt.
ScreenLines sameFileQuestion(std::string_view name);

// The append flow.
inline constexpr std::string_view appendFilePrompt = "Open file              ==> ";
inline constexpr std::string_view properFilePrompt = "(t)rue  (f)alse        ==> ";
// From the spacer line to the restart prompt.
ScreenLines appendMissingFileLines(std::string_view name);
// From the spacer line to the question's prompt.
ScreenLines appendSeriesListLines(const FileSeriesTable& table, std::string_view name);

}  // namespace rwm
