#pragma once
// A file system held in memory, for unit tests of what the program does when
// a file operation fails: a write that stops short (a full disk), a sync, a
// truncate or any other operation that fails with a chosen error, a lock that
// another run holds for a while. Put in use with FileSystemInUse.
//
// Files are named by their whole path ("dir/name" is one name; the directory
// "." and any name ending in "/" hold every file, for listing and syncing).
// Several names may share one file (link), and an open file outlives its
// name as on a disk.
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/file_system.h"

namespace rwm {

class MemoryFileSystem final : public FileSystem {
 public:
  enum class Operation { Open, Read, Write, Truncate, Sync, Status, Rename, Link, Remove };

  // Setting up and looking at the files.
  void put(const std::string& name, const std::string& content);
  bool has(const std::string& name) const;
  // The content of the file of that name ("" when there is none).
  std::string content(const std::string& name) const;
  // Every name, sorted.
  std::vector<std::string> names() const;
  // How often the file of that name was synced.
  int syncs(const std::string& name) const;
  // The names of the directory syncs, in turn.
  const std::vector<std::string>& directorySyncs() const { return directorySyncs_; }

  // Faults. The operation fails with `error` on the file of that name (the
  // name it was opened by, or one it has now) from now on; for Rename, Link
  // and Remove the name is the one the call is given first.
  void fail(Operation operation, const std::string& name, int error);
  // Writes to the file of that name take `bytes` more bytes in all: the write
  // that reaches the limit comes out short, the next fails with ENOSPC.
  void limitWrites(const std::string& name, size_t bytes);
  // Another run holds the lock of the file of that name for the next
  // `attempts` tries to take it.
  void holdLock(const std::string& name, int attempts);
  // How often a lock of the file of that name was tried.
  int lockTries(const std::string& name) const;
  // Every fault, limit and held lock gone: the disk works again.
  void clearFaults();

  int open(const std::string& path, int flags, mode_t mode) override;
  int close(int fd) override;
  ssize_t readAt(int fd, void* buffer, size_t count, off_t at) override;
  ssize_t write(int fd, const void* data, size_t count) override;
  off_t seekToEnd(int fd) override;
  int truncate(int fd, off_t length) override;
  int sync(int fd) override;
  int makeBlocking(int fd) override;
  int status(int fd, FileStatus* status) override;
  int statusOf(const std::string& path, FileStatus* status, bool followLinks) override;
  int tryLock(int fd) override;
  void unlock(int fd) override;
  int rename(const std::string& from, const std::string& to) override;
  int link(const std::string& from, const std::string& to) override;
  int remove(const std::string& path) override;
  int syncDirectory(const std::string& path) override;
  int listDirectory(const std::string& path, std::vector<std::string>* names) override;
  int resolvePath(const std::string& path, std::string* resolved) override;

 private:
  struct Node {
    unsigned long long inode = 0;
    std::string data;
    int lockedBy = -1;  // the descriptor holding its lock
    int syncs = 0;
  };
  struct Open {
    std::shared_ptr<Node> node;
    std::string name;  // as opened
    int flags = 0;
    off_t offset = 0;
  };
  struct Fault {
    Operation operation;
    std::string name;
    int error;
  };

  Open* find(int fd);
  // -1 with errno set when a fault applies to the open file or the name.
  int faulted(Operation operation, const Open* open, const std::string& name) const;
  std::shared_ptr<Node> nodeOf(const std::string& name) const;
  bool isNamed(const Node& node, const std::string& name) const;
  bool isDirectory(const std::string& path) const;

  std::map<std::string, std::shared_ptr<Node>> files_;
  std::map<int, Open> open_;
  std::vector<Fault> faults_;
  std::map<std::string, size_t> writeLimits_;
  std::map<std::string, int> heldLocks_;
  std::map<std::string, int> lockTries_;
  std::vector<std::string> directorySyncs_;
  int nextFd_ = 1000;
  unsigned long long nextInode_ = 1;
};

// For a fixture whose files are on a disk in memory: a base named before the
// others, so the disk is there while they are made and until they are gone.
struct OnMemoryDisk {
  MemoryFileSystem disk;
  FileSystemInUse inUse{disk};
};

// A disk of its own for one case of a table, in use while it lives, holding
// the files given (name, content).
struct CaseMemoryDisk : OnMemoryDisk {
  explicit CaseMemoryDisk(std::initializer_list<std::pair<std::string, std::string>> files) {
    for (const auto& file : files) disk.put(file.first, file.second);
  }
};

}  // namespace rwm
