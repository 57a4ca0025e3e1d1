#pragma once
// The run-level records the driver holds for the whole execution. Only the
// driver takes the whole; every flow gets the context it needs.
#include <memory>
#include <string>

#include "common/dialogue.h"
#include "common/run_state.h"
#include "config/instrument_config.h"
#include "control/run_dating_check.h"
#include "control/run_dating_watch.h"
#include "control/state.h"
#include "display/display_port.h"
#include "display/port_discovery.h"
#include "edit/edit_commands.h"
#include "files/file_flows.h"
#include "files/file_series_table.h"
#include "files/output_file.h"
#include "journal/journal_file.h"
#include "journal/journal_format.h"
#include "journal/program_journal.h"
#include "measure/series_buffer.h"

namespace rwm {

struct Program {
  Program(Terminal& terminal, DisplayPort& displayPort)
      : dialogue(terminal),
        display(displayPort),
        series(std::make_unique<SeriesBuffer>()),
        table(std::make_unique<FileSeriesTable>()) {}

  Dialogue dialogue;
  DisplayPort& display;
  RunState run;
  OutputFiles files;
  InstrumentConfig config;
  PortList portList;
  std::unique_ptr<SeriesBuffer> series;
  // The series of the file taken up in edit and append modes.
  std::unique_ptr<FileSeriesTable> table;
  // The record file (the log file in edit and individual-file modes), open
  // from its creation to the end of the run.
  OutputFile recordFile;
  // Edit and append modes: the file taken up.
  TakenUpFile takenUp;
  // What the interrupt menu hands the editing commands to.
  EditingCommands editing;
  // What a failed write-out could not cut back, taken out by the next save.
  UncutFiles uncut;
  // The series in hand, kept on disk.
  ProgramJournal journal{JournaledRun{config, run, files, takenUp, *table, *series}, dialogue};
  // At start: the journal an earlier run left, held by this run, and the run
  // it keeps once the operator chose to recover it (taken up after the run
  // start).
  JournalFile takenOverJournal;
  std::unique_ptr<RecoveredRun> recovered;
  // A run started with the crossdating check: what it checks against, the
  // check the interrupt menu and the write-out show, and the watch on the
  // latest rings while measuring.
  RunCheckChoice checkChoice;
  std::unique_ptr<RunDatingCheck> datingCheck;
  std::unique_ptr<RunDatingWatch> datingWatch;
};

}  // namespace rwm
