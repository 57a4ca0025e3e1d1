#pragma once
// Named points where a test build of the program can end the process at
// once (as kill -9 would), wait, cut a write short or make an operation
// fail, so that tests can show what every such death or failure leaves. The
// programs that ship link the version that does nothing; no input of theirs
// reaches these.
#include <cstddef>
#include <string_view>

namespace rwm::faults {

// A point of the program (its name says where).
void point(std::string_view name);

// The system error an operation is made to fail with, or 0.
int failure(std::string_view name);

// How many of `size` bytes a write may put out: all, unless the write is cut
// short, in which case the process ends at point `name` afterwards.
size_t writable(std::string_view name, size_t size);

// The number the test build is given for `name`, or `otherwise`: a test sets
// a time that only a loaded machine would otherwise run out of.
int number(std::string_view name, int otherwise);

}  // namespace rwm::faults
