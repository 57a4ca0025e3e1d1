#pragma once
// Subsystem interface for measuring a series: initialization, the measuring
// loop, the interrupt menu and the commands that re-position measuring.
#include <string>

#include "common/dialogue.h"
#include "config/instrument_config.h"
#include "control/run_state.h"
#include "display/display_port.h"
#include "measure/series_buffer.h"

namespace rwm {

struct MeasureContext {
  Dialogue& dialogue;
  SeriesBuffer& series;
  const ProgramOptions& options;
  const InstrumentConfig& config;
  DisplayPort& display;
  // Edit mode: the number of years of the series as loaded from its file.
  int loadedYearCount = 0;
  std::string helpFile = "rwm.doc";
};

enum class InitOutcome { Measure, InterruptMenu, Abort };
// The "Series Initialization Data" screen; Measure means startMeasuring next.
InitOutcome initializeSeries(MeasureContext& context);

// Both return when measuring is interrupted (a lower reading, a read error,
// Ctrl-C, a full series); the interrupt menu comes next.
void startMeasuring(MeasureContext& context);
void resumeMeasuring(MeasureContext& context);

enum class MenuOutcome {
  Write,          // w, or q answered true: the write-out
  Abort,          // q answered false: the abort ending
  Resume,         // c, rs, r, so answered false: resumeMeasuring
  Reinitialize,   // so answered true: initializeSeries again
};
// Shows the menu and carries out commands until one leaves it.
MenuOutcome interruptMenu(MeasureContext& context);

}  // namespace rwm
