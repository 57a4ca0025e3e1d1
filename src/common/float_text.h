#pragma once
// Single-precision values as text that reads back to the very same value: the
// shortest decimal form that does, so 1.234 stays "1.234".
#include <string>
#include <string_view>

namespace rwm {

std::string exactFloatText(float value);

// The whole text must be one number (as strtof reads it: "inf" and "nan"
// too); false otherwise.
bool parseExactFloat(std::string_view text, float* value);

}  // namespace rwm
