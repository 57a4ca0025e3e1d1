#include "common/formats.h"

#include <cmath>
#include <cstdio>

namespace rwm {

std::string formatInt(long long value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) > width) return std::string(width, '*');
  return std::string(width - text.size(), ' ') + text;
}

std::string formatFixed(double value, int width, int decimals) {
  if (!std::isfinite(value)) return std::string(width, '*');
  char buffer[64];
  int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  if (length < 0 || length > width) return std::string(width, '*');
  return std::string(width - length, ' ') + buffer;
}

std::string padRight(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string spaces(size_t count) { return std::string(count, ' '); }

std::string fileNameField(std::string_view name) { return padRight(name, 20); }

}  // namespace rwm
