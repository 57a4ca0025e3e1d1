#pragma once
// The serial devices present, offered to the operator when the setup file is
// made: findport lists them into portlist.txt, getportlist reads the names
// back into the device table and deletes the file.
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_array.h"
#include "common/terminal.h"

namespace rwm {

inline constexpr int portListEntries = 20;
inline constexpr int portNameLength = 30;
// The device table the setup dialogue offers: 20 names of 30 characters,
// blank-padded.
using PortList = FixedArray<std::string, portListEntries>;

// Where the system's device tree and device files are; tests point these at
// fake trees.
struct PortDiscoveryRoots {
  std::string sys = "/sys";
  std::string dev = "/dev";
};

struct SerialDevice {
  std::string baseName, dialinPath, calloutPath;
};

inline constexpr const char* portListFileName = "portlist.txt";
// The longest dial-in path findport lists; a longer one ends the list.
inline constexpr size_t maxDialinLength = 40;

// The serial devices present, sorted by name (one implementation per
// platform). When the devices cannot be listed at all, the result is empty
// and *error (if given) says why.
std::vector<SerialDevice> listSerialDevices(const PortDiscoveryRoots& roots,
                                            std::string* error = nullptr);

// The two ways of listing, both portable code so that each can be tried on a
// fake tree anywhere; listSerialDevices uses the one that fits the platform.
// sysfs: every <sys>/class/tty entry whose device is neither virtual nor a
// port without a UART; dial-in and call-out path <dev>/NAME.
std::vector<SerialDevice> listSysfsSerialDevices(const PortDiscoveryRoots& roots,
                                                 std::string* error = nullptr);
// Device directory: every <dev>/cu.NAME, call-out path <dev>/cu.NAME, dial-in
// path <dev>/tty.NAME (empty when that is missing).
std::vector<SerialDevice> listCalloutSerialDevices(const PortDiscoveryRoots& roots,
                                                   std::string* error = nullptr);

// One line of portlist.txt, line end included; each name is cut to 255
// characters.
std::string portListLine(const SerialDevice& device);

// Writes portlist.txt in the current directory. 1: every device listed;
// -1: a dial-in path over maxDialinLength characters ended the list;
// 0: nothing could be listed (a one-line message says why).
int findport(const PortDiscoveryRoots& roots, Terminal& terminal);

// Blanks the table and fills it with the bracketed names of `text`, in order:
// lines taken as 256 characters, an opening "[" counted in columns 1 to 104,
// names cut to 30 characters, names after the 20th ignored, a name without
// its "]" ending at the line end.
void fillPortList(std::string_view text, PortList& portList);

// fillPortList from portlist.txt, which is then deleted; a missing file
// leaves the table blank.
void getportlist(PortList& portList);

}  // namespace rwm
