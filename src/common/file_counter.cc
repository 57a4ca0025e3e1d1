/*
 * Keeps the entry in 1 to maxOutputFiles, for example at(0, …) gives 1 and at(60, …) gives 50.
 */
#include "common/file_counter.h"

namespace rwm {

FileCounter FileCounter::at(int current, bool full) {
  FileCounter counter;
  counter.current_ = current < 1 ? 1 : current > maxOutputFiles ? maxOutputFiles : current;
  counter.full_ = full;
  return counter;
}

void FileCounter::next() {
  if (current_ < maxOutputFiles)
    ++current_;
  else
    full_ = true;
}

void FileCounter::sameAgain() {
  // A full counter only clears full, since next() never moved it.
  if (full_)
    full_ = false;
  else if (current_ > 1)
    --current_;
}

}  // namespace rwm
