#pragma once
// The lines of the probe: what it listens on, and for each reply of the
// display its bytes and what the measuring loop would make of them.
#include <string>
#include <string_view>

#include "common/screen_lines.h"
#include "display/display_model.h"

namespace rwm {

// The device, the display model and its line, and how to end.
ScreenLines probeHeading(std::string_view devicePath, const DisplayModel& model, int readSize);

// The bytes of a reply as two hex digits each, separated by blanks.
std::string hexBytes(std::string_view bytes);

// What the measuring loop takes from `reading` (the reply buffer as a
// reading leaves it: the reply, its 16th byte cleared, NUL bytes after), or
// why it takes nothing.
std::string probeVerdict(std::string_view reading, const DisplayModel& model);

// One reply: the seconds since the probe began, the bytes as received in hex
// and as text with escapes, and the verdict on the reading they make.
std::string probeReplyLine(double seconds, std::string_view received, std::string_view reading,
                           const DisplayModel& model);

// The probe's last line.
std::string probeEnding(int replies);

}  // namespace rwm
