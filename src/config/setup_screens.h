#pragma once
// The screens of the setup dialogue, as lines (without line ends) and prompts.
#include <string>
#include <string_view>
#include <vector>

#include "common/screen_lines.h"
#include "config/instrument_config.h"
#include "display/port_discovery.h"

namespace rwm {

inline constexpr std::string_view setupDisplayPrompt = "              Display > ";
inline constexpr std::string_view setupDevicePrompt =
    "              Enter a number between 1 and 16 > ";
inline constexpr std::string_view setupConfirmPrompt =
    "              Are you sure? [t]rue or [f]alse ?   ";
// The device table shows the first 16 entries; a reply may choose any of 20.
inline constexpr int deviceTableRows = 8;

// Why the file is needed, through the line "Hit return to CONTINUE".
ScreenLines setupNotice();
// The display models, up to the prompt.
ScreenLines displayQuestion();
// Row `row` (1 to 8): entries 2row-1 and 2row, each "[nn] " and its first
// 27 characters.
std::string deviceTableRow(const PortList& portList, int row);
// Choosing the device: the advice, the table and the empty line before the prompt.
ScreenLines deviceQuestion(const PortList& portList);
// The display model (for types 1 to 4) and the chosen entry, before the prompt.
ScreenLines setupConfirmation(int displayType, std::string_view portEntry);
// After a false answer, through the line "Hit return to CONTINUE".
ScreenLines setupTryAgain();

}  // namespace rwm
