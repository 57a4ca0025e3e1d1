/*
 * Stands in for the disk in tests. File names map to shared Nodes that hold the data, an inode
 * number, a sync count and the lock holder, so a hard link or a rename keeps one node under
 * several names. Each descriptor holds its node, the name it was opened under, its flags and its
 * offset. Tests inject failures by operation and name, cap the bytes a name may take, and make
 * locks look held for a number of tries. Counters for syncs and lock tries then show what the code
 * under test did.
 */
#include "support/memory_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rwm {
namespace {

// Fails the way a POSIX call does: errno is set and -1 is returned.
int failWith(int error) {
  errno = error;
  return -1;
}

}  // namespace

// An existing node is reused, so links and open descriptors see the new content. Only a new name
// gets a new inode.
void MemoryFileSystem::put(const std::string& name, const std::string& content) {
  std::shared_ptr<Node>& node = files_[name];
  if (!node) {
    node = std::make_shared<Node>();
    node->inode = nextInode_++;
  }
  node->data = content;
}

bool MemoryFileSystem::has(const std::string& name) const { return files_.count(name) != 0; }

std::string MemoryFileSystem::content(const std::string& name) const {
  auto node = nodeOf(name);
  return node ? node->data : std::string();
}

std::vector<std::string> MemoryFileSystem::names() const {
  std::vector<std::string> all;
  for (const auto& file : files_) all.push_back(file.first);
  return all;
}

int MemoryFileSystem::syncs(const std::string& name) const {
  auto node = nodeOf(name);
  return node ? node->syncs : 0;
}

// Faults stay until clearFaults. Each call consults the first fault that matches its operation and
// target.
void MemoryFileSystem::fail(Operation operation, const std::string& name, int error) {
  faults_.push_back({operation, name, error});
}

void MemoryFileSystem::limitWrites(const std::string& name, size_t bytes) { writeLimits_[name] = bytes; }

void MemoryFileSystem::holdLock(const std::string& name, int attempts) { heldLocks_[name] = attempts; }

int MemoryFileSystem::lockTries(const std::string& name) const {
  auto tries = lockTries_.find(name);
  return tries == lockTries_.end() ? 0 : tries->second;
}

// Lock-try counts, sync counts and file contents survive this call.
void MemoryFileSystem::clearFaults() {
  faults_.clear();
  writeLimits_.clear();
  heldLocks_.clear();
}

std::shared_ptr<MemoryFileSystem::Node> MemoryFileSystem::nodeOf(const std::string& name) const {
  auto file = files_.find(name);
  return file == files_.end() ? nullptr : file->second;
}

// Lets a fault, limit or held lock given by name also hit a descriptor opened under another name
// that shares the node.
bool MemoryFileSystem::isNamed(const Node& node, const std::string& name) const {
  auto named = nodeOf(name);
  return named && named.get() == &node;
}

// Directories are not stored. A path counts as one when it is "." or "/", ends in a slash, or
// begins some file name followed by a slash, as "a" does when "a/b" exists.
bool MemoryFileSystem::isDirectory(const std::string& path) const {
  if (path == "." || path == "/" || (!path.empty() && path.back() == '/')) return true;
  for (const auto& file : files_)
    if (file.first.compare(0, path.size() + 1, path + "/") == 0) return true;
  return false;
}

MemoryFileSystem::Open* MemoryFileSystem::find(int fd) {
  auto open = open_.find(fd);
  return open == open_.end() ? nullptr : &open->second;
}

// Returns -1 with the fault's errno when a fault applies, and 0 otherwise. With a descriptor, the
// fault's name may match either the name it was opened under or any name that now points to its
// node; without one, the path must match exactly.
int MemoryFileSystem::faulted(Operation operation, const Open* open, const std::string& name) const {
  for (const Fault& fault : faults_) {
    if (fault.operation != operation) continue;
    bool applies = open ? open->name == fault.name || isNamed(*open->node, fault.name) : name == fault.name;
    if (applies) return failWith(fault.error);
  }
  return 0;
}

