#pragma once
// Taking up an existing ring-width file: the edit flow (a series of the file
// is loaded and measured on, saved to a new file) and the append flow (new
// series are added at the end of the file).
#include <string>

#include "common/dialogue.h"
#include "common/run_state.h"
#include "files/file_series_table.h"
#include "files/output_file.h"
#include "files/write_out_journal.h"
#include "measure/series_buffer.h"

namespace rwm {

// What the file taken up gives the write-out of the series that follow.
struct TakenUpFile {
  std::string name;           // as typed, used whole on disk
  int loadedYearCount = 0;    // edit: the years of the series as loaded
  int stopMarker = -9999;     // the stop marker of the series taken up
  std::string lineEnd = "\n"; // append: the file's own line end, kept by the lines added
  bool lineEndFirst = false;  // append: the last line has none; the next series starts with one
};

// Exactly what the flows use of the run.
struct FlowContext {
  Dialogue& dialogue;
  FileSeriesTable& table;
  SeriesBuffer& series;
  RunState& run;
  OutputFiles& files;
  OutputFile& recordFile;
  TakenUpFile& takenUp;
  // What runs that ended left in a file taken up is undone before it is read.
  WriteOutJournal& journal;
};

enum class FlowOutcome {
  Measure,    // a series is loaded, or the file to extend chosen: series initialization
  Restart,    // "restart": the run start
  Abort,      // "q": the abort ending
  FilesFull,  // no further file fits the run's table: the normal ending
  Stop,       // the run cannot go on (its message is shown)
};

// At the series dispatch in edit mode. After a series of this run the
// operator first chooses between the same file and another.
FlowOutcome editFlow(FlowContext& context);
FlowOutcome appendFlow(FlowContext& context);

}  // namespace rwm
