#pragma once
// One series in the index layout, as text: ten year slots per decade line,
// each an index value in thousandths and a sample depth, 9990 and depth 0 in
// the slots without a year of the series, the tag at the end of every line.
#include <string>
#include <string_view>

namespace rwm {

// Appends lines ending in "\n". values[0] belongs to `firstYear`. When
// depths[0] is below 1 every value is written with depth 1. Nothing is
// written for a count below 1.
void appendIndexSeries(std::string& output, std::string_view seriesId, int firstYear,
                       const float* values, const int* depths, int count, std::string_view tag);

}  // namespace rwm
