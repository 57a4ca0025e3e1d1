#pragma once
// The two indices the crossdating statistics are taken on, each the same
// length as the widths it comes from, NaN where a year has none. A width is
// usable when it is a number of 0 or more: 0 is an absent ring, a negative
// value is no measurement.
#include <cmath>
#include <vector>

#include "crossdate/year_values.h"

namespace rwm {

inline bool usableWidth(double width) { return std::isfinite(width) && width >= 0; }

// Baillie-Pilcher: ln(100 * w[i] / mean(w[i-2..i+2])). The first and last two
// years have no centred 5-year mean and so no index; neither has a year whose
// window holds an unusable width, nor one whose width or mean is 0.
std::vector<double> baillieLogIndices(const std::vector<double>& widths);
// The index of the middle one of five usable widths `w` in calendar order
// (the order of their sum is kept, so every caller gets the same bits).
inline double baillieLogIndex(const double* w) {
  const double mean = (w[0] + w[1] + w[2] + w[3] + w[4]) / 5;
  return w[2] > 0 && mean > 0 ? std::log(100 * w[2] / mean) : noValue;
}

// Hollstein of a year from its width and the year before's: noValue unless
// both are above 0 and finite.
inline double hollsteinIndex(double before, double width) {
  const bool positive = before > 0 && before < HUGE_VAL && width > 0 && width < HUGE_VAL;
  return positive ? 100 * std::log(width / before) : noValue;
}
// Hollstein: 100 * ln(w[i] / w[i-1]), given to the later year of each pair;
// the first year has none, nor has a year when either width is 0 or unusable.
// Its sign is the direction in which the series changes into that year.
std::vector<double> hollsteinIndices(const std::vector<double>& widths);

}  // namespace rwm
