/*
 * Turns the layout text of a self-described series into a list of fixed-width fields, and reads
 * one field's text by such a field. parseValueLayout takes the text between the first parentheses,
 * drops blanks, raises the case and hands each comma-separated item to parseItem, which appends
 * one field per repeat. readLayoutField then reads each column slice by its field, either as a
 * whole number or as a mantissa with an optional E or D exponent.
 */
#include "files/value_layout.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace rwm {
namespace {

// Field widths beyond this are taken for a mistake, not a layout.
constexpr int maxFieldWidth = 100;
constexpr int maxRepeat = 1000;

// Digits at `pos` as a number; false when there are none or too many.
bool number(const std::string& text, size_t& pos, int limit, int* value) {
  size_t start = pos;
  long result = 0;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
    result = result * 10 + (text[pos] - '0');
    // When the digits pass `limit`, the value is left unset and pos stops inside the digits; every
    // caller then refuses the item.
    if (result > limit) return false;
    ++pos;
  }
  *value = static_cast<int>(result);
  return pos > start;
}

bool parseItem(const std::string& item, std::vector<LayoutField>* fields) {
  size_t pos = 0;
  int repeat = 1;
  // A leading digit must begin a repeat of 1 to maxRepeat, so "0F8.3" is refused and "F8.3" keeps
  // repeat 1.
  if (pos < item.size() && std::isdigit(static_cast<unsigned char>(item[pos])) &&
      (!number(item, pos, maxRepeat, &repeat) || repeat < 1))
    return false;
  if (pos >= item.size()) return false;
  LayoutField field;
  char kind = item[pos++];
  if (kind == 'X') {
    // nX must end the item, and its repeat is its width, so "X" alone passes over one column.
    if (pos != item.size()) return false;
    field.skip = true;
    field.width = repeat;
    fields->push_back(field);
    return true;
  }
  if (kind != 'F' && kind != 'E' && kind != 'D' && kind != 'I') return false;
  field.integer = kind == 'I';
  if (!number(item, pos, maxFieldWidth, &field.width) || field.width < 1) return false;
  if (pos < item.size() && item[pos] == '.' && !field.integer) {
    ++pos;
    if (!number(item, pos, maxFieldWidth, &field.decimals)) return false;
  }
  if (pos != item.size()) return false;
  // For example, "10F8.3" appends ten fields of width 8 with 3 decimals.
  fields->insert(fields->end(), repeat, field);
  return true;
}

// The digits and point of a mantissa: at least one digit, at most one point.
bool isMantissa(const std::string& text) {
  bool digit = false, point = false;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c)))
      digit = true;
    else if (c == '.' && !point)
      point = true;
    else
      return false;
  }
  return digit;
}

bool isWholeNumber(const std::string& text) {
  size_t start = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (start == text.size()) return false;
  for (size_t i = start; i < text.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

}  // namespace

std::optional<std::vector<LayoutField>> parseValueLayout(std::string_view text) {
  size_t open = text.find('(');
  // With no "(" close is npos as well, so the text is refused.
  size_t close = open == std::string_view::npos ? open : text.find(')', open);
  if (close == std::string_view::npos)
    return std::nullopt;
  std::string inner;
  for (char c : text.substr(open + 1, close - open - 1))
    if (c != ' ') inner += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::vector<LayoutField> fields;
  size_t start = 0;
  for (;;) {
    size_t comma = inner.find(',', start);
    // For the last item comma is npos and substr stops at the end of inner; an empty item, as in
    // "()" or "(F8.3,)", fails parseItem.
    if (!parseItem(inner.substr(start, comma - start), &fields)) return std::nullopt;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  for (const LayoutField& field : fields)
    if (!field.skip) return fields;
  return std::nullopt;  // a list without values would read lines for ever
}

std::optional<double> readLayoutField(std::string_view text, const LayoutField& field) {
  std::string compact;
  for (char c : text)
    if (c != ' ') compact += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (compact.empty()) return 0.0;
  if (field.integer) {
    if (!isWholeNumber(compact)) return std::nullopt;
    return std::strtod(compact.c_str(), nullptr);
  }
  bool negative = compact[0] == '-';
  if (compact[0] == '+' || compact[0] == '-') compact.erase(0, 1);
  size_t exponentAt = compact.find_first_of("ED");
  std::string mantissa = compact.substr(0, exponentAt);
  int exponent = 0;
  if (exponentAt != std::string::npos) {
    std::string digits = compact.substr(exponentAt + 1);
    // The exponent may carry a sign; more than four characters, the sign included, are refused
    // before atoi.
    if (!isWholeNumber(digits) || digits.size() > 4) return std::nullopt;
    exponent = std::atoi(digits.c_str());
  }
  if (!isMantissa(mantissa)) return std::nullopt;
  double value = std::strtod(mantissa.c_str(), nullptr);
  // Without a point the field's decimals apply: with F8.3, "12345" reads 12.345 and "12345E1"
  // reads 123.45. A written point overrides them.
  if (mantissa.find('.') == std::string::npos) exponent -= field.decimals;
  value *= std::pow(10.0, exponent);
  return negative ? -value : value;
}

}  // namespace rwm
