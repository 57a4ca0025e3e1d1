/*
 * Locks and identities go through the file system in use, so a test's replacement sees them too.
 */
#include "common/file_lock.h"

#include <cerrno>

#include "common/file_system.h"

namespace rwm {

LockResult tryLockExclusive(int fd) {
  for (;;) {
    if (fileSystem().tryLock(fd) == 0) return LockResult::Locked;
    // A signal that interrupted the call is no answer; the lock is asked for again.
    if (errno == EINTR) continue;
    // Every error but EWOULDBLOCK is taken to mean the file system keeps no such locks.
    return errno == EWOULDBLOCK ? LockResult::Busy : LockResult::Unsupported;
  }
}

void unlock(int fd) { fileSystem().unlock(fd); }

namespace {

FileIdentity identityOf(const FileStatus& info) {
  FileIdentity identity;
  identity.device = info.device;
  identity.inode = info.inode;
  return identity;
}

}  // namespace

bool fileIdentity(int fd, FileIdentity* identity) {
  FileStatus info;
  if (fileSystem().status(fd, &info) != 0) return false;
  *identity = identityOf(info);
  return true;
}

bool fileIdentity(const char* name, FileIdentity* identity) {
  FileStatus info;
  // Links are followed, so a symbolic link to the open file still counts as its name.
  if (fileSystem().statusOf(name, &info, true) != 0) return false;
  *identity = identityOf(info);
  return true;
}

bool stillNamed(int fd, const std::string& name) {
  FileIdentity open, named;
  return fileIdentity(fd, &open) && fileIdentity(name.c_str(), &named) && open == named;
}

}  // namespace rwm
