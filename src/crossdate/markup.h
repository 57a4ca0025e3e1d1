#pragma once
// Text and numbers for the report files: XHTML that any XML reader takes,
// and decimals written without the C library's formatting, which a report
// of a large file would wait on.
#include <string>
#include <string_view>

namespace rwm {

// `text` as XML character data or an attribute value: & < > " ' as
// references, control bytes (which XML forbids) as '?', valid UTF-8 kept,
// and any other byte above 127 taken as Latin-1, the encoding of older
// tree-ring files.
std::string markupText(std::string_view text);

// `value` with `decimals` places (0 to 6), rounded half away from zero; no
// sign on a value that rounds to 0. NaN and infinities are not numbers here:
// the caller writes what stands for none.
void appendDecimal(std::string& out, double value, int decimals);

}  // namespace rwm