// O_EXCL is refused only together with O_CREAT on an existing file. O_TRUNC empties the file only
// when it is opened for writing. Each open takes the next descriptor number, and the numbers only
// grow.
int MemoryFileSystem::open(const std::string& path, int flags, mode_t) {
  if (faulted(Operation::Open, nullptr, path) != 0) return -1;
  if (isDirectory(path)) return failWith(EISDIR);
  std::shared_ptr<Node> node = nodeOf(path);
  if (node && (flags & O_CREAT) && (flags & O_EXCL)) return failWith(EEXIST);
  if (!node) {
    if (!(flags & O_CREAT)) return failWith(ENOENT);
    put(path, "");
    node = nodeOf(path);
  }
  if ((flags & O_TRUNC) && (flags & O_ACCMODE) != O_RDONLY) node->data.clear();
  const int fd = nextFd_++;
  open_[fd] = Open{node, path, flags, 0};
  return fd;
}

// Closing a descriptor releases any lock it holds on the node.
int MemoryFileSystem::close(int fd) {
  Open* open = find(fd);
  if (!open) return failWith(EBADF);
  if (open->node->lockedBy == fd) open->node->lockedBy = -1;
  open_.erase(fd);
  return 0;
}

// A positional read: the descriptor's offset does not move, and a read at or past the end returns
// 0.
ssize_t MemoryFileSystem::readAt(int fd, void* buffer, size_t count, off_t at) {
  Open* open = find(fd);
  if (!open || (open->flags & O_ACCMODE) == O_WRONLY) return failWith(EBADF);
  if (faulted(Operation::Read, open, "") != 0) return -1;
  const std::string& data = open->node->data;
  if (at < 0) return failWith(EINVAL);
  if (static_cast<size_t>(at) >= data.size()) return 0;
  const size_t got = std::min(count, data.size() - static_cast<size_t>(at));
  std::memcpy(buffer, data.data() + at, got);
  return static_cast<ssize_t>(got);
}

ssize_t MemoryFileSystem::write(int fd, const void* data, size_t count) {
  Open* open = find(fd);
  if (!open || (open->flags & O_ACCMODE) == O_RDONLY) return failWith(EBADF);
  if (faulted(Operation::Write, open, "") != 0) return -1;
  // Each limit that matches shortens the write and uses up its bytes. With a limit of 10, writes
  // of 6 and then 6 put in 6 and 4 bytes, and a third write fails with ENOSPC.
  for (auto& limit : writeLimits_) {
    if (open->name != limit.first && !isNamed(*open->node, limit.first)) continue;
    if (limit.second == 0) return failWith(ENOSPC);
    count = std::min(count, limit.second);
    limit.second -= count;
  }
  std::string& content = open->node->data;
  // O_APPEND always writes at the end. Otherwise the write goes at the offset, and any gap past
  // the end is filled with zero bytes.
  const size_t at = (open->flags & O_APPEND) ? content.size() : static_cast<size_t>(open->offset);
  if (content.size() < at + count) content.resize(at + count, '\0');
  content.replace(at, count, static_cast<const char*>(data), count);
  open->offset = static_cast<off_t>(at + count);
  return static_cast<ssize_t>(count);
}

off_t MemoryFileSystem::seekToEnd(int fd) {
  Open* open = find(fd);
  if (!open) return failWith(EBADF);
  open->offset = static_cast<off_t>(open->node->data.size());
  return open->offset;
}

// Cuts the data or extends it with zero bytes, leaving the offset where it was.
int MemoryFileSystem::truncate(int fd, off_t length) {
  Open* open = find(fd);
  if (!open || (open->flags & O_ACCMODE) == O_RDONLY) return failWith(length < 0 ? EINVAL : EBADF);
  if (faulted(Operation::Truncate, open, "") != 0) return -1;
  open->node->data.resize(static_cast<size_t>(length), '\0');
  return 0;
}

// Counts each sync on the node, so a test can read the count through syncs(name).
int MemoryFileSystem::sync(int fd) {
  Open* open = find(fd);
  if (!open) return failWith(EBADF);
  if (faulted(Operation::Sync, open, "") != 0) return -1;
  ++open->node->syncs;
  return 0;
}

int MemoryFileSystem::makeBlocking(int fd) { return find(fd) ? 0 : failWith(EBADF); }

