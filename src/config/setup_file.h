#pragma once
// The setup file rwmsetup: which display is attached and on which device.
// Read when present; otherwise the operator is asked and the file written.
#include <string>
#include <string_view>

#include "common/dialogue.h"
#include "common/posix_file.h"
#include "config/instrument_config.h"
#include "display/port_discovery.h"

namespace rwm {

inline constexpr const char* setupFileName = "rwmsetup";
// Two lines of 46 columns are what matter; a file edited by hand may carry
// notes after them, but a setup file of more than this is no setup file.
inline constexpr size_t setupFileMaxBytes = 4096;

// Both lines of the file, each with its line end. Line 2 carries the path
// blank-padded (or cut) to 30 characters from column 17.
std::string setupFileText(int displayType, std::string_view portPath);

// Writes rwmsetup in the current directory, replacing any file of that
// name: setupFileText of the display type and the port path. False with a
// one-line message naming the file when it cannot be written.
bool writeSetupFile(int displayType, std::string_view portPath, std::string* error);

// Column 17 of line 1 is the display type (a blank reads 0); columns 17-46 of
// line 2, blank-padded, the 30-character port path. False with a one-line
// message naming the file when the text cannot be read that way.
bool parseSetupFile(std::string_view text, int* displayType, std::string* portPath,
                    std::string* error);

// Reads rwmsetup from the current directory into the display type and port
// path of `config`. Missing: no such file (*error untouched); Failed: a
// one-line message naming the file and what is wrong.
ReadStatus readSetupFile(InstrumentConfig& config, std::string* error);

// Reads rwmsetup from the current directory, or runs the dialogue and writes it.
// false: the run cannot go on; *error holds a one-line message naming the file and what is wrong.
bool setup(Dialogue& dialogue, PortList& portList, InstrumentConfig& config,
           const PortDiscoveryRoots& roots, std::string* error);

// The driver's completion rules: devicePath = portPath up to its first blank (all 30 chars when
// none), displayCode the display model's code ('\0' for a type of no model).
void completeConfig(InstrumentConfig& config);

}  // namespace rwm
