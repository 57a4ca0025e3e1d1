#pragma once
// How signals end a run. Hang-up, termination and quit end it at once, as
// they always did: the journal is current at every moment, so nothing shown
// is lost. Ctrl-C at a prompt ends it the same way, after one line of notice
// (what the journal keeps); Ctrl-C while the display is awaited stays the way
// into the interrupt menu. While a write-out is under way all four wait.
#include <signal.h>

#include <string_view>

namespace rwm {

// From the start of the run; a Ctrl-C the run was started to ignore stays
// ignored.
void catchInterruptAtPrompts();

// The line Ctrl-C writes on its way out ("" for none), set whenever it
// changes; it is written on a line of its own.
void setInterruptNotice(std::string_view line);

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
