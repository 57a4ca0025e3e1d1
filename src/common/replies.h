#pragma once
// Reading the operator's replies: pure functions over one reply line.
#include <optional>
#include <string>
#include <string_view>

namespace rwm {

// A text field: the reply cut to `length` characters and blank-padded.
std::string textField(std::string_view reply, size_t length);

// The text without its trailing blanks.
std::string trimTrailing(std::string_view text);

// "q" or "Q" alone (the rest of the field blank).
bool isQuitReply(std::string_view reply);

// The whole reply, trailing blanks ignored, equals "restart" or "RESTART".
bool isRestartReply(std::string_view reply);

// Command codes: the first two characters of the reply (a one-letter reply
// counts as that letter and a blank) against `code` in all lower or all upper
// case. A one-letter code matches only when the second character is blank.
bool matchesCode(std::string_view reply, std::string_view code);

enum class ReplyKind { Value, Empty, Unreadable };

template <typename T>
struct Parsed {
  ReplyKind kind = ReplyKind::Unreadable;
  T value{};
};

// A whole number from the first `columns` columns: blanks ignored, an empty
// field reads 0. Anything but an optional sign and digits is unreadable.
Parsed<long> parseColumnInt(std::string_view reply, size_t columns);

// The number in a fixed-column field by the same rules: blanks (spaces and
// tabs) anywhere are passed over; what is left is an optional sign and at
// least one digit, within the range of an int; a blank field reads 0. False,
// with `value` untouched, when the field holds anything else. Data files are
// read field by field with it, so it copies nothing.
bool columnNumber(std::string_view field, long* value);

// Free-form numbers: the first item on the line (items are separated by
// blanks, tabs or commas). An empty or blank line is Empty.
Parsed<long> parseFreeInt(std::string_view reply);
Parsed<double> parseFreeReal(std::string_view reply);

// True/false: the first item begins with T or F in either case, optionally
// after a point (.true., f). An empty line is Empty.
Parsed<bool> parseTrueFalse(std::string_view reply);

}  // namespace rwm
