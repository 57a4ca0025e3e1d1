#include "measure/measuring.h"

namespace rwm {

// Placeholders until measuring is built.
InitOutcome initializeSeries(MeasureContext&) { return InitOutcome::Abort; }
void startMeasuring(MeasureContext&) {}
void resumeMeasuring(MeasureContext&) {}
MenuOutcome interruptMenu(MeasureContext&) { return MenuOutcome::Abort; }

}  // namespace rwm
