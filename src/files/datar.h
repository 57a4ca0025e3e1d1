#pragma once
// datar: a series that describes its own layout. Title lines, then a count
// line ("n", the value count in columns 3-10, the first year in 13-20, the
// layout text from columns 23-30 to its ")"), then the values by that layout,
// stored as they stand.
#include <string>

#include "common/dialogue.h"
#include "files/data_file.h"
#include "measure/series_buffer.h"

namespace rwm {

inline constexpr int lineTextLength = 80;

// Reads from the next line of `dataFile` on. `lineText` (80 columns) becomes
// each line met that does not begin with "n  ", so it ends as the last title
// line. `count` is -999 when the file ends before a count line. Values beyond
// `capacity` are read but not kept: then `count` is cut to the capacity and
// the result is true. Unreadable values and an early end of the file are
// reported on the screen; the values read before stay.
bool datar(std::string& lineText, int& count, SeriesArray& values, int& firstYear,
           DataFile& dataFile, int capacity, Dialogue& screen);

}  // namespace rwm
