#pragma once
// Reading the position out of a display's reply: the field each display model
// sends its number in, and the rules for the number in that field.
#include <optional>
#include <string_view>

namespace rwm {

// The number of a reply's field: blanks and tabs ignored, an optional sign,
// digits with at most one point (none: the last three digits are decimals), an
// optional exponent of E, D or Q in either case. An empty field reads 0.
// Anything else, a NUL byte included, makes the field unreadable.
std::optional<float> readNumberField(std::string_view field);

enum class DisplayReplyStatus {
  Value,       // `value` holds the position
  NoReading,   // types 1 and 4 without the leading "X": not a reading at all
  Unreadable,  // the number field could not be read: a read error
};

struct DisplayReading {
  DisplayReplyStatus status = DisplayReplyStatus::Unreadable;
  float value = 0.0f;
};

// The reply buffer as the reader left it (NUL bytes included), read by the
// layout of the display model; a reply to no known model is unreadable.
DisplayReading readDisplayReply(std::string_view reply, int displayType);

}  // namespace rwm
