#pragma once
// The command line of the crossdating check.
#include <string>
#include <vector>

#include "common/command_option.h"
#include "crossdate/lag_search.h"

namespace rwm {

// The options of --crossdate after its FILE, in the order the usage shows them.
inline constexpr CommandOption crossdateOptions[] = {
    {"--master", "MASTER"}, {"--lags", "N"},       {"--segment", "L"},     {"--min-t", "T"},
    {"--csv", ""},          {"--html", "REPORT"}, {"--indices", "CSV"},
};

struct CrossdateOptions {
  std::string file;
  std::string master;  // --master; empty: the file's other series
  LagOptions lags;
  bool csv = false;
  std::string html;     // --html: the report to look at; empty: none
  std::string indices;  // --indices: the values behind its plots as CSV
};

// OneFileTwice: refused too, but the command line is well formed:
// --html and --indices name one file.
enum class ParsedArgs { Run, Help, Refused, OneFileTwice };

// `args` follow "--crossdate". Refused with one line in `problem`.
ParsedArgs parseCrossdateArgs(const std::vector<std::string>& args, CrossdateOptions* options,
                              std::string* problem);

// The problem of --html and --indices naming one file, `name` as given.
std::string oneFileTwiceProblem(const std::string& name);

}  // namespace rwm
