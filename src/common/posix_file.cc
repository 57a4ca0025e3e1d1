/*
 * Descriptors are opened through the file system in use and owned by FileDescriptor, which closes
 * them in that same file system. openRegularFile opens without blocking, checks the kind through
 * status and only then makes the descriptor block; readTextFile and the other helpers stand on it
 * and turn errno into one "cannot VERB NAME: reason" message. Names holding a NUL are turned away
 * before any system call.
 */
#include "common/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace rwm {
namespace {

FileDescriptor openOnce(const std::string& path, int flags, mode_t mode) {
  FileSystem& files = fileSystem();
  // The file system is fetched once, so the descriptor is closed by the one that opened it even if
  // another is put in use meanwhile.
  return FileDescriptor(files.open(path, flags, mode), files);
}

FileDescriptor openRetried(const std::string& path, int flags, mode_t mode) {
  FileDescriptor file;
  do {
    file = openOnce(path, flags, mode);
  } while (!file.isOpen() && errno == EINTR);
  return file;
}

}  // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    // The descriptor held so far is closed first; the self-assignment check keeps reset from
    // closing the very descriptor being moved.
    reset();
    owner_ = other.owner_;
    fd_ = other.release();
  }
  return *this;
}

int FileDescriptor::release() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

bool FileDescriptor::close() {
  if (fd_ < 0) return true;
  // release() runs before the close, so the object is empty whatever the close answers.
  int result = owner_->close(release());
  return result == 0 || errno == EINTR;
}

void FileDescriptor::reset() {
  if (fd_ >= 0) owner_->close(release());
}

std::string openFailureReason(int error) {
  return error == notRegularFile ? "not a regular file" : std::strerror(error);
}

std::string cannotText(const char* verb, const std::string& name, int error) {
  return std::string("cannot ") + verb + " " + name + ": " + openFailureReason(error);
}

FileDescriptor openRegularFile(const std::string& path, int flags, int* error, mode_t mode) {
  *error = 0;
  if (path.find('\0') != std::string::npos) {
    *error = EINVAL;
    return FileDescriptor();
  }
  FileDescriptor file = openRetried(path, flags | O_NONBLOCK, mode);
  if (!file.isOpen()) {
    // A pipe without a reader, or a device without its hardware, refuses a
    // non-blocking open this way; a regular file never does.
    *error = errno == ENXIO ? notRegularFile : errno;
    return file;
  }
  FileStatus info;
  // The checks stop at the first failure: a directory gives EISDIR, any other kind notRegularFile,
  // and only a regular file is made blocking.
  if (fileSystem().status(file.get(), &info) != 0)
    *error = errno;
  else if (S_ISDIR(info.mode))
    *error = EISDIR;
  else if (!S_ISREG(info.mode))
    *error = notRegularFile;
  else if (!makeBlocking(file.get()))
    *error = errno;
  // On any failure the descriptor is closed and returned empty, so callers test isOpen() and read
  // *error.
  if (*error != 0) file.reset();
  return file;
}

FileDescriptor openDevice(const std::string& path, int flags, int* error) {
  *error = 0;
  if (path.find('\0') != std::string::npos) {
    *error = EINVAL;
    return FileDescriptor();
  }
  FileDescriptor device = openOnce(path, flags | O_NONBLOCK, 0);
  if (!device.isOpen()) *error = errno;
  return device;
}

bool makeBlocking(int fd) { return fileSystem().makeBlocking(fd) == 0; }

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t written = fileSystem().write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    // A write that returns 0 for a non-empty request would loop for ever, so it becomes a failure.
    if (written <= 0) {
      if (written == 0) errno = EIO;
      return false;
    }
    // After a short write the rest stays in the view; writing 10 bytes of which 4 went out leaves
    // 6 for the next pass.
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

ReadStatus readTextFile(const std::string& name, std::string* text, std::string* error,
                        size_t maxBytes) {
  int openError = 0;
  FileDescriptor file = openRegularFile(name, O_RDONLY, &openError);
  if (!file.isOpen()) {
    if (openError == ENOENT) return ReadStatus::Missing;
    *error = cannotText("read", name, openError);
    return ReadStatus::Failed;
  }
  text->clear();
  char buffer[4096];
  for (;;) {
    // Each read starts at the count gathered so far, so the third read of a large file starts at
    // 8192.
    ssize_t count = fileSystem().readAt(file.get(), buffer, sizeof buffer, static_cast<off_t>(text->size()));
    if (count == 0) return ReadStatus::Read;
    if (count < 0) {
      if (errno == EINTR) continue;
      *error = cannotText("read", name, errno);
      return ReadStatus::Failed;
    }
    text->append(buffer, static_cast<size_t>(count));
    // The limit is checked after each append, so at most 4096 bytes beyond maxBytes are read; the
    // partial text is cleared before the refusal.
    if (text->size() > maxBytes) {
      text->clear();
      *error = "cannot read " + name + ": larger than " + std::to_string(maxBytes) + " bytes";
      return ReadStatus::Failed;
    }
  }
}

bool writeTextFile(const std::string& name, std::string_view text, std::string* error) {
  // Without waiting: a pipe of that name without a reader is refused at once.
  FileDescriptor file = openRetried(name, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK, 0666);
  if (!file.isOpen() || !makeBlocking(file.get())) {
    *error = cannotText("create", name, file.isOpen() || errno != ENXIO ? errno : notRegularFile);
    return false;
  }
  // The close is checked too, since a write error may first show when the file is closed.
  if (!writeAll(file.get(), text) || !file.close()) {
    *error = cannotText("write", name, errno);
    return false;
  }
  return true;
}

bool renameFile(const std::string& from, const std::string& to, std::string* error) {
  // Names cut at a NUL would be other names.
  int reason = EINVAL;
  if (from.find('\0') == std::string::npos && to.find('\0') == std::string::npos) {
    if (fileSystem().rename(from, to) == 0) return true;
    reason = errno;
  }
  if (error) *error = "cannot rename " + from + " to " + to + ": " + std::strerror(reason);
  return false;
}

bool syncFile(int fd) {
  if (fileSystem().sync(fd) == 0) return true;
  // Any other fsync failure is false, with errno as fsync left it.
  return errno == EINVAL || errno == EROFS;
}

void syncWorkingDirectory() { syncDirectoryOf("."); }

void syncDirectoryOf(const std::string& name) {
  size_t slash = name.rfind('/');
  // "a/b/c" gives "a/b", "/x" gives "/", and "x" gives ".". The sync's result is ignored.
  std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
  fileSystem().syncDirectory(directory);
}

bool fileExists(const std::string& name) {
  // No file can be named with a NUL; the part before it is another name.
  if (name.find('\0') != std::string::npos) return false;
  FileStatus info;
  // Links are not followed, so a dangling symbolic link still counts as existing.
  return fileSystem().statusOf(name, &info, false) == 0;
}

bool removeFile(const std::string& name, std::string* error) {
  // A name cut at a NUL would remove another file.
  int reason = EINVAL;
  if (name.find('\0') == std::string::npos) {
    if (fileSystem().remove(name) == 0 || errno == ENOENT) return true;
    reason = errno;
  }
  if (error) *error = cannotText("remove", name, reason);
  return false;
}

}  // namespace rwm
