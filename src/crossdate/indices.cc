#include "crossdate/indices.h"

#include <algorithm>
#include <cmath>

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
    indices[i] = baillieLogIndex(widths.data() + i - 2);
  }
  return indices;
}

std::vector<double> hollsteinIndices(const std::vector<double>& widths) {
  std::vector<double> indices(widths.size(), noValue);
  for (size_t i = 1; i < widths.size(); ++i) indices[i] = hollsteinIndex(widths[i - 1], widths[i]);
  return indices;
}

}  // namespace rwm
