#pragma once
// Subsystem interface for measuring a series: initialization, the measuring
// loop, the interrupt menu and the commands that re-position measuring.
#include <string>

#include "common/dialogue.h"
#include "common/run_state.h"
#include "config/instrument_config.h"
#include "display/display_port.h"
#include "measure/dating_check.h"
#include "measure/dating_watch.h"
#include "measure/menu_command.h"
#include "measure/series_buffer.h"
#include "measure/series_journal.h"

namespace rwm {

struct MeasureContext;

// The interrupt menu's editing commands (insert, view, delete, shift, help
// and the answer to an unknown command) belong to the series editing
// subsystem, which builds on this one; the driver hands them to the menu.
class SeriesEditing {
 public:
  virtual ~SeriesEditing() = default;
  // Carries out one editing command on the series in hand; the menu is shown
  // again afterwards.
  virtual void carryOut(MenuCommand command, MeasureContext& context) = 0;
};

struct MeasureContext {
  Dialogue& dialogue;
  SeriesBuffer& series;
  const ProgramOptions& options;
  const InstrumentConfig& config;
  DisplayPort& display;
  SeriesEditing& editing;
  SeriesJournal& journal;
  // Edit mode: the number of years of the series as loaded from its file.
  int loadedYearCount = 0;
  // The stop marker of the file the series goes to, which sets the widths
  // it can hold: readings and inserted values beyond them are refused.
  int stopMarker = -9999;
  std::string helpFile = "rwm.doc";
  // The crossdating check (x), in a run started with it; none otherwise.
  DatingCheck* datingCheck = nullptr;
  // The watch on the latest rings, in a run started with the check.
  DatingWatch* datingWatch = nullptr;
};

enum class InitOutcome { Measure, InterruptMenu, Abort };
// The "Series Initialization Data" screen; Measure means startMeasuring next.
// The series begins in the journal once it is confirmed.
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
