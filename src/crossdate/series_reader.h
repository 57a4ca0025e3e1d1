#pragma once
// Every series of a tree-ring file, read one by one with the program's own
// reader (so every layout, line end, BC year and precision it reads), into
// vectors of their own: a file may hold any number of series.
#include <string>
#include <vector>

#include "crossdate/ring_series.h"

namespace rwm {

struct SeriesFile {
  std::vector<RingSeries> series;  // in file order
  std::vector<std::string> notes;  // what was read but not kept
};

// `mode` is the reader's: "mr" for ring widths in millimetres, "ir" for index
// values. False with the reader's message in `error` when the file cannot be
// opened or read to its end. Heading lines are passed over without a word.
bool readSeriesFile(const std::string& path, const std::string& mode, SeriesFile* file,
                    std::string* error);

}  // namespace rwm
