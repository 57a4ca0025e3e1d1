/*
 * Decides whether a width is asked about. Any width above a fixed limit is asked about. Otherwise
 * a width is asked about when it exceeds a multiple of the series' usual ring, which is the larger
 * of two medians of the stored widths.
 */
#include "measure/plausible_width.h"

#include <algorithm>
#include <vector>

namespace rwm {
namespace {

// The vector is taken by value because nth_element reorders it. With an even count the two middle
// values are averaged: for {1,2,3,4}, upper is 3, the largest of the lower half is 2, and the
// result is 2.5.
float median(std::vector<float> values) {
  const size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<long>(middle), values.end());
  const float upper = values[middle];
  if (values.size() % 2 != 0) return upper;
  const float lower = *std::max_element(values.begin(), values.begin() + static_cast<long>(middle));
  return (lower + upper) / 2.0f;
}

}  // namespace

float usualRingWidth(const SeriesBuffer& series, const ProgramOptions& options) {
  const int count = std::min(series.yearCount, seriesCapacity);
  if (count < ringsForUsualWidth) return 0.0f;
  const SeriesArray& rings = options.earlyLate ? series.totalWidth : series.ringWidth;
  std::vector<float> all;
  all.reserve(static_cast<size_t>(count));
  for (int i = 1; i <= count; ++i) all.push_back(rings(i));
  // Here count is at least ringsForUsualWidth, which is at least recentRingCount, so this range
  // never starts before all.begin().
  std::vector<float> recent(all.end() - recentRingCount, all.end());
  return std::max(median(std::move(all)), median(std::move(recent)));
}

bool widthImplausible(const SeriesBuffer& series, float width, const ProgramOptions& options) {
  if (width > widestPlausibleRing) return true;
  const float usual = usualRingWidth(series, options);
  // While usual is 0, only the fixed limit applies.
  return usual > 0.0f && width > usualRingFactor * usual;
}

}  // namespace rwm
