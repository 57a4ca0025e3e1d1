// Serial devices from sysfs: every tty class entry backed by a real device.
#include "display/port_discovery.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace rwm {
namespace {

namespace fs = std::filesystem;

// Consoles, pseudo terminals and the like live under /sys/devices/virtual.
bool isVirtualDevice(const fs::path& device) {
  std::error_code error;
  fs::path resolved = fs::canonical(device, error);
  if (error) return true;
  bool afterDevices = false;
  for (const fs::path& component : resolved) {
    if (afterDevices && component == "virtual") return true;
    afterDevices = component == "devices";
  }
  return false;
}

// The serial core reports port type 0 for a port without a UART behind it,
// such as the 8250 driver's placeholder ttyS ports.
bool hasUnknownUart(const fs::path& entry) {
  std::ifstream typeFile(entry / "type");
  if (!typeFile) return false;
  int type = -1;
  typeFile >> type;
  return typeFile && type == 0;
}

}  // namespace

std::vector<SerialDevice> listSysfsSerialDevices(const PortDiscoveryRoots& roots,
                                                 std::string* error) {
  std::vector<SerialDevice> devices;
  fs::path classDir = fs::path(roots.sys) / "class" / "tty";
  std::error_code listError;
  fs::directory_iterator entries(classDir, listError);
  if (listError) {
    if (error)
      *error = "cannot list serial devices in " + classDir.string() + ": " + listError.message();
    return devices;
  }
  // Stepping with an error code: an entry vanishing meanwhile ends the list
  // rather than throwing.
  for (; entries != fs::directory_iterator(); entries.increment(listError)) {
    fs::path entry = entries->path();
    std::error_code ignored;
    fs::path device = entry / "device";
    if (!fs::exists(device, ignored) || isVirtualDevice(device) || hasUnknownUart(entry)) continue;
    std::string name = entry.filename().string();
    std::string path = (fs::path(roots.dev) / name).string();
    devices.push_back({name, path, path});
  }
  std::sort(devices.begin(), devices.end(),
            [](const SerialDevice& a, const SerialDevice& b) { return a.baseName < b.baseName; });
  return devices;
}

}  // namespace rwm
