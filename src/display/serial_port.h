#pragma once
// The display on a serial line.
#include <string>

#include "common/terminal.h"
#include "display/display_port.h"

namespace rwm {

class SerialDisplayPort : public DisplayPort {
 public:
  // readSize: the most bytes one reading asks for (16 for rwm, 18 for rwm18).
  // Diagnostics go to the terminal. A reply without a line end is over when
  // the line has been quiet for quietMilliseconds after its last byte.
  SerialDisplayPort(int readSize, Terminal& terminal, int quietMilliseconds = 100)
      : readSize_(readSize), quietMilliseconds_(quietMilliseconds), terminal_(terminal) {}
  int readReply(const char* portPath, char* buffer, char displayCode) override;
  void setWaitingWork(WaitingWork* work) override { work_ = work; }

 private:
  void refuseDevice(const std::string& reason);

  WaitingWork* work_ = nullptr;
  int readSize_;
  int quietMilliseconds_;
  Terminal& terminal_;
};

}  // namespace rwm
