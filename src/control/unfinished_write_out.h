#pragma once
// A run that died inside a write-out may have left part of its series in the
// files, or all of it without the journal's removal. Its journal holds every
// file's length from before the write-out; what the write-out puts after
// that length is known from the series. Recovering the journal removes it
// again, so that the next write-out leaves every file holding the series
// once and the record file its line once.
#include "common/dialogue.h"
#include "control/journal_format.h"

namespace rwm {

// Cuts every file back to its length from before the write-out when what
// follows is this series' text or the start of it; a file that holds
// anything else there is left as it is, with a line saying so. Each file is
// locked while it is looked at.
void undoUnfinishedWriteOut(Dialogue& dialogue, const RecoveredRun& run);

}  // namespace rwm
