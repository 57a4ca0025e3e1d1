#pragma once
// Saving the series in hand to its files: every text appended under the
// files' locks, and on any failure every file cut back to what it held.
#include <string>

#include "common/dialogue.h"
#include "common/run_state.h"
#include "files/file_flows.h"
#include "files/output_file.h"
#include "files/write_out_journal.h"
#include "measure/series_buffer.h"

namespace rwm {

// Exactly what the write-out uses of the run.
struct WriteOutContext {
  Dialogue& dialogue;
  SeriesBuffer& series;
  RunState& run;
  const OutputFiles& files;
  TakenUpFile& takenUp;
  OutputFile& recordFile;
  WriteOutJournal& journal;
};

// Appends the series, its out arrays prepared, to its files and its record
// line to the record file. False with the reason when they could not be
// written: each file is then as it was before (a file made here is gone),
// and nothing another run saved is taken away.
bool appendAll(WriteOutContext& context, std::string* error);

}  // namespace rwm
