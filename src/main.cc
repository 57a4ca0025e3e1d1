// rwm and rwm18: the same program, built with the display read size each
// display link needs.
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "command_line.h"
#include "common/visible_text.h"
#include "control/driver.h"
#include "crossdate/crossdate.h"
#include "display/serial_port.h"
#include "probe/probe.h"
#include "probe/setup_command.h"

#if !defined(RWM_READ_SIZE) || !defined(RWM_PROGRAM_NAME) || !defined(RWM_VERSION)
#error "RWM_READ_SIZE, RWM_PROGRAM_NAME and RWM_VERSION must be set by the build"
#endif

namespace {

// A text that could not be written (a full disk, a closed standard output)
// is no success.
int printed(std::ostream& stream, const std::string& text) {
  stream << text << std::flush;
  return stream ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const rwm::ProgramIdentity program{RWM_PROGRAM_NAME, RWM_VERSION, RWM_READ_SIZE};
  const rwm::Invocation invocation =
      rwm::parseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  switch (invocation.command) {
    case rwm::Command::Help:
      return printed(std::cout, rwm::helpText(program));
    case rwm::Command::Version:
      return printed(std::cout, rwm::versionText(program));
    case rwm::Command::Usage:
      std::cerr << rwm::usageErrorText(program, invocation.error);
      return 2;
    case rwm::Command::Crossdate:
      return rwm::runCrossdate(invocation.operands, std::cout, std::cerr);
    case rwm::Command::Probe:
    case rwm::Command::Setup:
    case rwm::Command::Measure:
    case rwm::Command::Check:
      break;
  }
  // The master is read before the run starts: a file that cannot be used
  // stops it before its first screen.
  rwm::RunCheckChoice check;
  std::string why;
  if (invocation.command == rwm::Command::Check && !rwm::chooseRunCheck(invocation.operands, &check, &why)) {
    std::cerr << program.name << " --master: " << rwm::visibleText(why) << '\n';
    return 2;
  }
  rwm::StdTerminal terminal;
  if (invocation.command == rwm::Command::Probe || invocation.command == rwm::Command::Setup) {
    // The probe and the set-up tell why a device cannot be used in their own lines.
    rwm::SerialDisplayPort display(RWM_READ_SIZE, terminal, rwm::SerialDisplayPort::Failures::kept);
    if (invocation.command == rwm::Command::Setup)
      return rwm::runSetupCommand(invocation.operands, program.name, terminal, display);
    return rwm::runProbe(invocation.operands, program.name, RWM_READ_SIZE, terminal, display);
  }
  rwm::SerialDisplayPort display(RWM_READ_SIZE, terminal);
  return rwm::runProgram(terminal, display, std::move(check));
}
