#pragma once
// A regular file read in blocks and handed out a byte at a time or a block's
// bytes at once, from any offset: the line readers of data files and of the
// help text stand on it.
#include <sys/types.h>

#include <memory>
#include <string_view>

namespace rwm {

class BlockReader {
 public:
  static constexpr int endOfFile = -1;

  // `fd` stays the caller's; it must be a regular file.
  explicit BlockReader(int fd = -1) : fd_(fd) {}
  BlockReader(const BlockReader&) = delete;
  BlockReader& operator=(const BlockReader&) = delete;

  // Reads `fd` from its start.
  void attach(int fd);

  // The next byte (0 to 255), or endOfFile at the end of the file and after a
  // failure (error() then holds the system's error number).
  int get();
  // The offset of the byte get() returns next.
  off_t offset() const { return start_ + static_cast<off_t>(used_); }
  // get() goes on from `offset`; a failure is forgotten.
  void seek(off_t offset);
  int error() const { return error_; }

  // The bytes of the current block not handed out yet, from offset() on
  // (empty when the block is used up); valid until the next call but this one.
  std::string_view rest() const { return std::string_view(block_.get() + used_, filled_ - used_); }
  // Hands out `count` bytes of rest() at once.
  void advance(size_t count) { used_ += count; }
  // With rest() used up: reads the next block. False at the end of the file
  // and after a failure.
  bool refill() { return used_ < filled_ || fill(); }

 private:
  static constexpr size_t blockSize = 1 << 16;
  bool fill();

  int fd_;
  std::unique_ptr<char[]> block_;
  off_t start_ = 0;   // the file offset of block_[0]
  size_t used_ = 0;   // bytes of the block handed out
  size_t filled_ = 0; // bytes of the block read
  int error_ = 0;
};

}  // namespace rwm
