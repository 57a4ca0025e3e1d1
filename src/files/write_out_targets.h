#pragma once
// What the write-out of one series puts into which file, built as text
// before any file is touched.
#include <string>
#include <vector>

#include "common/run_state.h"
#include "files/file_flows.h"
#include "measure/series_buffer.h"

namespace rwm {

struct FileText {
  std::string name;
  std::string text;
};

struct WriteOutTargets {
  std::string recordLine;      // for the record file
  std::vector<FileText> files; // the ring-width file, then the earlywood and latewood files
};

// The stop marker the series is written with, which sets its precision: a
// file taken up keeps its own, other modes follow the set-up menu.
int seriesStopMarker(const RunState& run, const TakenUpFile& takenUp);

// In reverse direction the widths are copied into the out arrays in calendar
// order; either way outStartYear and outYearCount name the years written.
void prepareOutArrays(SeriesBuffer& series, bool reverseDirection);

// The series, its out arrays prepared, as the write-out saves it: the
// ring-width file of the current entry, or with earlywood and latewood the
// total, earlywood and latewood widths in three files; a file taken up keeps
// its own stop marker and, when appended to, its own line ends.
WriteOutTargets writeOutTargets(const SeriesBuffer& series, const RunState& run, const OutputFiles& files,
                                const TakenUpFile& takenUp);

}  // namespace rwm
