/*
 * Reads operator replies into values. Fixed-column numbers go through columnNumber. Free-form
 * replies are first cut by firstItem to their first item and then read by type, each result tagged
 * Value, Empty or Unreadable, the default of Parsed. Command and quit checks compare the reply
 * after padding it or trimming its trailing blanks.
 */
#include "common/replies.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

namespace rwm {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isSeparator(char c) { return isBlank(c) || c == ','; }

// Leading separators are skipped, so ", 12 3" yields "12"; a reply of separators only gives an
// empty item.
std::string_view firstItem(std::string_view reply) {
  size_t begin = 0;
  while (begin < reply.size() && isSeparator(reply[begin])) ++begin;
  size_t end = begin;
  while (end < reply.size() && !isSeparator(reply[end])) ++end;
  return reply.substr(begin, end - begin);
}

}  // namespace

std::string textField(std::string_view reply, size_t length) {
  std::string field(reply.substr(0, length));
  // "a" padded to length 2 becomes "a ", so a one-letter reply compares as that letter and a
  // blank.
  field.resize(length, ' ');
  return field;
}

std::string trimTrailing(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end));
}

bool isQuitReply(std::string_view reply) {
  std::string text = trimTrailing(reply);
  return text == "q" || text == "Q";
}

bool isRestartReply(std::string_view reply) {
  std::string text = trimTrailing(reply);
  return text == "restart" || text == "RESTART";
}

bool matchesCode(std::string_view reply, std::string_view code) {
  std::string given = textField(reply, 2);
  std::string wanted = textField(code, 2);
  std::string lower = wanted, upper = wanted;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // A mixed-case reply never matches: for code "ab" only "ab" or "AB" is accepted.
  return given == lower || given == upper;
}

Parsed<long> parseColumnInt(std::string_view reply, size_t columns) {
  long value = 0;
  if (columnNumber(reply.substr(0, columns), &value)) return {ReplyKind::Value, value};
  return {};
}

bool columnNumber(std::string_view field, long* value) {
  // Beyond any int: the magnitude stops growing there, so it cannot overflow.
  constexpr unsigned long long beyondInt = static_cast<unsigned long long>(INT_MAX) + 2;
  unsigned long long magnitude = 0;
  bool negative = false, signSeen = false, digitSeen = false;
  for (char c : field) {
    // Characters below '0' wrap round to large unsigned values, so one comparison tests for a
    // digit.
    unsigned digit = static_cast<unsigned char>(c) - static_cast<unsigned>('0');
    if (digit < 10) {
      // "99999999999" stops at INT_MAX+2, which lies outside the int range under either sign and
      // is rejected below.
      magnitude = std::min(magnitude * 10 + digit, beyondInt);
      digitSeen = true;
    } else if ((c == '-' || c == '+') && !signSeen && !digitSeen) {
      negative = c == '-';
      signSeen = true;
    } else if (!isBlank(c)) {
      return false;
    }
  }
  if (!digitSeen) {
    if (signSeen) return false;
    *value = 0;
    return true;
  }
  const long long number = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
  if (number > INT_MAX || number < INT_MIN) return false;
  *value = static_cast<long>(number);
  return true;
}

Parsed<long> parseFreeInt(std::string_view reply) {
  std::string_view item = firstItem(reply);
  if (item.empty()) return {ReplyKind::Empty, 0};
  // an item holds no blanks, so the column rules read it as a whole number
  long value = 0;
  if (columnNumber(item, &value)) return {ReplyKind::Value, value};
  return {};
}

Parsed<double> parseFreeReal(std::string_view reply) {
  std::string item(firstItem(reply));
  if (item.empty()) return {ReplyKind::Empty, 0.0};
  for (char& c : item)
    if (c == 'd' || c == 'D' || c == 'q' || c == 'Q') c = 'e';
  bool digit = false;
  for (char c : item) {
    if (std::isdigit(static_cast<unsigned char>(c))) digit = true;
    // strtod would also take hexadecimal, infinity and nan; a typed width is none of those
    else if (!(c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E')) return {};
  }
  if (!digit) return {};
  char* end = nullptr;
  double value = std::strtod(item.c_str(), &end);
  // strtod must take the whole item; "1e" or "1.2.3" leave characters over and are unreadable.
  if (end != item.c_str() + item.size()) return {};
  return {ReplyKind::Value, value};
}

Parsed<bool> parseTrueFalse(std::string_view reply) {
  std::string_view item = firstItem(reply);
  if (item.empty()) return {ReplyKind::Empty, false};
  // One leading point is dropped, so ".true." reads true; "." alone is unreadable.
  if (item.front() == '.') item.remove_prefix(1);
  if (item.empty()) return {};
  char c = item.front();
  if (c == 't' || c == 'T') return {ReplyKind::Value, true};
  if (c == 'f' || c == 'F') return {ReplyKind::Value, false};
  return {};
}

}  // namespace rwm
