#pragma once
// Exclusive advisory locks on open files, so that two runs never write one
// file (or keep one journal) at the same time. A lock belongs to the open
// file, not to the name: it is held until the descriptor is closed or the
// lock released, and ends with the process, however it ends.
#include <string>

namespace rwm {

enum class LockResult {
  Locked,
  Busy,        // another open file (another run) holds it
  Unsupported, // the file system keeps no such locks
};

// Takes the lock without waiting.
LockResult tryLockExclusive(int fd);
void unlock(int fd);

// The identity of an open file, the same for every name and descriptor of
// it; false when it cannot be told.
struct FileIdentity {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  bool operator<(const FileIdentity& other) const {
    return device != other.device ? device < other.device : inode < other.inode;
  }
  bool operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode;
  }
};
bool fileIdentity(int fd, FileIdentity* identity);
// Of a name, without opening it; false when it names nothing.
bool fileIdentity(const char* name, FileIdentity* identity);
// True when `name` still names the open file `fd`: not removed or replaced
// since it was opened (a lock taken meanwhile may be on a file gone).
bool stillNamed(int fd, const std::string& name);

}  // namespace rwm
