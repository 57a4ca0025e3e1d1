#pragma once
// The interrupt menu's screen and its quit question.
#include <string>

#include "common/screen_lines.h"

namespace rwm {

// From the empty line after the screen is cleared to the line before the
// prompt; the hint box is shown for the first series of the run only, the
// line of (x) only in a run started with the crossdating check.
ScreenLines menuScreen(bool firstSeries, bool datingCheck = false);
std::string commandPrompt();

ScreenLines quitQuestion();
std::string quitPrompt();

}  // namespace rwm
