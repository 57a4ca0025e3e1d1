#pragma once
// A journal an earlier run left: its series is offered at start, recovered
// into this run, or put aside.
#include <string>

#include "control/journal_file.h"
#include "control/program.h"

namespace rwm {

// After the start screen's pause, with the journal this run took over (held,
// or found unreadable; a write-out it left unfinished already undone): the
// recovery question, or the damaged journal's message. Returns RunStart, or Stop when the journal can be neither read nor
// put aside. When the operator recovers the series, the program holds it
// until the run start has read the setup file.
State takeUpJournal(Program& program, JournalFile::Found found, const std::string& text,
                    const std::string& error);

// At the end of the run start, when a series is being recovered: the run as
// the journal had it, at the interrupt menu. Stop when its record file
// cannot be opened.
State resumeRecoveredRun(Program& program);

}  // namespace rwm
