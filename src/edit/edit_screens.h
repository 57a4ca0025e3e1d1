#pragma once
// The editing commands' screens, built as text; prompts go without their
// indent (textIndent), which the commands add. The help viewer keeps its own.
#include <string>
#include <string_view>

#include "common/screen_lines.h"

namespace rwm {

// Delete.
inline constexpr std::string_view deleteCountPrompt = " (zer[0] to quit) >> ";
inline constexpr std::string_view deleteYearPrompt = "Enter year to delete   >> ";
inline constexpr std::string_view deleteFirstYearPrompt = "Enter FIRST year of delete range >> ";
inline constexpr std::string_view deleteOkPrompt = "OK?  (t)rue (f)alse     >> ";
inline constexpr std::string_view yearOutsideSeries = "You must enter a year between ";
inline constexpr std::string_view rangeOutsideSeries = "You must enter a range between ";
ScreenLines deleteCountQuestion();
// The years to delete, before they are checked against the series.
ScreenLines deletingLines(long long count, long long first, long long last);

// Insert.
inline constexpr std::string_view insertYearPrompt = "Enter year of insertion >> ";
inline constexpr std::string_view insertValuePrompt = "Enter value to insert   >> ";
inline constexpr std::string_view insertEarlyPrompt = "Enter EARLY wood value   >> ";
inline constexpr std::string_view insertLatePrompt = "Enter LATE wood value    >> ";
// Refusals, shown at the usual indent before a pause.
std::string seriesFullNotice(int yearCount);
// A value no file with this stop marker holds, before it is asked again; in
// earlywood/latewood mode a ring whose total none holds.
std::string unwritableValueLine(int stopMarker);
std::string unwritableTotalLine(int stopMarker);
// A value far beyond any ring, such as 736 typed for 0.736: kept only when
// the operator says it is meant (measure's implausibleWidthPrompt).
inline constexpr float implausibleWidth = 100.0f;

// Shift.
inline constexpr std::string_view shiftPrompt = "direction to shift > ";
ScreenLines shiftQuestion();
std::string shiftRefusal();

// Delete and insert: years outside the series, with its first and last year.
ScreenLines yearsOutsideLines(std::string_view text, long long firstYear, long long lastYear);

// The answer to an unknown command.
ScreenLines unknownCommandLines();

}  // namespace rwm
