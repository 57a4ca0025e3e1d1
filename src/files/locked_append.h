#pragma once
// Saving the series in hand to its files: every text appended under the
// files' locks, and on any failure every file cut back to what it held.
#include <functional>
#include <string>
#include <vector>

#include "common/dialogue.h"
#include "common/run_state.h"
#include "files/cut_back.h"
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
  // What a failed write-out of this run could not cut back, for the whole
  // run: the next save takes it out first.
  UncutFiles& uncut;
};

// Appends the series, its out arrays prepared, to its files and its record
// line to the record file, once what an earlier failed write-out of the run
// left in them is taken out. False with the reason when they could not be
// written: each file is then as it was before (a file made here is gone),
// and nothing another run saved is taken away; a file that could not be cut
// back is in `uncut`, and the journal is not told the write-out was undone.
bool appendAll(WriteOutContext& context, std::string* error);

// Files of the run that other runs append to as well (a file taken up, its
// record file): each that exists locked, with the files of write-outs that
// runs which ended left in them, while `underLock` runs, once what those
// runs left there is undone as before a write-out, and told. False, with
// `underLock` not run, while one of them still holds such a part: its name
// in *stays.
bool underTheirLocks(const std::vector<std::string>& names, WriteOutJournal& journal, Dialogue& dialogue,
                     const std::function<void()>& underLock, std::string* stays);

// A file taken up (and its record file), before it is read: what runs that
// ended left in it undone and told, so that no part of their series is
// listed or taken for one of the file's.
void undoLeftInTakenUp(const std::vector<std::string>& names, FlowContext& context);

}  // namespace rwm
