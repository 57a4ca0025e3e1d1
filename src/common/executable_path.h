#pragma once
// Where the running program's own file lies: what is installed with it (the
// help text) is found from there, wherever the installation was put. One
// implementation per platform.
#include <string>

namespace rwm {

// The absolute path of the running executable, symbolic links resolved;
// empty when the system cannot tell.
std::string executablePath();

}  // namespace rwm
