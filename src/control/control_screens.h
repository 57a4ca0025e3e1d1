#pragma once
// The program driver's screens, built as text so their columns can be checked
// without a terminal.
#include <string>
#include <string_view>

#include "common/run_state.h"
#include "common/screen_lines.h"
#include "config/instrument_config.h"
#include "measure/series_buffer.h"

namespace rwm {

ScreenLines bannerLines();
ScreenLines configurationSummaryLines(const InstrumentConfig& config);
ScreenLines setupMenuLines(const ProgramOptions& options);
ScreenLines outputFilesSummaryLines(const OutputFiles& files, bool earlyLate);
ScreenLines existingFileWarningLines(const std::string& fileName);
ScreenLines abortSummaryLines(int seriesSaved);

// The write-out: the series written and the question whether to measure
// another, up to its prompt; or why nothing of the series was saved.
inline constexpr std::string_view anotherPrompt = "(t)rue  (f)alse   ==> ";
ScreenLines seriesWrittenLines(const SeriesBuffer& series, bool expandedId);
ScreenLines notSavedLines(const std::string& error);
ScreenLines normalEndingLines(const OutputFiles& files, int fileCounter, int seriesSaved, bool earlyLate);

}  // namespace rwm
