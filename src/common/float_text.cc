#include "common/float_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rwm {

std::string exactFloatText(float value) {
  char buffer[32];
  // Nine significant digits always read back to the same float; fewer often do.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    float back = std::strtof(buffer, nullptr);
    if (back == value) break;
  }
  return buffer;
}

bool parseExactFloat(std::string_view text, float* value) {
  if (text.empty() || text.size() > 60) return false;
  std::string copy(text);
  char* end = nullptr;
  errno = 0;
  float parsed = std::strtof(copy.c_str(), &end);
  // Leading blanks would be skipped by strtof; a token never has them.
  if (end != copy.c_str() + copy.size() || copy[0] == ' ' || copy[0] == '\t') return false;
  // A value beyond a float's range is no value this program wrote; tiny
  // values that underflow are.
  if (errno == ERANGE && (parsed == HUGE_VALF || parsed == -HUGE_VALF)) return false;
  *value = parsed;
  return true;
}

}  // namespace rwm
