#pragma once
// The lines of the "Series Initialization Data" screen.
#include <string>
#include <string_view>

#include "common/run_state.h"
#include "common/screen_lines.h"
#include "measure/series_buffer.h"

namespace rwm {

inline constexpr std::string_view seriesIdPrompt = " Enter series id              ==> ";
inline constexpr std::string_view idLabelPrompt = " Enter additional ID label    ==> ";
inline constexpr std::string_view firstYearPrompt = " Enter first year of measure  ==> ";
inline constexpr std::string_view dataOkPrompt = " Data ok?  (t)rue (f)alse     ==> ";

// The heading and the empty line under it.
ScreenLines initHeading();

// Our own files put a year's sign in the 7th or 8th column of a line: an id
// with a "-" there would be read back as part of the year.
bool seriesIdIsWritable(std::string_view seriesId);
std::string seriesIdDashMessage();

// The line shown back for confirmation, in the form the options select.
std::string confirmationLine(const SeriesBuffer& series, const ProgramOptions& options);

// Edit mode: the box telling the operator to continue from the interrupt menu.
ScreenLines appendBox(std::string_view seriesId);

}  // namespace rwm
