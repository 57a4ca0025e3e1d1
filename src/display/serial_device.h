#pragma once
// Whether the configured path names a serial device, and what the operator
// is told when a device cannot be used.
#include <string>
#include <string_view>

namespace rwm {

enum class DeviceStatus {
  Usable,     // a terminal device, or one that cannot be looked at closer (no right to open it)
  Missing,    // nothing of that name
  NotSerial,  // a regular file, a pipe, /dev/null: a reading would never come from it
};

// Looks at the path without taking a reading: a character device is opened
// without waiting and closed at once, to ask whether it is a terminal.
DeviceStatus serialDeviceStatus(const std::string& path);

// The group whose members may read and write the device, or "" when none
// (the device's owner alone, the administrator's group, or no such path).
std::string deviceAccessGroup(const std::string& path);

// "cannot open NAME: reason" for the system's error number, and a hint where
// the cause is known: a bare name, a device that is not there, no right to it
// (naming `accessGroup` when there is one), a device in use.
std::string openFailureLine(std::string_view path, int error, std::string_view accessGroup);

// "NAME is not a serial device".
std::string notSerialDeviceLine(std::string_view path);

}  // namespace rwm
