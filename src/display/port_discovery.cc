/*
 * Lists the serial devices into portlist.txt and reads their names back into the setup dialogue's
 * table. findport writes one line per device, with each name in brackets. fillPortList later scans
 * each line for brackets and takes what lies between them, so the names come back through the
 * bracket layout that portListLine writes. getportlist reads the file, fills the table and removes
 * the file.
 */
#include "display/port_discovery.h"

#include "common/formats.h"
#include "common/posix_file.h"

namespace rwm {
namespace {

constexpr size_t maxNameLength = 255;
constexpr size_t listLineLength = 256;
// A name's opening bracket must lie in columns 1 to 104.
constexpr size_t lastOpeningColumn = 104;
// Far more than the lines of every serial device a machine has; the file is
// this program's own, written a moment before.
constexpr size_t portListMaxBytes = 1 << 20;

std::string bracketed(std::string_view name) {
  return "[" + std::string(name.substr(0, maxNameLength)) + "]";
}

}  // namespace

std::string portListLine(const SerialDevice& device) {
  return "device " + bracketed(device.baseName) + "  dialin " + bracketed(device.dialinPath) +
         "  callout " + bracketed(device.calloutPath) + "\n";
}

int findport(const PortDiscoveryRoots& roots, Terminal& terminal) {
  std::string listError;
  std::vector<SerialDevice> devices = listSerialDevices(roots, &listError);
  std::string text;
  // The result starts at 1 when listing worked and at 0 when it failed; on failure the empty list
  // is still written.
  int result = listError.empty() ? 1 : 0;
  for (const SerialDevice& device : devices) {
    // Devices before the overlong one stay in the file; that one and every later one are left out.
    if (device.dialinPath.size() > maxDialinLength) {
      result = -1;
      break;
    }
    text += portListLine(device);
  }
  std::string writeError;
  if (!writeTextFile(portListFileName, text, &writeError)) {
    terminal.write(writeError + "\n");
    return 0;
  }
  if (!listError.empty()) terminal.write(listError + "\n");
  return result;
}

void fillPortList(std::string_view text, PortList& portList) {
  portList.fill(spaces(portNameLength));
  int entry = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    // Padding to 256 keeps line[column - 1] in range for every column up to 104, even on a short
    // line.
    std::string line = padRight(text.substr(0, end), listLineLength);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    for (size_t column = 1; column <= lastOpeningColumn; ++column) {
      if (line[column - 1] != '[') continue;
      size_t close = line.find(']', column);
      if (close == std::string::npos) close = line.size();
      ++entry;
      // Names past the 20th are still counted but not stored.
      if (entry <= portListEntries)
        portList(entry) = padRight(line.substr(column, close - column), portNameLength);
      // The scan goes on in the column after the "]".
      column = close + 1;
    }
  }
}

void getportlist(PortList& portList) {
  std::string text, ignored;
  // Any status but Read empties the text, so the table is left all blanks.
  if (readTextFile(portListFileName, &text, &ignored, portListMaxBytes) != ReadStatus::Read)
    text.clear();
  fillPortList(text, portList);
  removeFile(portListFileName);
}

}  // namespace rwm
