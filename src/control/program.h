#pragma once
// The run-level records the driver holds for the whole execution, and the
// states a run passes through.
#include <memory>
#include <string>

#include "common/dialogue.h"
#include "config/instrument_config.h"
#include "control/output_file.h"
#include "control/run_state.h"
#include "display/display_port.h"
#include "files/file_series_table.h"
#include "measure/series_buffer.h"

namespace rwm {

enum class State {
  RunStart,
  SetupMenu,
  Identity,
  FileSetup,
  SeriesDispatch,
  Series,          // series initialization, then measuring
  InterruptMenu,   // a series taken up from a file starts here
  NormalEnd,
  AbortEnd,
  Stop,            // the run cannot go on (its message is shown); exit status 1
};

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
  // Edit mode: the file being edited, and the years of the series loaded from it.
  std::string editFileName;
  int loadedYearCount = 0;
  // Edit and append modes: the stop marker of the series taken up.
  int fileStopMarker = -9999;
  // Append mode: the file's last line has no line end; the first series
  // written to it starts with one.
  bool lineEndFirst = false;
  // Append mode: the file's own line end, kept by the lines added to it.
  std::string appendLineEnd = "\n";
};

}  // namespace rwm
