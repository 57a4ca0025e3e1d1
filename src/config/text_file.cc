/*
 * Reads or writes a small file whole through POSIX calls and turns each failure into one line
 * naming the file and strerror's reason. A scoped descriptor closes the file on every return. Only
 * writing closes it explicitly, so that a failed close can be reported.
 */
#include "config/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rwm {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now, so a failed close (a late write error) can be reported.
  bool close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string failure(const char* what, const std::string& name, int error) {
  return std::string(what) + " " + name + ": " + std::strerror(error);
}

}  // namespace

ReadStatus readTextFile(const std::string& name, std::string* text, std::string* error) {
  // O_CLOEXEC keeps the descriptor from passing to any program this process starts.
  FileDescriptor file(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) {
    // Only a file that does not exist counts as Missing; any other open error, such as a denied
    // permission, is Failed.
    if (errno == ENOENT) return ReadStatus::Missing;
    *error = failure("cannot read", name, errno);
    return ReadStatus::Failed;
  }
  // The text is cleared first, so after a failed read it holds only the bytes read before the
  // error.
  text->clear();
  char buffer[4096];
  for (;;) {
    ssize_t count = ::read(file.get(), buffer, sizeof buffer);
    // A read of zero bytes is the end of the file.
    if (count == 0) return ReadStatus::Read;
    if (count < 0) {
      if (errno == EINTR) continue;
      *error = failure("cannot read", name, errno);
      return ReadStatus::Failed;
    }
    text->append(buffer, static_cast<size_t>(count));
  }
}

bool writeTextFile(const std::string& name, std::string_view text, std::string* error) {
  // Mode 0666 is narrowed by the process umask. O_TRUNC drops whatever the file held before.
  FileDescriptor file(::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!file.valid()) {
    *error = failure("cannot create", name, errno);
    return false;
  }
  while (!text.empty()) {
    ssize_t count = ::write(file.get(), text.data(), text.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      *error = failure("cannot write", name, errno);
      return false;
    }
    // A short write moves the view past the bytes written, and the loop writes the rest.
    text.remove_prefix(static_cast<size_t>(count));
  }
  if (!file.close()) {
    *error = failure("cannot write", name, errno);
    return false;
  }
  return true;
}

}  // namespace rwm
