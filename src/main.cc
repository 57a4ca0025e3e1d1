// rwm and rwm18: the same program, built with the display read size each
// display link needs.
#include "control/driver.h"
#include "display/serial_port.h"

#ifndef RWM_READ_SIZE
#error "RWM_READ_SIZE must be set by the build"
#endif

int main() {
  rwm::StdTerminal terminal;
  rwm::SerialDisplayPort display(RWM_READ_SIZE, terminal);
  return rwm::runProgram(terminal, display);
}
