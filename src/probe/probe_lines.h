#pragma once
// The lines of the probe: what it listens on, and for each reply of the
// display its bytes and what the measuring loop would make of them.
#include <string>
#include <string_view>

#include "common/screen_lines.h"
#include "display/display_model.h"
#include "display/display_reply.h"

namespace rwm {

// The probe's lines are at most this wide: they are read in terminals of 80
// columns and pasted into messages.
inline constexpr size_t probeColumns = 80;

// The device, the display model and its line, and how to end.
ScreenLines probeHeading(std::string_view devicePath, const DisplayModel& model, int readSize);

// A message of one or more lines (at line ends) in lines of at most
// probeColumns, each continued two blanks in.
ScreenLines probeMessage(std::string_view text);

// The bytes of a reply as two hex digits each, separated by blanks.
std::string hexBytes(std::string_view bytes);

// What the measuring loop takes from a reply of the display model, or why
// it takes nothing.
std::string probeVerdict(const DisplayReply& reply, const DisplayModel& model);

// One reply: the seconds since the probe began and the bytes as received in
// hex; under them the bytes as text with escapes, and the verdict on the
// reading they make, beside the text when both fit a line.
ScreenLines probeReplyLines(double seconds, const DisplayReply& reply, const DisplayModel& model);

// The probe's last line.
std::string probeEnding(int replies);

}  // namespace rwm
