#include "probe/probe.h"

#include <chrono>

#include "config/setup_file.h"
#include "probe/probe_lines.h"
#include "probe/setup_command.h"

namespace rwm {
namespace {

struct ProbeTarget {
  std::string devicePath;
  const DisplayModel* model = nullptr;
};

// A refusal that concerns the display type, told with which number is which display.
std::string withTypeList(const std::string& error) {
  return error + "\n" + displayTypeList("TYPE, the display: ");
}

// The device and display model to listen for: from the operands, or from
// rwmsetup as a run reads it. False with the message and the exit status.
bool probeTarget(const std::vector<std::string>& operands, ProbeTarget* target, std::string* error,
                 int* status) {
  if (operands.size() == 2) {
    target->devicePath = operands[0];
    target->model = displayTypeOperand(operands[1], error);
    *status = 2;
    if (!target->model) *error = withTypeList(*error);
    return target->model != nullptr;
  }
  *status = 1;
  InstrumentConfig config;
  switch (readSetupFile(config, error)) {
    case ReadStatus::Missing:
      *error = withTypeList(std::string("no ") + setupFileName +
                            " here: give the device and the display type, or run the program once"
                            " to write it");
      return false;
    case ReadStatus::Failed:
      return false;
    case ReadStatus::Read:
      break;
  }
  completeConfig(config);
  target->devicePath = config.devicePath;
  target->model = displayModel(config.displayType);
  *error = withTypeList(std::string(setupFileName) + ": display type " +
                        std::to_string(config.displayType) + " is none of 1 to 4");
  return target->model != nullptr;
}

void writeLines(Terminal& terminal, const ScreenLines& lines) {
  for (const std::string& line : lines) terminal.write(line + "\n");
}

void refuse(Terminal& terminal, std::string_view programName, const std::string& error) {
  std::string text;
  for (const std::string& line : probeMessage(std::string(programName) + " --probe: " + error))
    text += line + "\n";
  terminal.writeError(text);
}

}  // namespace

int runProbe(const std::vector<std::string>& operands, std::string_view programName, int readSize,
             Terminal& terminal, DisplayPort& display) {
  ProbeTarget target;
  std::string error;
  int status = 0;
  if (!probeTarget(operands, &target, &error, &status)) {
    refuse(terminal, programName, error);
    return status;
  }
  // A device that cannot be used is all there is to say: nothing is listened to.
  if (!display.canOpen(target.devicePath.c_str(), &error)) {
    refuse(terminal, programName, error);
    return 1;
  }
  writeLines(terminal, probeHeading(target.devicePath, *target.model, readSize));

  const auto start = std::chrono::steady_clock::now();
  int replies = 0;
  // Ctrl-C during a reading ends the probe; in the moment between two
  // readings it ends the program as it always does.
  for (;;) {
    terminal.flush();
    const DisplayReply reply = display.readport(target.devicePath.c_str(), *target.model);
    std::chrono::duration<double> since = std::chrono::steady_clock::now() - start;
    if (reply.status == DisplayReplyStatus::Interrupted) break;
    if (reply.status == DisplayReplyStatus::Failed) {
      // The line failed after all (an adapter pulled out): why, then the end.
      const std::string failure = display.lastFailure();
      if (!failure.empty()) writeLines(terminal, probeMessage(failure));
      terminal.write(probeEnding(replies) + "\n");
      terminal.flush();
      return 1;
    }
    ++replies;
    writeLines(terminal, probeReplyLines(since.count(), reply, *target.model));
  }
  terminal.write("\n" + probeEnding(replies) + "\n");
  terminal.flush();
  return 0;
}

}  // namespace rwm
