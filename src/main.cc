// rwm and rwm18: the same program, built with the display read size each
// display link needs.
#include <iostream>
#include <string>
#include <vector>

#include "control/driver.h"
#include "crossdate/crossdate.h"
#include "display/serial_port.h"

#ifndef RWM_READ_SIZE
#error "RWM_READ_SIZE must be set by the build"
#endif

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--crossdate")
    return rwm::runCrossdate(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  rwm::StdTerminal terminal;
  rwm::SerialDisplayPort display(RWM_READ_SIZE, terminal);
  return rwm::runProgram(terminal, display);
}
