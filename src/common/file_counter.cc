#include "common/file_counter.h"

namespace rwm {

void FileCounter::next() {
  if (current_ < maxOutputFiles)
    ++current_;
  else
    full_ = true;
}

void FileCounter::sameAgain() {
  if (full_)
    full_ = false;
  else if (current_ > 1)
    --current_;
}

}  // namespace rwm
