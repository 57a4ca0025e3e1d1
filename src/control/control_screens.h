#pragma once
// The program driver's screens and the record file's lines, built as text so
// their columns can be checked without a terminal.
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

// Record file: the two header lines (with line ends) for one ring-width file.
std::string recordHeader(const std::string& fileName, int runDate, const std::string& initials);
// One series line (with its line end); the label form when `label` is given.
std::string recordSeriesLine(const std::string& seriesId, int age, int firstYear, int lastYear,
                             const std::string* label);

}  // namespace rwm
