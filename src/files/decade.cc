/*
 * Counts the years from a year to the end of its decade and builds the heads of decadal and index
 * lines. The ID gives up columns as the year needs more. Widths are scaled to integers.
 */
#include "files/decade.h"

#include <cmath>
#include <cstdlib>

#include "common/formats.h"

namespace rwm {

int yearsToDecadeEnd(int year) {
  // For 1987 the count is 3 (1987 to 1989) and for 1990 it is 10. For -15, -15 % 10 is -5, so the
  // count is 5 (-15 to -11); for -10 the remainder is 0, so the count is 10 (-10 to -1).
  if (year >= 0) return 10 - year % 10;
  int remainder = std::abs(year % 10);
  return remainder == 0 ? 10 : remainder;
}

namespace {

// How many columns the year takes beyond the normal field: 0, 1 or 2.
int extraYearColumns(int year) {
  if (year >= -999) return 0;
  if (year >= -9999 && year != -1000) return 1;
  return 2;
}

std::string head(std::string_view seriesId, int year, size_t idLength, int yearColumns) {
  int extra = extraYearColumns(year);
  return padRight(seriesId, idLength - extra) + formatInt(year, yearColumns + extra);
}

}  // namespace

std::string decadalHead(std::string_view seriesId, int year) { return head(seriesId, year, 8, 4); }

std::string indexHead(std::string_view seriesId, int year) { return head(seriesId, year, 6, 4); }

bool scaledValue(float value, float scale, long* result) {
  float product = value * scale;
  if (!(std::fabs(product) < 1e9f)) return false;
  *result = std::lround(product);
  return true;
}

}  // namespace rwm
