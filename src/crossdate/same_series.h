#pragma once
// Series that are one and the same: the same widths over the years both
// have (a series copied under another ID), or widths that correlate at
// r >= 0.99 there (a core measured twice). Such a series must not stand in
// the other's master, where it would vouch for its own dating.
#include <cstddef>
#include <vector>

#include "crossdate/ring_series.h"

namespace rwm {

inline constexpr double sameSeriesR = 0.99;
inline constexpr int sameSeriesMinimumYears = 30;
// Widths closer than half a thousandth of a millimetre are the same width,
// in whichever precision each series was written.
inline constexpr double sameWidth = 0.0005;

struct SameSeries {
  size_t other = 0;       // the other series' place in its file
  bool identical = false;  // the same widths in every shared year
  int sharedYears = 0;    // years both have a usable width
  double r = 0;           // of the widths over those years (1 when identical)
};

// For each series of `file`, the other series of the file that are the same
// as it (if any), in file order.
std::vector<std::vector<SameSeries>> sameSeriesWithin(const std::vector<RingSeries>& file);

// The list sameSeriesWithin gives for series k of `file`, found alone.
std::vector<SameSeries> sameSeriesAs(const std::vector<RingSeries>& file, size_t k);

// For each series of `file`, the series of `other` that are the same as it.
std::vector<std::vector<SameSeries>> sameSeriesIn(const std::vector<RingSeries>& file,
                                                  const std::vector<RingSeries>& other);

}  // namespace rwm
