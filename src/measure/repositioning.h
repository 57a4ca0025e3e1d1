#pragma once
// The interrupt menu's commands that send the operator back along the core.
#include "measure/measuring.h"

namespace rwm {

// Takes back the years the operator names; false (after a message) when that
// many cannot be taken back, and the menu is shown again.
bool remeasure(MeasureContext& context);

// Reinitialize when the operator wants a new identity or first year; Resume
// when the series starts again from its first year (in edit mode, after the
// loaded years).
MenuOutcome startOver(MeasureContext& context);

}  // namespace rwm
