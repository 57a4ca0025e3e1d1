#pragma once
// The series of an existing ring-width file, as the edit and append flows
// take it up: at most 100 series of up to 5000 widths each.
#include <string>

#include "common/dialogue.h"
#include "common/fixed_array.h"
#include "common/zeroed_array.h"
#include "files/data_file.h"
#include "measure/series_buffer.h"

namespace rwm {

inline constexpr int maxFileSeries = 100;

// The widths take 2 MB, obtained zeroed and touched only where series are
// loaded: start-up does not pay for the pages no file fills.
struct FileSeriesTable {
  FileSeriesTable() { PREC.fill(-9999); }

  int fileSeriesCount = 0;
  FixedArray<std::string, maxFileSeries> tableIds;  // 8 characters each
  FixedArray<int, maxFileSeries> tableFirstYears;
  FixedArray<int, maxFileSeries> tableCounts;
  FixedArray<int, maxFileSeries> tableLastYears;
  FixedArray<int, maxFileSeries> PREC;  // stop marker as the reader reports it: -9999
  ZeroedArray<SeriesArray, maxFileSeries> tableWidths;  // millimetres

  float width(int series, int year) const { return tableWidths(series)(year); }
};

struct LoadResult {
  // False when the file cannot be taken up and the run ends: `message` says why
  // (more than 25 heading lines before a series).
  bool ok = true;
  std::string message;
  int seriesDropped = 0;    // series after the 100th, read but not kept
  int seriesShortened = 0;  // series longer than 5000 values, cut there
};

// Reads every series of `file` (from its current line to its end) into the
// table with trrw in `readerMode`; heading lines show on the screen as they
// are read. Series beyond the table's 100, or beyond 5000 widths, are reported
// in one-line messages followed by a pause.
LoadResult loadFileSeries(DataFile& file, FileSeriesTable& table, Dialogue& screen,
                          const std::string& readerMode);

}  // namespace rwm
