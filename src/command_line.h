#pragma once
// What the program was asked to do on its command line, and the texts it
// prints for the answers that need no measuring.
#include <string>
#include <string_view>
#include <vector>

namespace rwm {

// Which build is running: its name, version and display read size.
struct ProgramIdentity {
  std::string_view name;
  std::string_view version;
  int readSize;
};

enum class Command {
  Measure,  // no argument: the interactive program in the current directory
  Help,
  Version,
  Crossdate,  // the dating check of a ring-width file; writes nothing
  Probe,      // each reply of the display shown as it comes; writes nothing
  Setup,      // rwmsetup written for a display type and device, without the dialogue
  Check,      // measuring with the crossdating check: --check, or --master FILE
  Usage,    // arguments that ask for nothing known; `error` says which
};

struct Invocation {
  Command command = Command::Measure;
  std::vector<std::string> operands;  // what follows the command's own word
  std::string error;
};

// `arguments` without the program's own name (argv[1] onwards).
Invocation parseCommandLine(const std::vector<std::string>& arguments);

// Each text ends with a line end.
std::string usageText(const ProgramIdentity& program);
std::string helpText(const ProgramIdentity& program);
std::string versionText(const ProgramIdentity& program);
// Every option word the command line takes ("-h", "--help", "--lags" ...),
// each once, in the order of the usage: what --help, the manual pages'
// synopses and the README all name.
std::vector<std::string> optionWords();

// A refused command line: its reason, then the usage.
std::string usageErrorText(const ProgramIdentity& program, const std::string& error);

}  // namespace rwm
