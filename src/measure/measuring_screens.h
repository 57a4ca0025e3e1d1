#pragma once
// The lines the measuring loop shows: its start screen, the echo of every
// reading, and the screens that end measuring.
#include <string>

#include "common/screen_lines.h"

namespace rwm {

ScreenLines startScreen(int recordNumber, int startYear);

// Plain mode: the year, the position and the ring width; a decade year is
// marked "+" and followed by an empty line.
ScreenLines ringEcho(int year, float position, float width);

// Earlywood/latewood mode: one part of a ring ...
std::string woodEcho(float position, float width, bool earlywood);
// ... and, once the ring is complete, its year and total width.
ScreenLines yearTotalEcho(int year, float total);

// Everything before the pause; `reply` is the raw reply buffer.
// With a `reason` (a readable reply whose width no file can hold), a line
// after the reply says why.
ScreenLines readErrorScreen(std::string_view reply, const std::string& reason = std::string());
// The reason for a reading whose width is beyond what the file holds.
std::string unwritableWidthReason(int stopMarker);

// The question before a reading whose width is implausible is stored, and
// before an implausible width typed in is inserted; without its indent.
std::string implausibleWidthPrompt(float width);

// Why a series cannot take another reading.
std::string seriesFullMessage(bool yearsFull);
std::string unknownDisplayMessage(int displayType);

}  // namespace rwm
