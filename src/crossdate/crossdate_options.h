#pragma once
// The command line of the crossdating check.
#include <string>
#include <vector>

#include "crossdate/lag_search.h"

namespace rwm {

struct CrossdateOptions {
  std::string file;
  std::string master;  // --master; empty: the file's other series
  LagOptions lags;
  bool csv = false;
};

enum class ParsedArgs { Run, Help, Refused };

// `args` follow "--crossdate". Refused with one line in `problem`.
ParsedArgs parseCrossdateArgs(const std::vector<std::string>& args, CrossdateOptions* options,
                              std::string* problem);

}  // namespace rwm
