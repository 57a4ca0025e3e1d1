#pragma once
// One series in the decadal ring-width layout, as text: lines by decade, the
// ID and year at the head of each line, values in six-column fields and the
// stop marker after the last value. writeinc and the "mw" writer differ only
// in the options below.
#include <string>
#include <string_view>

namespace rwm {

struct DecadalOptions {
  int stopMarker = -9999;
  float scale = 1000.0f;    // millimetres to the file's unit
  long written999 = 998;    // a converted 999 would read as a stop marker
  bool withLabel = false;   // the 30-character label from column 74, first line only
  std::string_view label;
  bool withTag = false;     // the 3-character tag in columns 75-77 of full lines
  std::string_view tag;
};

// The number a value is written as, false where its field shows asterisks.
bool decadalValue(float value, const DecadalOptions& options, long* written);

// Appends lines ending in "\n"; `values`[0] is the value of `firstYear`.
void appendDecadalSeries(std::string& output, std::string_view seriesId, int firstYear,
                         const float* values, int count, const DecadalOptions& options);

}  // namespace rwm
