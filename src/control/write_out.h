#pragma once
// Saving the series in hand: its record line and its widths in the decadal
// layout, then the question whether to measure another.
#include "control/state.h"
#include "files/locked_append.h"

namespace rwm {

// Next state: InterruptMenu when the files could not be written (they are
// left as they were and the series stays in hand), else SeriesDispatch,
// Series or NormalEnd by the operator's answer.
State writeOut(WriteOutContext& context);

}  // namespace rwm
