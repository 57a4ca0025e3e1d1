#pragma once
// A run that died inside a write-out may have left part of its series in the
// files, or all of it without the journal's removal. Its journal holds every
// file's length from before the write-out and marks each file the write-out
// began to write; what it put there is known from the series. Undoing it
// removes exactly that again, and nothing from a file it never began, so no
// line another run saved later is taken for its own however alike it looks.
//
// It is undone by whichever comes first: the start that takes the journal
// over, at once, or a run whose own write-out goes to one of its files,
// before that write-out's first byte. Either holds the locks of all the
// files, reads the journal under them and marks it "writeOutUndone": it is
// never undone twice, and no run appends after it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/dialogue.h"
#include "common/screen_lines.h"
#include "files/file_locks.h"
#include "journal/journal_file.h"
#include "journal/journal_format.h"

namespace rwm {

// At start, with the journal this run took over (held) and its text: the
// unfinished write-out it records undone, and the journal marked. The lines
// tell what was left as it is, for the screen after the start screen.
ScreenLines undoTakenOverWriteOut(JournalFile& journal, const std::string& text, Dialogue& dialogue);

// The unfinished write-out of a run that ended, recorded in a journal found
// beside the files of another run's write-out.
struct DeadWriteOut {
  std::string journalPath;
  std::string journalText;
  std::string directory;  // where its names are: "" for the working directory, else "DIR/"
  std::unique_ptr<RecoveredRun> run;
  // The files it began to write, by their paths from here.
  std::vector<std::string> paths;
};

// With the files of a write-out (`locked`, by their names from here) locked:
// the unfinished write-outs recorded in the journal of the working directory
// and in those of the files' directories (not this run's own, for which
// `isOwnJournal` is true) that began to write one of them.
std::vector<DeadWriteOut> findDeadWriteOuts(const std::vector<OpenFileName>& locked,
                                            const std::function<bool(const std::string&)>& isOwnJournal);

// The paths of its files that are not among `locked`: they must be locked
// too before it is undone.
std::vector<std::string> filesNotAmong(const DeadWriteOut& dead, const std::vector<OpenFileName>& locked);

// Undoes it, every one of its files being locked, and marks its journal; the
// lines that say so (one when something was taken out, and one for each
// file left as it is).
ScreenLines undoDeadWriteOut(const DeadWriteOut& dead);

}  // namespace rwm
