#include "common/formats.h"

#include <cmath>
#include <cstdio>

namespace rwm {

namespace {

// Digits of `value` written backwards from `end`; returns where they start.
char* digitsBefore(char* end, unsigned long long value) {
  do {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return end;
}

// |value| * 10^decimals rounded to an integer as printf rounds it: to the
// nearest on the exact binary value, a tie to the even one. fma gives the
// exact sign of |value| * scale - k, so no wider type is needed. False where
// the integer would not be exact in a double.
bool scaledMagnitude(double magnitude, int decimals, unsigned long long* scaled) {
  static const double powers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  if (decimals < 0 || decimals > 9) return false;
  const double scale = powers[decimals];
  const double approximate = magnitude * scale;
  if (!(approximate < 0x1p51)) return false;
  double k = std::floor(approximate);
  while (k > 0 && std::fma(magnitude, scale, -k) < 0) k -= 1;
  while (std::fma(magnitude, scale, -(k + 1)) >= 0) k += 1;
  const double aboveHalf = std::fma(magnitude, scale, -(k + 0.5));
  const auto whole = static_cast<unsigned long long>(k);
  *scaled = whole + (aboveHalf > 0 || (aboveHalf == 0 && whole % 2 == 1));
  return true;
}

// The characters [first, end) right-justified in `width` columns, or
// asterisks where they do not fit.
void appendField(std::string& out, const char* first, const char* end, int width) {
  const int length = static_cast<int>(end - first);
  if (length > width) {
    out.append(static_cast<size_t>(width), '*');
    return;
  }
  out.append(static_cast<size_t>(width - length), ' ');
  out.append(first, end);
}

}  // namespace

void appendInt(std::string& out, long long value, int width) {
  char buffer[24];
  char* const end = buffer + sizeof buffer;
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  char* first = digitsBefore(end, magnitude);
  if (value < 0) *--first = '-';
  appendField(out, first, end, width);
}

void appendFixed(std::string& out, double value, int width, int decimals) {
  if (!std::isfinite(value)) {
    out.append(static_cast<size_t>(width), '*');
    return;
  }
  unsigned long long scaled;
  if (!scaledMagnitude(std::fabs(value), decimals, &scaled)) {
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    if (length < 0) {
      out.append(static_cast<size_t>(width), '*');
      return;
    }
    appendField(out, buffer, buffer + length, width);
    return;
  }
  // printf's layout: the sign of any negative value (-0.00 too), the whole
  // part, and the decimals with their leading zeros.
  char buffer[32];
  char* const end = buffer + sizeof buffer;
  char* first = end;
  for (int d = 0; d < decimals; ++d) {
    *--first = static_cast<char>('0' + scaled % 10);
    scaled /= 10;
  }
  if (decimals > 0) *--first = '.';
  first = digitsBefore(first, scaled);
  if (std::signbit(value)) *--first = '-';
  appendField(out, first, end, width);
}

std::string formatInt(long long value, int width) {
  std::string text;
  appendInt(text, value, width);
  return text;
}

std::string formatFixed(double value, int width, int decimals) {
  std::string text;
  appendFixed(text, value, width, decimals);
  return text;
}

std::string padRight(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string spaces(size_t count) { return std::string(count, ' '); }

std::string fileNameField(std::string_view name) { return padRight(name, 20); }

}  // namespace rwm
