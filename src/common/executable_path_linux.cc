#include "common/executable_path.h"

#include <unistd.h>

#include <vector>

namespace rwm {

std::string executablePath() {
  // readlink does not say how long the path is: a buffer it fills up to the
  // last byte may have cut it, so try again with a larger one.
  for (size_t size = 256; size <= 65536; size *= 4) {
    std::vector<char> buffer(size);
    ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return std::string();
    if (static_cast<size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
  }
  return std::string();
}

}  // namespace rwm
