/*
 * Checks a configured device path and words the operator's messages for a device that cannot be
 * used. serialDeviceStatus sorts a path into usable, missing or not serial, deviceAccessGroup
 * names the group that may read and write it, and openFailureLine joins the system's error text
 * with the hint from hintFor, naming that group where given.
 */
#include "display/serial_device.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/file_system.h"
#include "common/posix_file.h"
#include "common/visible_text.h"

namespace rwm {
namespace {

// Where the hint for a missing device depends on how the path is written.
bool isBareName(std::string_view path) { return path.find('/') == std::string_view::npos; }

// Empty for any error number without a known cause, so openFailureLine then adds no parentheses.
std::string hintFor(std::string_view path, int error, std::string_view accessGroup) {
  switch (error) {
    case ENOENT:
      // A bare name is looked for in the current directory.
      if (isBareName(path)) return "a device path begins with /dev/";
      return "the adapter may be unplugged, or the name mistyped";
    case EACCES:
    case EPERM:
      if (!accessGroup.empty())
        return "the user may need to be in the " + std::string(accessGroup) + " group";
      return "the user may not use this device; ask the administrator";
    case EBUSY:
      return "another program holds the device";
    case ENXIO:
    case ENODEV:
      return "no hardware answers at this port";
    default:
      return "";
  }
}

}  // namespace

DeviceStatus serialDeviceStatus(const std::string& path) {
  FileStatus info;
  // A system call sees a path only up to its first NUL byte, so such a path is reported as missing
  // instead of naming another file.
  if (path.find('\0') != std::string::npos) return DeviceStatus::Missing;
  if (fileSystem().statusOf(path, &info, true) != 0)
    return errno == ENOENT || errno == ENOTDIR ? DeviceStatus::Missing : DeviceStatus::Usable;
  if (!S_ISCHR(info.mode)) return DeviceStatus::NotSerial;
  int error = 0;
  FileDescriptor device = openDevice(path, O_RDONLY, &error);
  if (!device.isOpen()) return DeviceStatus::Usable;  // the reading will say why
  return ::isatty(device.get()) ? DeviceStatus::Usable : DeviceStatus::NotSerial;
}

std::string deviceAccessGroup(const std::string& path) {
  FileStatus info;
  if (path.find('\0') != std::string::npos || fileSystem().statusOf(path, &info, true) != 0) return "";
  const mode_t groupReadWrite = S_IRGRP | S_IWGRP;
  // Group id 0, or a group lacking either read or write right, gives "": mode 0660 with group
  // dialout gives "dialout", mode 0640 gives "".
  if (info.group == 0 || (info.mode & groupReadWrite) != groupReadWrite) return "";
  const group* entry = ::getgrgid(info.group);
  // Empty as well when the group id has no entry in the group database.
  return entry && entry->gr_name ? entry->gr_name : "";
}

std::string openFailureLine(std::string_view path, int error, std::string_view accessGroup) {
  if (path.empty()) return "cannot open the display device: its path is empty (see rwmsetup)";
  std::string line = "cannot open " + visibleText(path) + ": " + std::strerror(error);
  std::string hint = hintFor(path, error, accessGroup);
  // The hint follows the reason in parentheses, as in "cannot open ttyUSB0: ... (a device path
  // begins with /dev/)".
  if (!hint.empty()) line += " (" + visibleText(hint) + ")";
  return line;
}

std::string notSerialDeviceLine(std::string_view path) {
  return visibleText(path) + " is not a serial device";
}

}  // namespace rwm
