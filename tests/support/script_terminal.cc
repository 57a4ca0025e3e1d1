/*
 * Splits the kept screen at each newline; a trailing newline yields no empty last line, and an
 * empty screen yields none.
 */
#include "support/script_terminal.h"

namespace rwm {

std::vector<std::string> ScriptTerminal::lines() const {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < screen_.size()) {
    size_t end = screen_.find('\n', start);
    if (end == std::string::npos) {
      out.push_back(screen_.substr(start));
      break;
    }
    out.push_back(screen_.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace rwm
