#pragma once
// One reading from the display. The measuring loop depends on this seam only;
// the serial implementation and the tests' fakes stand behind it.

namespace rwm {

// readport's result when the operator pressed Ctrl-C while it waited.
inline constexpr int readInterrupted = -2;

// What the program does while it waits for the display, about once a second
// (bringing its journal to the disk); it must not touch the screen.
class WaitingWork {
 public:
  virtual ~WaitingWork() = default;
  virtual void duringWait() = 0;
};

class DisplayPort {
 public:
  virtual ~DisplayPort() = default;
  // The work done while a reading is awaited; none unless set.
  virtual void setWaitingWork(WaitingWork* work) { (void)work; }
  // Reads one reply into `buffer` (displayReplySize bytes, cleared by the
  // caller). Returns the byte count, -1 on failure, 0 at end of file, or
  // readInterrupted.
  virtual int readport(const char* portPath, char* buffer, char displayCode) = 0;
};

}  // namespace rwm
