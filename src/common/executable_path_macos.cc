#include "common/executable_path.h"

#include <mach-o/dyld.h>
#include <stdint.h>
#include <stdlib.h>

#include <memory>
#include <vector>

namespace rwm {

std::string executablePath() {
  uint32_t size = 0;
  _NSGetExecutablePath(nullptr, &size);  // tells the size needed
  std::vector<char> buffer(size + 1);
  if (_NSGetExecutablePath(buffer.data(), &size) != 0) return std::string();
  // The path may be the one the program was started by, with links and "..".
  std::unique_ptr<char, decltype(&::free)> resolved(::realpath(buffer.data(), nullptr), &::free);
  return resolved ? std::string(resolved.get()) : std::string();
}

}  // namespace rwm
