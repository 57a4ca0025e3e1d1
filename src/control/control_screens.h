#pragma once
// The program driver's screens, built as text so their columns can be checked
// without a terminal.
#include <string>
#include <string_view>

#include "common/run_state.h"
#include "common/screen_lines.h"
#include "config/instrument_config.h"
#include "display/serial_device.h"
#include "measure/series_buffer.h"

namespace rwm {

// Prompts go without their indent (textIndent unless said otherwise), which
// the dialogue adds.

ScreenLines bannerLines();
// With a device that is missing or no serial line, one more line warns that
// readings will fail, before a whole series is set up.
ScreenLines configurationSummaryLines(const InstrumentConfig& config, DeviceStatus device);

// The set-up menu, its two questions (asked at indent 15) and its refusals.
inline constexpr std::string_view setupMenuPrompt = "Enter response         ==> ";
inline constexpr std::string_view labelEachSeriesPrompt = " Enter (t)rue (f)alse  => ";
inline constexpr std::string_view precisionPrompt = " Enter (t)rue (f)alse  => ";
ScreenLines setupMenuLines(const ProgramOptions& options);
ScreenLines labelEachSeriesQuestion();
ScreenLines precisionQuestion();
// An option earlywood/latewood measurement excludes ("ip", "ap", "if"), or
// earlywood/latewood itself ("el") after one of them.
ScreenLines optionRefusal(std::string_view code);

// Operator identity and output files.
inline constexpr std::string_view initialsPrompt = "Enter initials         ==> ";
inline constexpr std::string_view datePrompt = "Enter date - ddmmyy    ==> ";
inline constexpr std::string_view logNameHeading = "Enter log file name";
inline constexpr std::string_view logNamePrompt = " (maximum of 8 chars)  ==> ";
inline constexpr std::string_view outputNameHeading = "Enter output file name";
inline constexpr std::string_view outputNamePrompt = "(maximum of 8 chars)    ==> ";
inline constexpr std::string_view outputFilesOkPrompt = "Data ok? (t)rue (f)alse ==> ";
inline constexpr std::string_view individualNamePrompt = "(maximum of 8 chars)     ==> ";
inline constexpr std::string_view individualOkPrompt = "Data ok? (t)rue (f)alse  ==> ";
ScreenLines outputFilesSummaryLines(const OutputFiles& files, bool earlyLate);
ScreenLines existingFileWarningLines(const std::string& fileName);

ScreenLines abortSummaryLines(int seriesSaved);

// The write-out: the series written and the question whether to measure
// another, up to its prompt; or why nothing of the series was saved.
inline constexpr std::string_view anotherPrompt = "(t)rue  (f)alse   ==> ";
// `checked`: the series' crossdating check, in a run that checks.
ScreenLines seriesWrittenLines(const SeriesBuffer& series, bool expandedId, const ScreenLines& checked = {});
ScreenLines notSavedLines(const std::string& error);
ScreenLines normalEndingLines(const OutputFiles& files, int fileCounter, int seriesSaved, bool earlyLate);

}  // namespace rwm
