#pragma once
// The display on a serial line.
#include <sys/types.h>

#include <string>

#include "common/fault_points.h"
#include "common/terminal.h"
#include "display/display_port.h"

namespace rwm {

class SerialDisplayPort : public DisplayPort {
 public:
  // How a reading that fails is told: on the measuring program's screens as
  // its operators have always seen it (the lines of the settings call and of
  // the read, then the reason), or kept for the caller (lastFailure), which
  // tells the reason alone.
  enum class Failures { shown, kept };

  // readSize: the most bytes one reading asks for (16 for rwm, 18 for rwm18).
  // Diagnostics go to the terminal. A reply without a line end is over when
  // the line has been quiet for quietMilliseconds after its last byte.
  SerialDisplayPort(int readSize, Terminal& terminal, Failures failures = Failures::shown,
                    int quietMilliseconds = 100)
      : readSize_(readSize),
        quietMilliseconds_(faults::number("quiet milliseconds", quietMilliseconds)),
        terminal_(terminal),
        failures_(failures) {}
  int readReply(const char* portPath, char* buffer, char displayCode) override;
  void setWaitingWork(WaitingWork* work) override { work_ = work; }
  // Opens the device as a reading does, without waiting, and closes it.
  bool canOpen(const char* portPath, std::string* reason) override;
  std::string lastFailure() const override { return failure_; }

 private:
  void refuseDevice(const std::string& reason);
  void readFailed(const char* portPath, ssize_t count, int error);

  WaitingWork* work_ = nullptr;
  int readSize_;
  int quietMilliseconds_;
  Terminal& terminal_;
  Failures failures_;
  std::string failure_;
};

}  // namespace rwm