// Every file reports device 1, group 0 and a regular file mode, so the inode alone tells files
// apart.
int MemoryFileSystem::status(int fd, FileStatus* status) {
  Open* open = find(fd);
  if (!open) return failWith(EBADF);
  if (faulted(Operation::Status, open, "") != 0) return -1;
  status->mode = S_IFREG | 0644;
  status->size = static_cast<off_t>(open->node->data.size());
  status->device = 1;
  status->inode = open->node->inode;
  status->group = 0;
  return 0;
}

// The flag is ignored: there are no symbolic links to follow. A directory reports no size or
// inode.
int MemoryFileSystem::statusOf(const std::string& path, FileStatus* status, bool) {
  if (faulted(Operation::Status, nullptr, path) != 0) return -1;
  *status = FileStatus();
  status->device = 1;
  if (isDirectory(path)) {
    status->mode = S_IFDIR | 0755;
    return 0;
  }
  std::shared_ptr<Node> node = nodeOf(path);
  if (!node) return failWith(ENOENT);
  status->mode = S_IFREG | 0644;
  status->size = static_cast<off_t>(node->data.size());
  status->inode = node->inode;
  return 0;
}

// While a name has held attempts left, each try fails with EWOULDBLOCK and uses one up, so
// holdLock(name, 2) lets the third try through. Every try on a held name is counted, even after
// its attempts are gone.
int MemoryFileSystem::tryLock(int fd) {
  Open* open = find(fd);
  if (!open) return failWith(EBADF);
  for (auto& held : heldLocks_) {
    if (open->name != held.first && !isNamed(*open->node, held.first)) continue;
    ++lockTries_[held.first];
    if (held.second > 0) {
      --held.second;
      return failWith(EWOULDBLOCK);
    }
  }
  // A second descriptor on the same node is refused, and relocking by the holder succeeds.
  if (open->node->lockedBy != -1 && open->node->lockedBy != fd) return failWith(EWOULDBLOCK);
  open->node->lockedBy = fd;
  return 0;
}

void MemoryFileSystem::unlock(int fd) {
  Open* open = find(fd);
  if (open && open->node->lockedBy == fd) open->node->lockedBy = -1;
}

// Any file already at the target loses that name. Open descriptors keep their node, so they follow
// the file to its new name.
int MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  if (faulted(Operation::Rename, nullptr, from) != 0) return -1;
  std::shared_ptr<Node> node = nodeOf(from);
  if (!node) return failWith(ENOENT);
  files_.erase(from);
  files_[to] = node;
  return 0;
}

// Both names share one node, so a write under either name shows under both.
int MemoryFileSystem::link(const std::string& from, const std::string& to) {
  if (faulted(Operation::Link, nullptr, from) != 0) return -1;
  std::shared_ptr<Node> node = nodeOf(from);
  if (!node) return failWith(ENOENT);
  if (has(to)) return failWith(EEXIST);
  files_[to] = node;
  return 0;
}

// Only the name goes. A descriptor still open keeps the node and its data.
int MemoryFileSystem::remove(const std::string& path) {
  if (faulted(Operation::Remove, nullptr, path) != 0) return -1;
  if (!has(path)) return failWith(ENOENT);
  files_.erase(path);
  return 0;
}

// Nothing is written. The path is recorded for tests to inspect.
int MemoryFileSystem::syncDirectory(const std::string& path) {
  directorySyncs_.push_back(path);
  return 0;
}

// Lists the names one level below the path, each once, so "a/b" and "a/c" give "a" when listing
// ".".
int MemoryFileSystem::listDirectory(const std::string& path, std::vector<std::string>* names) {
  if (!isDirectory(path)) return failWith(ENOENT);
  names->clear();
  const std::string prefix = path == "." ? "" : path.back() == '/' ? path : path + "/";
  for (const auto& file : files_) {
    if (file.first.compare(0, prefix.size(), prefix) != 0) continue;
    std::string rest = file.first.substr(prefix.size());
    rest = rest.substr(0, rest.find('/'));
    if (std::find(names->begin(), names->end(), rest) == names->end()) names->push_back(rest);
  }
  return 0;
}

// There are no links to resolve, so an existing path comes back unchanged.
int MemoryFileSystem::resolvePath(const std::string& path, std::string* resolved) {
  if (!has(path) && !isDirectory(path)) return failWith(ENOENT);
  *resolved = path;
  return 0;
}

}  // namespace rwm
