// Serial devices from the device directory: every call-out device cu.NAME,
// paired with its dial-in device tty.NAME.
#include "display/port_discovery.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "common/file_system.h"

namespace rwm {
namespace {

bool exists(const std::string& path) {
  FileStatus info;
  return fileSystem().statusOf(path, &info, true) == 0;
}

}  // namespace

std::vector<SerialDevice> listCalloutSerialDevices(const PortDiscoveryRoots& roots,
                                                   std::string* error) {
  std::vector<SerialDevice> devices;
  std::vector<std::string> fileNames;
  if (fileSystem().listDirectory(roots.dev, &fileNames) != 0) {
    if (error)
      *error = "cannot list serial devices in " + roots.dev + ": " + std::strerror(errno);
    return devices;
  }
  const std::string callout = "cu.";
  for (const std::string& fileName : fileNames) {
    if (fileName.compare(0, callout.size(), callout) != 0 || fileName.size() == callout.size())
      continue;
    std::string name = fileName.substr(callout.size());
    std::string dialin = roots.dev + "/tty." + name;
    // A call-out device without its dial-in twin is listed with an empty dial-in path.
    devices.push_back({name, exists(dialin) ? dialin : std::string(), roots.dev + "/" + fileName});
  }
  std::sort(devices.begin(), devices.end(),
            [](const SerialDevice& a, const SerialDevice& b) { return a.baseName < b.baseName; });
  return devices;
}

}  // namespace rwm
