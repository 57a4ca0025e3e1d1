/*
 * Reads a data file line by line and extends it at its end. It accepts LF, CR LF, a lone CR and CR
 * CR LF as line ends, and writes added text with the line end it met first. open resets all
 * per-file state, passes over a three-byte byte-order mark and places the reader at the content.
 * readLine looks for line ends inside the buffered block, using cached LF and CR offsets. When a
 * line or its end runs past the block, it falls back to reading byte by byte. stepBack and append
 * move the reader, so they drop the cached offsets, which describe the old position.
 */
#include "files/data_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rwm {
namespace {

// Longer lines are read to their end but kept only this far: no line of a
// tree-ring file comes near it, and a file without line ends cannot fill memory.
constexpr size_t maxKeptLineLength = 1 << 16;

}  // namespace

// Only a regular file is a data file: a FIFO would block the open and a
// device such as /dev/zero would yield one endless line.
bool DataFile::open(const std::string& path, Access access, std::string* error) {
  // Reopening closes the old descriptor first, and the resets below keep the old file's line end,
  // line start and cached offsets from carrying over.
  close();
  path_ = path;
  error_.clear();
  lineEnd_ = "\n";
  lineEndSeen_ = false;
  lastLineStart_ = -1;
  forgetLineEnds();
  // Create adds O_CREAT | O_EXCL, so the open fails on an existing path instead of truncating it.
  int flags = access == Access::Read        ? O_RDONLY
              : access == Access::ReadWrite ? O_RDWR
                                            : O_RDWR | O_CREAT | O_EXCL;
  int openError = 0;
  file_ = openRegularFile(path, flags, &openError, 0666);
  if (!file_.isOpen()) {
    *error = "cannot open " + path + ": " + openFailureReason(openError);
    return false;
  }
  reader_.attach(file_.get());
  // Braced initializers are evaluated left to right, so mark holds the first three bytes in file
  // order.
  int mark[3] = {reader_.get(), reader_.get(), reader_.get()};
  if (reader_.error() != 0) {
    *error = "cannot open " + path + ": " + std::strerror(reader_.error());
    close();
    return false;
  }
  contentStart_ = mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF ? 3 : 0;
  // Seeks back to 3 or 0, undoing the three reads whether or not a mark was found.
  reader_.seek(contentStart_);
  return true;
}

// A non-empty error_ is what failed() reports, so every later readLine returns false at once.
void DataFile::readFailed() { error_ = "cannot read " + path_ + ": " + std::strerror(reader_.error()); }

// The view is reset before reading, so `line` is left empty when false is returned.
bool DataFile::readLine(std::string* line) {
  std::string_view view;
  bool read = readLine(&view);
  line->assign(view);
  return read;
}

void DataFile::lineEndMet(std::string_view end) {
  // Only the first non-empty end is kept; an empty end comes from a last line that has none.
  if (lineEndSeen_ || end.empty()) return;
  lineEnd_ = end;
  lineEndSeen_ = true;
}

bool DataFile::readLine(std::string_view* line) {
  *line = std::string_view();
  if (!file_.isOpen() || failed()) return false;
  if (!reader_.refill()) {
    if (reader_.error() != 0) readFailed();
    return false;
  }
  const std::string_view rest = reader_.rest();
  const off_t start = reader_.offset();
  const off_t blockEnd = start + static_cast<off_t>(rest.size());
  // The cached offsets belong to one buffered block; a block that ends elsewhere means a refill,
  // so they are dropped.
  if (blockEnd != searchedBlockEnd_) {
    forgetLineEnds();
    searchedBlockEnd_ = blockEnd;
  }
  // A found LF still ahead of start is reused. In a CR LF file with CR at 40 and LF at 41, start
  // becomes 42 after the line, so both are searched again. In an LF-only file nextCr_ stays at
  // blockEnd and the block is never searched for CR again.
  if (nextLf_ < start) {
    const void* lf = std::memchr(rest.data(), '\n', rest.size());
    nextLf_ = lf ? start + (static_cast<const char*>(lf) - rest.data()) : blockEnd;
  }
  if (nextCr_ < start) {
    const void* cr = std::memchr(rest.data(), '\r', rest.size());
    nextCr_ = cr ? start + (static_cast<const char*>(cr) - rest.data()) : blockEnd;
  }
  // When neither end is found, both offsets equal blockEnd, so length equals rest.size().
  const size_t length = static_cast<size_t>(std::min(nextLf_, nextCr_) - start);
  // A line end is CR LF, CR CR LF or a lone CR only by the bytes after the
  // CR; those, or the line end itself, may lie in the next block.
  size_t endLength = 1;
  if (length == rest.size()) return readLineAcrossBlocks(line);
  if (rest[length] == '\r') {
    if (length + 1 == rest.size()) return readLineAcrossBlocks(line);
    if (rest[length + 1] == '\n') {
      endLength = 2;
    } else if (rest[length + 1] == '\r') {
      if (length + 2 == rest.size()) return readLineAcrossBlocks(line);
      // When CR CR is not followed by LF, endLength stays 1 and the second CR ends an empty next
      // line.
      if (rest[length + 2] == '\n') endLength = 3;
    }
  }
  // Recorded before advancing, so stepBack can seek back to it.
  lastLineStart_ = start;
  lineEndMet(rest.substr(length, endLength));
  *line = rest.substr(0, length);
  reader_.advance(length + endLength);
  if (observer_) observer_->line(start, *line);
  return true;
}

