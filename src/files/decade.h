#pragma once
// Decades of a series in the ring-width files: how many years the first line
// of a series holds, and the ID and year columns at the head of a line.
#include <string>
#include <string_view>

namespace rwm {

// Years from `year` to the end of its decade. Years run through 0 without a
// gap, so the decades before it are ..., -20..-11, -10..-1.
int yearsToDecadeEnd(int year);

// Columns 1-12 of a decadal line: the ID (8, 7 or 6 characters) and the year
// (4, 5 or 6 columns), together always 12 columns. Years -999..9999 keep the
// full ID; -9999..-1001 take 5 columns, -1000 and lower years 6, so that the
// reader finds the minus sign in column 8 or 7. Years above 9999 are asterisks.
std::string decadalHead(std::string_view seriesId, int year);

// Columns 1-10 of an index line: ID of 6, 5 or 4 characters and the year in
// 4, 5 or 6 columns, by the same year ranges.
std::string indexHead(std::string_view seriesId, int year);

// A width scaled to an integer unit in single precision, halves away from
// zero; false when the product is not finite or far beyond any field.
bool scaledValue(float value, float scale, long* result);

// A decadal value as the reader keeps it: read as hundredths of a millimetre,
// and made thousandths, a tenth of that, once the series ends with the
// thousandths' stop marker.
inline float hundredthsRead(long value) { return static_cast<float>(value) * 0.01f; }
inline float thousandthsFromHundredths(float hundredths) { return hundredths * 0.1f; }

}  // namespace rwm
