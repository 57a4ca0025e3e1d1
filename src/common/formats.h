#pragma once
// Fixed-width numbers for screens and files: right-justified, and a field a
// value does not fit is filled with asterisks.
#include <string>
#include <string_view>

namespace rwm {

std::string formatInt(long long value, int width);
// A fixed-point number with `decimals` places (single-precision values are
// widened before formatting, so they show as stored).
std::string formatFixed(double value, int width, int decimals);
// The same appended to `out`, for lines built field by field.
void appendInt(std::string& out, long long value, int width);
void appendFixed(std::string& out, double value, int width, int decimals);
// Text left-justified in `width` columns: cut or blank-padded.
std::string padRight(std::string_view text, size_t width);
std::string spaces(size_t count);
// A file name in the 20 columns that screens and record files give it.
std::string fileNameField(std::string_view name);

}  // namespace rwm
