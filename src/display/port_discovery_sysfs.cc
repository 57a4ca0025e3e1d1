// Serial devices from sysfs: every tty class entry backed by a real device.
#include "display/port_discovery.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>

#include "common/file_system.h"
#include "common/posix_file.h"

namespace rwm {
namespace {

std::string joined(const std::string& directory, const std::string& name) {
  if (directory.empty() || directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

// Consoles, pseudo terminals and the like live under /sys/devices/virtual.
bool isVirtualDevice(const std::string& device) {
  std::string resolved;
  if (fileSystem().resolvePath(device, &resolved) != 0) return true;
  std::istringstream components(resolved);
  bool afterDevices = false;
  for (std::string component; std::getline(components, component, '/');) {
    if (component.empty()) continue;
    if (afterDevices && component == "virtual") return true;
    afterDevices = component == "devices";
  }
  return false;
}

// The serial core reports port type 0 for a port without a UART behind it,
// such as the 8250 driver's placeholder ttyS ports.
bool hasUnknownUart(const std::string& entry) {
  std::string text, error;
  if (readTextFile(joined(entry, "type"), &text, &error, 4096) != ReadStatus::Read) return false;
  std::istringstream typeText(text);
  int type = -1;
  typeText >> type;
  return typeText && type == 0;
}

}  // namespace

std::vector<SerialDevice> listSysfsSerialDevices(const PortDiscoveryRoots& roots,
                                                 std::string* error) {
  std::vector<SerialDevice> devices;
  const std::string classDir = joined(joined(roots.sys, "class"), "tty");
  std::vector<std::string> names;
  if (fileSystem().listDirectory(classDir, &names) != 0) {
    if (error) *error = "cannot list serial devices in " + classDir + ": " + std::strerror(errno);
    return devices;
  }
  for (const std::string& name : names) {
    const std::string entry = joined(classDir, name);
    const std::string device = joined(entry, "device");
    FileStatus info;
    if (fileSystem().statusOf(device, &info, true) != 0 || isVirtualDevice(device) || hasUnknownUart(entry))
      continue;
    std::string path = joined(roots.dev, name);
    devices.push_back({name, path, path});
  }
  std::sort(devices.begin(), devices.end(),
            [](const SerialDevice& a, const SerialDevice& b) { return a.baseName < b.baseName; });
  return devices;
}

}  // namespace rwm
