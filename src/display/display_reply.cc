/*
 * Reads a display's reply into a position. parseDisplayReply copies at most displayReplySize
 * bytes, cuts the kept text at index 15, and checks for the leading X on models that mark their
 * readings. It then hands the model's number field to readNumberField, which rewrites it into text
 * strtod accepts. The status starts as Unreadable and becomes Value only once a number is read.
 */
#include "display/display_reply.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace rwm {
namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// D and Q count as exponent letters as well as E; each is rewritten to 'e' before strtod sees it.
bool isExponentLetter(char c) {
  switch (c) {
    case 'e': case 'E': case 'd': case 'D': case 'q': case 'Q':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<float> readNumberField(std::string_view field) {
  std::string text;
  for (char c : field)
    if (c != ' ' && c != '\t') text += c;
  // A field of nothing but blanks and tabs reads as zero, not as an error.
  if (text.empty()) return 0.0f;

  size_t i = 0;
  std::string number;
  if (text[i] == '+' || text[i] == '-') number += text[i++];

  std::string digits;
  bool point = false;
  // A point goes into `digits` but not into this count, so a lone "." has no mantissa and is
  // refused.
  size_t mantissaDigits = 0;
  for (; i < text.size(); ++i) {
    if (isDigit(text[i])) {
      ++mantissaDigits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
    digits += text[i];
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (!point) {
    // The display leaves the point out: its last three digits are decimals.
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    digits.insert(digits.size() - 3, ".");
  }
  number += digits;

  if (i < text.size()) {
    if (!isExponentLetter(text[i])) return std::nullopt;
    number += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    // An exponent letter with no digits after it, as in "1.5E" or "1.5E+", is refused.
    if (i == text.size()) return std::nullopt;
    for (; i < text.size(); ++i) {
      if (!isDigit(text[i])) return std::nullopt;
      number += text[i];
    }
  }

  float value = static_cast<float>(std::strtod(number.c_str(), nullptr));
  // A value beyond float range, such as 1E99, becomes infinity when narrowed and is refused.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

DisplayReply parseDisplayReply(std::string_view bytes, const DisplayModel& model) {
  DisplayReply reply;
  reply.bytes = std::string(bytes.substr(0, displayReplySize));
  std::copy(reply.bytes.begin(), reply.bytes.end(), reply.reading.begin());
  keepReadingText(reply.reading.data());
  const std::string_view text = reply.readingText();
  reply.status = DisplayReplyStatus::Unreadable;
  // `text` always spans all displayReplySize bytes, so text[0] exists even for a one-byte reply.
  if (model.markedReply && text[0] != 'X') {
    reply.status = DisplayReplyStatus::NoReading;
    return reply;
  }
  // Column 1 is text[0]. A reply shorter than the field leaves NUL bytes in
  // it, which no number holds: unreadable.
  const size_t first = model.replyColumn - 1;
  if (first + model.replyWidth > text.size()) return reply;
  std::optional<float> value = readNumberField(text.substr(first, model.replyWidth));
  if (!value) return reply;
  reply.status = DisplayReplyStatus::Value;
  reply.position = *value;
  return reply;
}

}  // namespace rwm
