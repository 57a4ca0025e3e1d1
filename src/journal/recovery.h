#pragma once
// A journal an earlier run left: its series is offered at start, recovered
// into this run, or put aside.
#include <memory>
#include <string>

#include "common/dialogue.h"
#include "journal/journal_file.h"
#include "journal/journal_format.h"

namespace rwm {

// After the start screen's pause, with the journal this run took over (held,
// or found unreadable; a write-out it left unfinished already undone): the
// recovery question, or the damaged journal's message. When the operator
// recovers the series, `*recovered` holds it until the run start has read
// the setup file; a journal discarded or damaged is put aside under another
// name. False when the journal can be neither read nor put aside: the run
// cannot go on.
bool takeUpJournal(Dialogue& dialogue, JournalFile& journal, JournalFile::Found found, const std::string& text,
                   const std::string& error, std::unique_ptr<RecoveredRun>* recovered);

}  // namespace rwm
