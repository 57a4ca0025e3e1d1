#pragma once
// A display's reply and the position read out of it: the field each display
// model sends its number in, and the rules for the number in that field.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "display/display_model.h"

namespace rwm {

// The most bytes a reply keeps: 18 serves both programs' read sizes.
inline constexpr int displayReplySize = 18;

// What a reading keeps of a reply: its 16th byte (index 15) becomes NUL
// whatever the count, so its text is at most 15 bytes; bytes after it stay.
inline void keepReadingText(char* buffer) { buffer[15] = '\0'; }

// The number of a reply's field: blanks and tabs ignored, an optional sign,
// digits with at most one point (none: the last three digits are decimals), an
// optional exponent of E, D or Q in either case. An empty field reads 0.
// Anything else, a NUL byte included, makes the field unreadable.
std::optional<float> readNumberField(std::string_view field);

enum class DisplayReplyStatus {
  Value,        // `position` holds the position
  NoReading,    // types 1 and 4 without the leading "X": not a reading at all
  Unreadable,   // the number field could not be read: a read error
  Failed,       // no byte came: the read failed or the line hung up
  Interrupted,  // the operator pressed Ctrl-C during the reading
};

struct DisplayReply {
  DisplayReplyStatus status = DisplayReplyStatus::Failed;
  float position = 0.0f;
  // The bytes as read, at most displayReplySize; none when no byte came.
  std::string bytes;
  // What the reading keeps of them (keepReadingText), NUL bytes after them:
  // the position is read from it and the read error screen shows it.
  std::array<char, displayReplySize> reading{};

  std::string_view readingText() const { return std::string_view(reading.data(), reading.size()); }
};

// The reply of `bytes` as read (only the first displayReplySize count), its
// position read by the layout of the display model.
DisplayReply parseDisplayReply(std::string_view bytes, const DisplayModel& model);

}  // namespace rwm
