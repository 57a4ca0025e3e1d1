/*
 * Runs rwm --setup: it reads the operands into a display model, a device path and a force flag,
 * then checks them and writes rwmsetup. Each refusal goes through refused, which writes one
 * wrapped message to standard error and returns the exit status. The steps run in a fixed order.
 * Command-line errors come first and give status 2. Then come an existing rwmsetup without
 * --force, a device that cannot be opened and a failed write, each giving status 1. Nothing is
 * written until every check before the write has passed.
 */
#include "probe/setup_command.h"

#include <algorithm>

#include "common/posix_file.h"
#include "common/visible_text.h"
#include "config/setup_file.h"
#include "display/port_discovery.h"
#include "probe/probe_lines.h"

namespace rwm {
namespace {

// --force is taken out wherever it stands, so "1 --force /dev/ttyS0" reads the same as "1
// /dev/ttyS0 --force".
constexpr std::string_view forceOption = "--force";

struct SetupRequest {
  const DisplayModel* model = nullptr;
  std::string devicePath;
  bool force = false;
};

// Why rwmsetup cannot hold this path, or "": its line keeps 30 characters,
// and a run reads the path up to the first blank.
std::string unkeptPathReason(const std::string& path) {
  if (path.empty()) return "the device path is empty";
  // The byte is made unsigned so that bytes above 127 are not read as negative and caught by "<= '
  // '". This catches the blank, control bytes 0 to 31, and 127.
  const bool blankOrControl = std::any_of(path.begin(), path.end(), [](char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 127;
  });
  if (blankOrControl) return "rwmsetup cannot keep a blank or a control byte in the device path";
  if (path.size() > static_cast<size_t>(portNameLength))
    return "the device path has " + std::to_string(path.size()) + " characters; rwmsetup holds " +
           std::to_string(portNameLength) + " at most";
  return "";
}

bool parseRequest(const std::vector<std::string>& operands, SetupRequest* request, std::string* error) {
  std::vector<std::string> named;
  for (const std::string& operand : operands) {
    if (operand == forceOption)
      request->force = true;
    else
      named.push_back(operand);
  }
  // This covers both no named operands and a TYPE given without a DEVICE.
  if (named.size() < 2) {
    *error = "--setup needs TYPE DEVICE [--force]";
    return false;
  }
  if (named.size() > 2) {
    *error = "unexpected argument '" + visibleText(named[2]) + "' after TYPE DEVICE";
    return false;
  }
  request->model = displayTypeOperand(named[0], error);
  if (!request->model) return false;
  request->devicePath = named[1];
  *error = unkeptPathReason(request->devicePath);
  return error->empty();
}

void writeLines(Terminal& terminal, const ScreenLines& lines, bool toError) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  if (toError)
    terminal.writeError(text);
  else
    terminal.write(text);
}

int refused(Terminal& terminal, std::string_view programName, const std::string& why, int status) {
  writeLines(terminal, probeMessage(std::string(programName) + " --setup: " + why), true);
  return status;
}

}  // namespace

const DisplayModel* displayTypeOperand(const std::string& operand, std::string* error) {
  const DisplayModel* model =
      operand.size() == 1 && operand[0] >= '1' ? displayModel(operand[0] - '0') : nullptr;
  if (!model) *error = "the display type must be 1, 2, 3 or 4, not '" + visibleText(operand) + "'";
  return model;
}

int runSetupCommand(const std::vector<std::string>& operands, std::string_view programName, Terminal& terminal,
                    DisplayPort& display) {
  SetupRequest request;
  std::string error;
  if (!parseRequest(operands, &request, &error)) return refused(terminal, programName, error, 2);
  // The existing file is checked before the device, so a refusal for lack of --force never touches
  // the device.
  const bool replacing = fileExists(setupFileName);
  if (replacing && !request.force)
    return refused(terminal, programName, std::string(setupFileName) + " is here already; give --force to replace it",
                   1);
  // The device is checked before the write, so a path that cannot be opened leaves any existing
  // rwmsetup as it was.
  if (!display.canOpen(request.devicePath.c_str(), &error)) return refused(terminal, programName, error, 1);
  if (!writeSetupFile(request.model->type, request.devicePath, &error))
    return refused(terminal, programName, error, 1);

  writeLines(terminal,
             {std::string(replacing ? "Replaced " : "Wrote ") + setupFileName + " for display type " +
              std::to_string(request.model->type) + " (" + request.model->name + "):"},
             false);
  // The echo comes from setupFileText with the same type and path as the write.
  terminal.write(setupFileText(request.model->type, request.devicePath));
  // The flush sends the echo out before the exit status is returned.
  terminal.flush();
  return 0;
}

}  // namespace rwm
