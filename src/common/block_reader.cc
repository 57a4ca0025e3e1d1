#include "common/block_reader.h"

#include <cerrno>

#include "common/file_system.h"

namespace rwm {

void BlockReader::attach(int fd) {
  fd_ = fd;
  start_ = 0;
  used_ = filled_ = 0;
  error_ = 0;
}

int BlockReader::get() {
  if (used_ == filled_ && !fill()) return endOfFile;
  return static_cast<unsigned char>(block_[used_++]);
}

void BlockReader::seek(off_t offset) {
  error_ = 0;
  if (offset >= start_ && offset <= start_ + static_cast<off_t>(filled_)) {
    used_ = static_cast<size_t>(offset - start_);
    return;
  }
  start_ = offset;
  used_ = filled_ = 0;
}

// The next block from where the last one ended; false at the end of the file
// or on a failure.
bool BlockReader::fill() {
  if (error_ != 0) return false;
  if (!block_) block_.reset(new char[blockSize]);
  start_ += static_cast<off_t>(filled_);
  used_ = filled_ = 0;
  ssize_t count = -1;
  do {
    count = fileSystem().readAt(fd_, block_.get(), blockSize, start_);
  } while (count < 0 && errno == EINTR);
  if (count < 0) {
    error_ = errno;
    return false;
  }
  filled_ = static_cast<size_t>(count);
  return count > 0;
}

}  // namespace rwm
