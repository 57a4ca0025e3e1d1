#pragma once
// Values by calendar year: element 0 belongs to `firstYear`, and NaN marks a
// year without a value. Series, indices and masters all take this shape.
#include <cmath>
#include <limits>
#include <vector>

namespace rwm {

inline constexpr double noValue = std::numeric_limits<double>::quiet_NaN();

inline bool hasValue(double value) { return !std::isnan(value); }

struct YearValues {
  int firstYear = 0;
  std::vector<double> values;

  int size() const { return static_cast<int>(values.size()); }
  int lastYear() const { return firstYear + size() - 1; }
  // The value of `year`, or noValue outside the years held.
  double at(long year) const {
    long i = year - firstYear;
    return i >= 0 && i < size() ? values[static_cast<size_t>(i)] : noValue;
  }
};

}  // namespace rwm
