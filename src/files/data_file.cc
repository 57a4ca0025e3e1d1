#include "files/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rwm {
namespace {

// Longer lines are read to their end but kept only this far: no line of a
// tree-ring file comes near it, and a file without line ends cannot fill memory.
constexpr size_t maxKeptLineLength = 1 << 16;

std::string reason() { return std::strerror(errno); }

}  // namespace

bool DataFile::open(const std::string& path, Access access, std::string* error) {
  close();
  path_ = path;
  error_.clear();
  lineEnd_ = "\n";
  lineEndSeen_ = false;
  lastLineStart_ = -1;
  writtenLast_ = false;
  if (!openRegularFile(path, access, error)) return false;
  unsigned char mark[3] = {};
  size_t got = std::fread(mark, 1, 3, file_.get());
  if (std::ferror(file_.get())) {
    *error = "cannot open " + path + ": " + reason();
    close();
    return false;
  }
  contentStart_ = got == 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF ? 3 : 0;
  if (!seek(contentStart_, SEEK_SET)) {
    *error = "cannot open " + path + ": " + error_;
    close();
    return false;
  }
  return true;
}

// Only a regular file is a data file: a FIFO would block the open and a
// device such as /dev/zero would yield one endless line. The descriptor is
// opened without blocking so that neither can hold the run up.
bool DataFile::openRegularFile(const std::string& path, Access access, std::string* error) {
  int flags = access == Access::Read        ? O_RDONLY
              : access == Access::ReadWrite ? O_RDWR
                                            : O_RDWR | O_CREAT | O_EXCL;
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    *error = "cannot open " + path + ": " + reason();
    return false;
  }
  struct stat info;
  std::string problem;
  if (fstat(fd, &info) != 0)
    problem = reason();
  else if (S_ISDIR(info.st_mode))
    problem = std::strerror(EISDIR);
  else if (!S_ISREG(info.st_mode))
    problem = "not a regular file";
  else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
    problem = reason();
  if (problem.empty()) {
    file_.reset(fdopen(fd, access == Access::Read ? "rb" : "r+b"));
    if (!file_) problem = reason();
  }
  if (!problem.empty()) {
    ::close(fd);
    *error = "cannot open " + path + ": " + problem;
    return false;
  }
  return true;
}

bool DataFile::seek(long offset, int origin) {
  if (std::fseek(file_.get(), offset, origin) == 0) return true;
  error_ = reason();
  return false;
}

bool DataFile::readLine(std::string* line) {
  line->clear();
  if (!file_ || failed()) return false;
  std::FILE* in = file_.get();
  if (writtenLast_) {
    if (!seek(0, SEEK_CUR)) return false;
    writtenLast_ = false;
  }
  long start = std::ftell(in);
  int c = std::getc(in);
  if (c == EOF) {
    if (std::ferror(in)) error_ = "cannot read " + path_ + ": " + reason();
    return false;
  }
  lastLineStart_ = start;
  std::string end;
  for (; c != EOF; c = std::getc(in)) {
    if (c == '\n') {
      end = "\n";
      break;
    }
    if (c == '\r') {
      end = "\r";
      int next = std::getc(in);
      if (next == '\n') {
        end = "\r\n";
      } else if (next == '\r') {
        long afterFirst = std::ftell(in) - 1;
        if (std::getc(in) == '\n')
          end = "\r\r\n";
        else if (!seek(afterFirst, SEEK_SET))
          return false;
      } else if (next != EOF) {
        std::ungetc(next, in);
      }
      break;
    }
    if (line->size() < maxKeptLineLength) line->push_back(static_cast<char>(c));
  }
  if (std::ferror(in)) {
    error_ = "cannot read " + path_ + ": " + reason();
    return false;
  }
  if (!lineEndSeen_ && !end.empty()) {
    lineEnd_ = end;
    lineEndSeen_ = true;
  }
  return true;
}

bool DataFile::stepBack() {
  if (!file_ || lastLineStart_ < 0 || !seek(lastLineStart_, SEEK_SET)) return false;
  lastLineStart_ = -1;
  writtenLast_ = false;
  return true;
}

bool DataFile::endsWithoutLineEnd() {
  if (!file_) return false;
  std::FILE* f = file_.get();
  long here = std::ftell(f);
  bool unterminated = false;
  if (seek(0, SEEK_END) && std::ftell(f) > contentStart_ && seek(-1, SEEK_END)) {
    int last = std::getc(f);
    unterminated = last != '\n' && last != '\r' && last != EOF;
  }
  if (here >= 0) seek(here, SEEK_SET);
  writtenLast_ = false;
  return unterminated;
}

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
  if (!file_) {
    *error = "cannot write " + path_ + ": file not open";
    return false;
  }
  std::string converted = withLineEnds(text, lineEnd_);
  std::FILE* f = file_.get();
  errno = 0;
  bool ok = std::fseek(f, 0, SEEK_END) == 0 &&
            std::fwrite(converted.data(), 1, converted.size(), f) == converted.size() &&
            std::fflush(f) == 0;
  writtenLast_ = true;
  if (!ok) {
    *error = "cannot write " + path_ + ": " + reason();
    return false;
  }
  return true;
}

}  // namespace rwm
