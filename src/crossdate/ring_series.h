#pragma once
// One series of a tree-ring file as the crossdating check reads it: its ID
// and its values by year (widths in millimetres, or a chronology's indices).
#include <string>

#include "crossdate/year_values.h"

namespace rwm {

struct RingSeries {
  std::string id;  // trailing blanks removed
  YearValues widths;
};

}  // namespace rwm
