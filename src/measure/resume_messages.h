#pragma once
// What the operator is told before measuring resumes: where to set the display
// and which year, or which part of a ring, the next reading completes. The
// counters are read as the command leaves them.
#include <string>

#include "common/run_state.h"
#include "common/screen_lines.h"
#include "measure/series_buffer.h"

namespace rwm {

ScreenLines continueMessage(const SeriesBuffer& series, const ProgramOptions& options);
ScreenLines resetStageMessage(const SeriesBuffer& series, const ProgramOptions& options);

std::string remeasurePrompt();
// `most`: the largest number of years that can be taken back.
std::string remeasureRefusal(int most);
ScreenLines remeasureMessage(const SeriesBuffer& series, const ProgramOptions& options);

ScreenLines startOverQuestion();
std::string startOverPrompt();
ScreenLines startOverMessage(int year);

}  // namespace rwm
