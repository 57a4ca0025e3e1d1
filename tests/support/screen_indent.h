#pragma once
// The blanks that begin most lines of the program's screens, as the tests
// spell those lines out. One definition for every test file: a folder's test
// files are compiled as one unit.
#include <string>

namespace rwm {

inline const std::string i14(14, ' ');

}  // namespace rwm
