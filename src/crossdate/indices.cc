#include "crossdate/indices.h"

#include <algorithm>
#include <cmath>

#include "crossdate/year_values.h"

namespace rwm {

std::vector<double> baillieLogIndices(const std::vector<double>& widths) {
  const size_t n = widths.size();
  std::vector<double> indices(n, noValue);
  // The window of year i is complete when no unusable width lies in it:
  // usableFrom is the position after the last unusable width up to i + 2.
  size_t usableFrom = 0;
  for (size_t k = 0; k < std::min<size_t>(n, 4); ++k)
    if (!usableWidth(widths[k])) usableFrom = k + 1;
  for (size_t i = 2; i + 2 < n; ++i) {
    if (!usableWidth(widths[i + 2])) usableFrom = i + 3;
    if (usableFrom > i - 2) continue;
    const double* w = widths.data() + i - 2;
    const double mean = (w[0] + w[1] + w[2] + w[3] + w[4]) / 5;
    if (w[2] > 0 && mean > 0) indices[i] = std::log(100 * w[2] / mean);
  }
  return indices;
}

std::vector<double> hollsteinIndices(const std::vector<double>& widths) {
  std::vector<double> indices(widths.size(), noValue);
  // a width above 0 and finite: usable and not an absent ring
  auto positive = [](double width) { return width > 0 && width < HUGE_VAL; };
  for (size_t i = 1; i < widths.size(); ++i)
    if (positive(widths[i - 1]) && positive(widths[i])) indices[i] = 100 * std::log(widths[i] / widths[i - 1]);
  return indices;
}

}  // namespace rwm