bool DataFile::readLineAcrossBlocks(std::string_view* line) {
  // Byte-by-byte reads move the reader and may refill the block, so the cached offsets no longer
  // hold.
  forgetLineEnds();
  acrossBlocks_.clear();
  off_t start = reader_.offset();
  int c = reader_.get();
  // Only an end of file at the first byte means no line; text without a line end still returns
  // true.
  if (c == BlockReader::endOfFile) {
    if (reader_.error() != 0) readFailed();
    return false;
  }
  lastLineStart_ = start;
  std::string_view end;
  for (; c != BlockReader::endOfFile; c = reader_.get()) {
    if (c == '\n') {
      end = "\n";
      break;
    }
    if (c == '\r') {
      end = "\r";
      // If the CR is followed by neither LF nor CR LF, the reader seeks back here so those bytes
      // begin the next line.
      off_t afterFirst = reader_.offset();
      int next = reader_.get();
      if (next == '\n')
        end = "\r\n";
      else if (next == '\r' && reader_.get() == '\n')
        end = "\r\r\n";
      else if (reader_.error() == 0)
        reader_.seek(afterFirst);
      break;
    }
    // Bytes past maxKeptLineLength are read but dropped, so such a line comes back cut to 65536
    // bytes.
    if (acrossBlocks_.size() < maxKeptLineLength) acrossBlocks_.push_back(static_cast<char>(c));
  }
  if (reader_.error() != 0) {
    readFailed();
    return false;
  }
  lineEndMet(end);
  *line = acrossBlocks_;
  if (observer_) observer_->line(lastLineStart_, *line);
  return true;
}

bool DataFile::stepBack() {
  // lastLineStart_ is -1 after open and after a step back, which allows one step back only.
  if (!file_.isOpen() || lastLineStart_ < 0) return false;
  forgetLineEnds();
  reader_.seek(lastLineStart_);
  lastLineStart_ = -1;
  return true;
}

bool DataFile::endsWithoutLineEnd() {
  if (!file_.isOpen()) return false;
  FileStatus info;
  // A size at or below contentStart_ means the file is empty or holds only the mark.
  if (fileSystem().status(file_.get(), &info) != 0 || info.size <= contentStart_) return false;
  char last = 0;
  if (fileSystem().readAt(file_.get(), &last, 1, info.size - 1) != 1) return false;
  return last != '\n' && last != '\r';
}

// For example, "a\nb\n" with "\r\n" becomes "a\r\nb\r\n"; a "\r" in the text passes unchanged.
std::string withLineEnds(std::string_view text, const std::string& lineEnd) {
  std::string converted;
  converted.reserve(text.size());
  for (char c : text) {
    if (c == '\n')
      converted += lineEnd;
    else
      converted += c;
  }
  return converted;
}

bool DataFile::append(std::string_view text, std::string* error) {
  if (!file_.isOpen()) {
    *error = "cannot write " + path_ + ": file not open";
    return false;
  }
  std::string converted = withLineEnds(text, lineEnd_);
  off_t end = fileSystem().seekToEnd(file_.get());
  bool ok = end >= 0 && writeAll(file_.get(), converted);
  if (!ok) {
    *error = "cannot write " + path_ + ": " + std::strerror(errno);
    return false;
  }
  forgetLineEnds();
  // The reader continues after the added text, so the next readLine does not return the lines just
  // written.
  reader_.seek(end + static_cast<off_t>(converted.size()));
  return true;
}

}  // namespace rwm
