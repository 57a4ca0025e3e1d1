#pragma once
// An option a command of the command line takes. Each command keeps its
// options in one table, which its parser reads and from which the usage
// shows them, so that no option can be taken without being shown.
#include <string_view>

namespace rwm {

struct CommandOption {
  std::string_view word;   // as typed: "--lags"
  std::string_view value;  // the value it takes, as the usage names it ("N"); empty for a switch
};

}  // namespace rwm
