#pragma once
// Saving the series in hand: its record line and its widths in the decadal
// layout, then the question whether to measure another.
#include "control/run_dating_check.h"
#include "control/state.h"
#include "files/locked_append.h"

namespace rwm {

// Next state: InterruptMenu when the files could not be written (they are
// left as they were and the series stays in hand), else SeriesDispatch,
// Series or NormalEnd by the operator's answer. With `datingCheck` (a run
// that checks) the series' check is shown before that question.
State writeOut(WriteOutContext& context, RunDatingCheck* datingCheck = nullptr);

}  // namespace rwm
