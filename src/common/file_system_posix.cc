// The file system of a POSIX system (Linux and macOS alike).
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "common/file_system.h"

namespace rwm {
namespace {

void describe(const struct stat& info, FileStatus* status) {
  status->mode = info.st_mode;
  status->size = info.st_size;
  status->device = static_cast<unsigned long long>(info.st_dev);
  status->inode = static_cast<unsigned long long>(info.st_ino);
  status->group = info.st_gid;
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

class PosixFileSystem final : public FileSystem {
 public:
  int open(const std::string& path, int flags, mode_t mode) override {
    // O_CLOEXEC keeps the descriptor out of programs this one starts; O_NOCTTY stops a terminal
    // opened here from becoming the controlling terminal.
    return ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode);
  }
  int close(int fd) override { return ::close(fd); }
  ssize_t readAt(int fd, void* buffer, size_t count, off_t at) override {
    // pread leaves the descriptor's offset alone, so reads at several offsets need no seek in
    // between.
    return ::pread(fd, buffer, count, at);
  }
  ssize_t write(int fd, const void* data, size_t count) override { return ::write(fd, data, count); }
  off_t seekToEnd(int fd) override { return ::lseek(fd, 0, SEEK_END); }
  int truncate(int fd, off_t length) override { return ::ftruncate(fd, length); }
  int sync(int fd) override { return ::fsync(fd); }
  int makeBlocking(int fd) override {
    // The flags are read first so that only O_NONBLOCK is cleared and the others, O_APPEND among
    // them, stay as they were.
    int flags = ::fcntl(fd, F_GETFL);
    return flags == -1 ? -1 : ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  int status(int fd, FileStatus* status) override {
    struct stat info;
    if (::fstat(fd, &info) != 0) return -1;
    describe(info, status);
    return 0;
  }
  int statusOf(const std::string& path, FileStatus* status, bool followLinks) override {
    struct stat info;
    // lstat describes a symbolic link itself, stat the file it leads to.
    if ((followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) != 0) return -1;
    describe(info, status);
    return 0;
  }
  // With LOCK_NB, flock answers -1 with EWOULDBLOCK at once instead of waiting for the holder.
  int tryLock(int fd) override { return ::flock(fd, LOCK_EX | LOCK_NB); }
  // The result of releasing is not reported to the caller.
  void unlock(int fd) override { ::flock(fd, LOCK_UN); }
  int rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str());
  }
  int link(const std::string& from, const std::string& to) override { return ::link(from.c_str(), to.c_str()); }
  int remove(const std::string& path) override { return ::unlink(path.c_str()); }
  int syncDirectory(const std::string& path) override {
    int fd = -1;
    // An open interrupted by a signal is tried again; O_DIRECTORY makes it fail unless the path is
    // a directory.
    do {
      fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    // The fsync result is returned; the close that follows is not checked.
    int result = ::fsync(fd);
    ::close(fd);
    return result;
  }
  int listDirectory(const std::string& path, std::vector<std::string>* names) override {
    std::unique_ptr<DIR, DirCloser> dir(::opendir(path.c_str()));
    if (!dir) return -1;
    // The list is cleared only after opendir succeeds, so a failure to open leaves the caller's
    // names as they were.
    names->clear();
    // readdir returns null both at the end and on failure; only errno, cleared beforehand, tells
    // the two apart.
    errno = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names->push_back(name);
    }
    return errno == 0 ? 0 : -1;
  }
  int resolvePath(const std::string& path, std::string* resolved) override {
    // realpath with a null buffer allocates the result; the unique_ptr frees it on every way out.
    std::unique_ptr<char, decltype(&::free)> real(::realpath(path.c_str(), nullptr), &::free);
    if (!real) return -1;
    *resolved = real.get();
    return 0;
  }
};

}  // namespace

FileSystem& posixFileSystem() {
  // A function-local static, made on first use and shared by the whole process.
  static PosixFileSystem posix;
  return posix;
}

}  // namespace rwm
