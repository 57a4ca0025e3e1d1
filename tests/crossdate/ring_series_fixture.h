#pragma once
// What the crossdating tests build their series from. One definition for
// every test file: a folder's test files are compiled as one unit.
#include <cmath>
#include <utility>
#include <vector>

#include "crossdate/ring_series.h"

namespace rwm {

// A year without a value.
inline const double none = std::nan("");

// A series of `widths` from `firstYear`, as a file holds it.
inline RingSeries series(const char* id, int firstYear, std::vector<double> widths) {
  return {id, {firstYear, std::move(widths)}};
}

}  // namespace rwm
