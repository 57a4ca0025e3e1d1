#pragma once
// writeinc: one series appended in the decadal ring-width layout.
#include <string>
#include <string_view>

namespace rwm {

// Appends one series to `output` (text built in memory; the caller writes it
// to disk and checks the write). widths[0] is the width of `firstYear`, in
// millimetres; `count` widths are written (never more than `capacity`), then
// `stopMarker`: 999 writes hundredths, -9999 thousandths. The label goes from
// column 74 of the first line when wanted.
void writeinc(int capacity, const float* widths, int firstYear, std::string& output,
              std::string_view seriesId, int count, std::string_view idLabel, bool labelWanted,
              int stopMarker);

// A width as a file written by writeinc with `stopMarker` gives it back when
// read: rounded to the file's unit as the writer rounds it, and read as the
// reader reads it. False where the writer writes no number (asterisks).
bool widthAsRead(float width, int stopMarker, float* read);

}  // namespace rwm
