// The programs as they ship: no point does anything.
#include "common/fault_points.h"

namespace rwm::faults {

void point(std::string_view) {}
int failure(std::string_view) { return 0; }
size_t writable(std::string_view, size_t size) { return size; }
int number(std::string_view, int otherwise) { return otherwise; }

}  // namespace rwm::faults
