#pragma once
// A run at its write-out, in a fresh directory: the records the write-out
// uses, the operator's replies scripted, and a journal that records what it
// is told.
#include <memory>

#include "files/locked_append.h"
#include "support/journal_calls.h"
#include "support/script_terminal.h"
#include "support/temp_dir.h"

namespace rwm {

struct WriteOutRun {
  WriteOutContext context() { return {dialogue, *series, run, files, takenUp, recordFile, journal}; }

  ScopedTempDir dir;
  ScriptTerminal terminal;
  Dialogue dialogue{terminal};
  std::unique_ptr<SeriesBuffer> series = std::make_unique<SeriesBuffer>();
  RunState run;
  OutputFiles files;
  TakenUpFile takenUp;
  OutputFile recordFile;
  JournalCalls journal;
};

}  // namespace rwm
