#pragma once
// What the write-out of a series tells the journal that keeps the series,
// and asks of it. The write-out lives beside the files it writes; the journal
// above it implements this, so a death at any byte of a write-out can be
// undone by the next start, and what other runs left unfinished in these
// files is undone before this write-out's first byte.
#include <sys/types.h>

#include <string>
#include <vector>

#include "common/screen_lines.h"
#include "files/file_locks.h"

namespace rwm {

// A file of a write-out and the length it had, under its lock, before the
// write-out put a byte into it.
struct FileLength {
  std::string name;
  off_t length = 0;
  // Read back: the write-out began to write it. Journals of earlier builds
  // mark no file, and every file of theirs counts as begun.
  bool begun = true;
};

class WriteOutJournal {
 public:
  virtual ~WriteOutJournal() = default;

  // With the write-out's own files (`own`) and everything it holds
  // (`locked`) locked: the further files it must lock before it goes on,
  // those of write-outs that other runs left unfinished in its files.
  virtual std::vector<std::string> filesToLockWith(const std::vector<OpenFileName>& own,
                                                   const std::vector<OpenFileName>& locked) = 0;
  // With every file locked: what those runs left undone; the lines that say so.
  virtual ScreenLines undoUnfinished() = 0;

  // Before the first byte goes out, with every file's length under its lock
  // (the first file counts as begun); before the first byte goes to each
  // further file; after a failed write-out was cut back (not when a file
  // could not be: the write-out stays unfinished, to be undone later). All
  // reach the disk before the write-out goes on.
  virtual void writeOutBegun(const std::vector<FileLength>& files) = 0;
  virtual void writingFile(const std::string& name) = 0;
  virtual void writeOutUndone() = 0;
  // Every file is whole and synced: the series is saved, and its journal
  // goes before any other run may write these files.
  virtual void writeOutSaved() = 0;
  // True when the journal holds the series and the write-out's marks.
  virtual bool keepsSeries() const = 0;
  // The journal's absolute path, for the marks beside the files: a run that
  // undoes the write-out from them finds the journal that keeps the series.
  // "" when the run keeps none.
  virtual std::string path() const = 0;
};

}  // namespace rwm
