#pragma once
// The one way the program reaches files and directories. Every wrapper of a
// file (posix_file, the data file, the output file, the journal, the locks,
// port discovery) asks the file system in use; the build links the POSIX one,
// and a unit test puts another in its place for as long as it needs, so that
// a write can come out short or a sync, a truncate or a lock can fail where
// no disk would do so on demand.
//
// Each operation answers as its POSIX call does: -1 (or false) with errno set
// on failure, so the callers' messages name the system's own reasons.
#include <sys/types.h>

#include <string>
#include <vector>

namespace rwm {

// What the program asks of a file by descriptor or by name.
struct FileStatus {
  mode_t mode = 0;  // the kind (S_ISREG and the like) and the permission bits
  off_t size = 0;
  unsigned long long device = 0;
  unsigned long long inode = 0;
  gid_t group = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // open(2): O_RDONLY, O_WRONLY or O_RDWR with O_CREAT, O_EXCL, O_TRUNC,
  // O_APPEND and O_NONBLOCK as the callers use them.
  virtual int open(const std::string& path, int flags, mode_t mode) = 0;
  virtual int close(int fd) = 0;
  // pread(2): reads at `at`, the descriptor's own offset left as it is.
  virtual ssize_t readAt(int fd, void* buffer, size_t count, off_t at) = 0;
  // write(2): at the end for O_APPEND, else at the descriptor's offset.
  virtual ssize_t write(int fd, const void* data, size_t count) = 0;
  // The descriptor's offset moved to the end of the file; the new offset.
  virtual off_t seekToEnd(int fd) = 0;
  virtual int truncate(int fd, off_t length) = 0;
  virtual int sync(int fd) = 0;
  // The descriptor's reads and writes wait again (O_NONBLOCK cleared).
  virtual int makeBlocking(int fd) = 0;
  virtual int status(int fd, FileStatus* status) = 0;
  // Of a name; a symbolic link itself unless `followLinks`.
  virtual int statusOf(const std::string& path, FileStatus* status, bool followLinks) = 0;

  // An exclusive advisory lock without waiting: -1 with EWOULDBLOCK when
  // another open file holds it.
  virtual int tryLock(int fd) = 0;
  virtual void unlock(int fd) = 0;

  virtual int rename(const std::string& from, const std::string& to) = 0;
  virtual int link(const std::string& from, const std::string& to) = 0;
  virtual int remove(const std::string& path) = 0;
  // The names in a directory made lasting through a power cut.
  virtual int syncDirectory(const std::string& path) = 0;
  // The names a directory holds, "." and ".." left out, in no order.
  virtual int listDirectory(const std::string& path, std::vector<std::string>* names) = 0;
  // The path with every symbolic link followed, absolute.
  virtual int resolvePath(const std::string& path, std::string* resolved) = 0;
};

// The file system in use: the POSIX one unless a test has put another in.
FileSystem& fileSystem();
// The POSIX one, chosen by the build.
FileSystem& posixFileSystem();

// Puts `replacement` in use for as long as it lives; the one before it is in
// use again afterwards.
class FileSystemInUse {
 public:
  explicit FileSystemInUse(FileSystem& replacement);
  ~FileSystemInUse();
  FileSystemInUse(const FileSystemInUse&) = delete;
  FileSystemInUse& operator=(const FileSystemInUse&) = delete;

 private:
  FileSystem* previous_;
};

}  // namespace rwm
