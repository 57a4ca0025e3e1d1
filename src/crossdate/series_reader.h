#pragma once
// Every series of a tree-ring file, read one by one with the program's own
// reader (so every layout, line end, BC year and precision it reads), into
// vectors of their own: a file may hold any number of series.
#include <sys/types.h>

#include <string>
#include <vector>

#include "crossdate/file_layout.h"
#include "crossdate/ring_series.h"
#include "files/data_file.h"

namespace rwm {

struct SeriesFile {
  std::vector<RingSeries> series;  // in file order
  std::vector<std::string> notes;  // what was read but not kept
};

// `mode` is the reader's: "mr" for ring widths in millimetres, "ir" for index
// values. False with the reader's message in `error` when the file cannot be
// opened or read to its end. Heading lines are passed over without a word.
// `eightCharacterIds`: the reader's eightCharacterIdLines (see LayoutGuess);
// `observer` sees every line read.
bool readSeriesFile(const std::string& path, const std::string& mode, SeriesFile* file,
                    std::string* error, const std::vector<off_t>* eightCharacterIds = nullptr,
                    DataFile::LineObserver* observer = nullptr);

// A tree-ring file in whichever layout its lines show (see file_layout.h):
// ring widths in millimetres, with IDs that hold "-" read as the file shows
// them, or a chronology's index values; `layout` says which. Read as ring
// widths when its lines show neither (Unknown). `file` is filled anew. Most
// files are read once: again only as a chronology, or for IDs with "-".
bool readTreeRingFile(const std::string& path, FileLayout* layout, SeriesFile* file, std::string* error);

}  // namespace rwm
