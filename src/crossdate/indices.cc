#include "crossdate/indices.h"

#include <cmath>

#include "crossdate/year_values.h"

namespace rwm {

bool usableWidth(double width) { return std::isfinite(width) && width >= 0; }

std::vector<double> baillieLogIndices(const std::vector<double>& widths) {
  const size_t n = widths.size();
  std::vector<double> indices(n, noValue);
  for (size_t i = 2; i + 2 < n; ++i) {
    double sum = 0;
    bool complete = true;
    for (size_t k = i - 2; k <= i + 2; ++k) {
      complete = complete && usableWidth(widths[k]);
      sum += widths[k];
    }
    double mean = sum / 5;
    if (complete && widths[i] > 0 && mean > 0) indices[i] = std::log(100 * widths[i] / mean);
  }
  return indices;
}

std::vector<double> hollsteinIndices(const std::vector<double>& widths) {
  std::vector<double> indices(widths.size(), noValue);
  for (size_t i = 1; i < widths.size(); ++i)
    if (usableWidth(widths[i - 1]) && usableWidth(widths[i]) && widths[i - 1] > 0 && widths[i] > 0)
      indices[i] = 100 * std::log(widths[i] / widths[i - 1]);
  return indices;
}

}  // namespace rwm
