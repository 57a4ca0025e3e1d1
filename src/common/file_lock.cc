#include "common/file_lock.h"

#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

namespace rwm {

LockResult tryLockExclusive(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return LockResult::Locked;
    if (errno == EINTR) continue;
    return errno == EWOULDBLOCK ? LockResult::Busy : LockResult::Unsupported;
  }
}

void unlock(int fd) { ::flock(fd, LOCK_UN); }

namespace {

FileIdentity identityOf(const struct stat& info) {
  FileIdentity identity;
  identity.device = static_cast<unsigned long long>(info.st_dev);
  identity.inode = static_cast<unsigned long long>(info.st_ino);
  return identity;
}

}  // namespace

bool fileIdentity(int fd, FileIdentity* identity) {
  struct stat info;
  if (::fstat(fd, &info) != 0) return false;
  *identity = identityOf(info);
  return true;
}

bool fileIdentity(const char* name, FileIdentity* identity) {
  struct stat info;
  if (::stat(name, &info) != 0) return false;
  *identity = identityOf(info);
  return true;
}

bool stillNamed(int fd, const std::string& name) {
  FileIdentity open, named;
  return fileIdentity(fd, &open) && fileIdentity(name.c_str(), &named) && open == named;
}

}  // namespace rwm
