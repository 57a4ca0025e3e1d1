#include "control/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rwm {

bool OutputFile::open(const std::string& name, int flags, const char* what, std::string* error) {
  close();
  name_ = name;
  const char* reason = nullptr;
  int fd = -1;
  if (name.find('\0') != std::string::npos) {
    // A NUL typed into the name would cut it short: another file would be opened.
    openError_ = EINVAL;
  } else {
    // Without blocking, so that a pipe in the file's place cannot hold the run up.
    do {
      fd = ::open(name.c_str(), flags | O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    } while (fd < 0 && errno == EINTR);
    openError_ = fd < 0 ? errno : 0;
    // A pipe or a device would take the series and keep nothing; a pipe
    // without a reader is refused by the open itself.
    struct stat info;
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
      ::close(fd);
      fd = -1;
      openError_ = EINVAL;
    }
    if (fd < 0 && (openError_ == EINVAL || openError_ == ENXIO)) reason = "not a regular file";
  }
  if (fd >= 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    openError_ = errno;
    ::close(fd);
    fd = -1;
  }
  if (fd < 0) {
    if (error)
      *error = std::string("cannot ") + what + " " + name + ": " + (reason ? reason : std::strerror(openError_));
    return false;
  }
  fd_ = fd;
  return true;
}

bool OutputFile::createNew(const std::string& name, std::string* error) {
  return open(name, O_CREAT | O_EXCL, "create", error);
}

bool OutputFile::openAppend(const std::string& name, std::string* error) {
  return open(name, O_CREAT | O_APPEND, "open", error);
}

std::string OutputFile::failure(const char* what) const {
  return std::string("cannot ") + what + " " + name_ + ": " + std::strerror(errno);
}

bool OutputFile::write(std::string_view text, std::string* error) {
  if (fd_ < 0) {
    errno = EBADF;
    if (error) *error = failure("write");
    return false;
  }
  while (!text.empty()) {
    ssize_t written = ::write(fd_, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      if (error) *error = failure("write");
      return false;
    }
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool OutputFile::sync(std::string* error) {
  if (fd_ >= 0 && ::fsync(fd_) == 0) return true;
  if (fd_ < 0) errno = EBADF;
  // Some file systems cannot sync; nothing more can be done for them.
  if (errno == EINVAL || errno == EROFS) return true;
  if (error) *error = failure("write");
  return false;
}

bool OutputFile::size(off_t* bytes, std::string* error) const {
  struct stat info;
  if (fd_ >= 0 && ::fstat(fd_, &info) == 0) {
    *bytes = info.st_size;
    return true;
  }
  if (fd_ < 0) errno = EBADF;
  if (error) *error = failure("read the size of");
  return false;
}

bool OutputFile::truncate(off_t bytes, std::string* error) {
  if (fd_ >= 0 && ::ftruncate(fd_, bytes) == 0) return true;
  if (fd_ < 0) errno = EBADF;
  if (error) *error = failure("restore");
  return false;
}

bool OutputFile::close(std::string* error) {
  if (fd_ < 0) return true;
  int result = ::close(fd_);
  fd_ = -1;
  if (result != 0 && errno != EINTR) {
    if (error) *error = failure("close");
    return false;
  }
  return true;
}

bool fileExists(const std::string& name) {
  // No file can be named with a NUL; the part before it is another name.
  if (name.find('\0') != std::string::npos) return false;
  struct stat info;
  return ::lstat(name.c_str(), &info) == 0;
}

}  // namespace rwm
