#pragma once
// One reading from the display. The measuring loop and the probe depend on
// this seam only; the serial implementation and the tests' fakes stand behind
// it.
#include <string>

#include "display/display_model.h"
#include "display/display_reply.h"

namespace rwm {

// A reply's result when the operator pressed Ctrl-C during the reading.
inline constexpr int readInterrupted = -2;

// What the program does while it waits for the display (bringing its journal
// to the disk): the wait ends for it when it is due, however long the display
// is silent. It must not touch the screen.
class WaitingWork {
 public:
  virtual ~WaitingWork() = default;
  // Milliseconds until the work is due (0: now), -1 when none is.
  virtual int millisecondsUntilDue() = 0;
  virtual void duringWait() = 0;
};

class DisplayPort {
 public:
  virtual ~DisplayPort() = default;
  // The work done while a reading is awaited; none unless set.
  virtual void setWaitingWork(WaitingWork* work) { (void)work; }
  // One reply into `buffer` (displayReplySize bytes, cleared by the caller),
  // as it came. Returns the byte count, -1 on failure, 0 at end of file, or
  // readInterrupted.
  virtual int readReply(const char* portPath, char* buffer, char displayCode) = 0;
  // Whether a reading could use the device at all, asked before the first
  // one; false with the reason in one line. Nothing is read.
  virtual bool canOpen(const char* portPath, std::string* reason) {
    (void)portPath;
    (void)reason;
    return true;
  }
  // Why the last reading failed, for a port that keeps it for its caller
  // instead of showing it; empty otherwise.
  virtual std::string lastFailure() const { return std::string(); }
  // A reading as the measuring loop and the probe take it: readReply with
  // the model's code, the reply read by the model's layout.
  DisplayReply readport(const char* portPath, const DisplayModel& model);
};

}  // namespace rwm
