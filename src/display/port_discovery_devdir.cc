// Serial devices from the device directory: every call-out device cu.NAME,
// paired with its dial-in device tty.NAME.
#include "display/port_discovery.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace rwm {
namespace {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

bool exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

}  // namespace

std::vector<SerialDevice> listCalloutSerialDevices(const PortDiscoveryRoots& roots,
                                                   std::string* error) {
  std::vector<SerialDevice> devices;
  std::unique_ptr<DIR, DirCloser> dir(opendir(roots.dev.c_str()));
  if (!dir) {
    if (error)
      *error = "cannot list serial devices in " + roots.dev + ": " + std::strerror(errno);
    return devices;
  }
  const std::string callout = "cu.";
  while (const dirent* entry = readdir(dir.get())) {
    std::string fileName = entry->d_name;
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
