#pragma once
// The crossdating check, `rwm --crossdate FILE ...`: every series of a
// ring-width file against a master, as a report on standard output, and on
// request as a page to look at and the values behind it, each a new file.
// It changes no file.
#include <iosfwd>
#include <string>
#include <vector>

namespace rwm {

// The usage and a summary of the check, for the program's help as well.
extern const char* const crossdateUsage;

// `args` are the words after "--crossdate". Returns the exit status: 0 when
// the report was written (flags or not) or there is nothing to compare, 1 when
// a file cannot be read, FILE is a chronology, a file to write is there
// already or the report cannot be written, 2 for a command line it refuses.
int runCrossdate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace rwm
