/*
 * On Linux, serial devices come from sysfs through listSysfsSerialDevices.
 */
#include "display/port_discovery.h"

namespace rwm {

std::vector<SerialDevice> listSerialDevices(const PortDiscoveryRoots& roots, std::string* error) {
  return listSysfsSerialDevices(roots, error);
}

}  // namespace rwm
