#pragma once
// The program driver's screens, built as text so their columns can be checked
// without a terminal.
#include <string>

#include "common/run_state.h"
#include "common/screen_lines.h"
#include "config/instrument_config.h"

namespace rwm {

ScreenLines bannerLines();
ScreenLines configurationSummaryLines(const InstrumentConfig& config);
ScreenLines setupMenuLines(const ProgramOptions& options);
ScreenLines outputFilesSummaryLines(const OutputFiles& files, bool earlyLate);
ScreenLines existingFileWarningLines(const std::string& fileName);
ScreenLines abortSummaryLines(int seriesSaved);
ScreenLines normalEndingLines(const OutputFiles& files, int fileCounter, int seriesSaved, bool earlyLate);

}  // namespace rwm
