#pragma once
// How signals end a run. Hang-up, termination and quit end it at once, as
// they always did: the journal is current at every moment, so nothing shown
// is lost. Ctrl-C at a prompt ends it the same way, after one line of notice
// (what the journal keeps); Ctrl-C while the display is awaited stays the way
// into the interrupt menu. While a write-out is under way all four wait.
#include <signal.h>

#include <string>
#include <string_view>

namespace rwm {

// From the start of the run; a Ctrl-C the run was started to ignore stays
// ignored.
void catchInterruptAtPrompts();

// The line Ctrl-C writes on its way out ("" for none), set whenever it
// changes; it is written on a line of its own.
void setInterruptNotice(std::string_view line);

// A write beyond the largest file size the process may write fails, and is
// told as its file's failure (EFBIG), instead of ending the run unannounced.
void failWritesBeyondTheSizeLimit();

// A file the run is making and has not finished: while the object lives, a
// hang-up, Ctrl-C, quit, termination or broken pipe that ends the run removes
// it first (see removeUnfinishedFilesOnEndingSignals). Made with the ending
// signals held, so none comes between the file's making and its entry here.
// At most four at once; a further one, or a path over 4095 bytes, is not
// entered (`entered()` false).
class RemovedIfRunEnds {
 public:
  explicit RemovedIfRunEnds(const std::string& path);
  ~RemovedIfRunEnds();
  RemovedIfRunEnds(const RemovedIfRunEnds&) = delete;
  RemovedIfRunEnds& operator=(const RemovedIfRunEnds&) = delete;
  bool entered() const { return slot_ >= 0; }

 private:
  int slot_ = -1;
};

// From now on the signals that end the run remove the unfinished files first
// and then end it as they would have; a signal the run was started to ignore
// stays ignored.
void removeUnfinishedFilesOnEndingSignals();

// Hang-up, termination, quit and Ctrl-C wait while an object lives; any that
// came meanwhile take effect when it ends.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace rwm
