#pragma once
// Operator identity and the run's output files.
#include <string>
#include <string_view>

#include "control/program.h"

namespace rwm {

// The base name of a file-name reply: up to its first blank within the first
// `length` characters, or all `length` characters.
std::string baseName(std::string_view reply, size_t length);

State identity(Program& program);
State fileSetup(Program& program);
// Individual-file mode, before every series: names and creates the next file.
State nameIndividualFile(Program& program);

}  // namespace rwm
