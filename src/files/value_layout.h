#pragma once
// The layout text of a self-described series: a parenthesised list of fixed-
// width fields, e.g. (10F8.3), (8F10.0), (F8.3), (1X,9F8.3), (10I6). Accepted
// items, separated by commas, blanks anywhere and either case: rFw.d, rFw,
// rEw.d and rDw.d (read as F), rIw and nX (n columns passed over); r is an
// optional repeat count. The list starts over on each new line.
#include <optional>
#include <string_view>
#include <vector>

namespace rwm {

struct LayoutField {
  int width = 0;
  int decimals = 0;
  bool integer = false;
  bool skip = false;  // nX: columns passed over, no value
};

// The fields between the first "(" and the ")" after it; nothing when the text
// holds another notation or no value field at all.
std::optional<std::vector<LayoutField>> parseValueLayout(std::string_view text);

// One field's text by its layout: blanks are ignored and a blank field reads 0;
// without a decimal point the last `decimals` digits are decimals. Nothing when
// the text is not a number of the field's kind.
std::optional<double> readLayoutField(std::string_view text, const LayoutField& field);

}  // namespace rwm
