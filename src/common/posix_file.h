#pragma once
// Files through descriptors of the file system in use: one owner per descriptor, data files that
// are regular files opened without blocking, writes that go on until all is
// written, and small files read or replaced whole. Every wrapper of a file in
// the program stands on these.
#include <sys/types.h>

#include <string>
#include <string_view>

#include "common/file_system.h"

namespace rwm {

// Owns one descriptor and closes it once, in the file system that opened it.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  FileDescriptor(int fd, FileSystem& owner) : fd_(fd), owner_(&owner) {}
  // One opened by the file system in use.
  explicit FileDescriptor(int fd) : FileDescriptor(fd, fileSystem()) {}
  ~FileDescriptor() { reset(); }
  FileDescriptor(FileDescriptor&& other) noexcept : owner_(other.owner_) { fd_ = other.release(); }
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  int get() const { return fd_; }
  int release();
  // Closes now, so that a late write error can be reported: false with errno
  // set. A close interrupted by a signal has closed the descriptor all the same.
  bool close();
  // Closes without a report.
  void reset();

 private:
  int fd_ = -1;
  FileSystem* owner_ = nullptr;
};

// The reason an open gives when the name is no regular file (a pipe, a
// device, a socket); every other failure is the system's error number.
inline constexpr int notRegularFile = -1;

// "not a regular file", or the system's text for the error number.
std::string openFailureReason(int error);

// "cannot VERB NAME: reason", the one form every file failure is told in.
std::string cannotText(const char* verb, const std::string& name, int error);

// Opens `path` with `flags` (close-on-exec and no controlling terminal added)
// without waiting for the far end of a pipe or for a device, and keeps it only
// when it is a regular file; the descriptor then blocks as usual. On failure
// *error is the system's error number (EISDIR for a directory, EINVAL for a
// name holding a NUL, which would name another file) or notRegularFile.
FileDescriptor openRegularFile(const std::string& path, int flags, int* error, mode_t mode = 0644);

// Opens a device without waiting for it: a serial line without carrier, or a
// dial-in device, would otherwise hold the open for ever. The descriptor stays
// non-blocking (see makeBlocking). An open interrupted by a signal is not
// tried again: *error is then EINTR, so that a key pressed to give up ends it.
FileDescriptor openDevice(const std::string& path, int flags, int* error);

// The descriptor's reads and writes wait again. False with errno set.
bool makeBlocking(int fd);

// Writes all of `text`, going on after a signal and after a short write; false
// with errno set (EIO when the system wrote nothing and gave no reason).
bool writeAll(int fd, std::string_view text);

enum class ReadStatus { Read, Missing, Failed };

// A small regular file read whole, never more than `maxBytes`: a device, a
// pipe or a file grown huge in its place is refused at once. Missing: no file
// of that name (*error untouched). Failed: "cannot read NAME: reason" ("not a
// regular file", "larger than N bytes" or the system's reason).
ReadStatus readTextFile(const std::string& name, std::string* text, std::string* error,
                        size_t maxBytes);

// Brings what was written to the file onto the disk. A file system that
// cannot sync counts as done: nothing more can be done for it. False with
// errno set.
bool syncFile(int fd);

// Creates or truncates the file, never waiting on a pipe of that name, and
// writes the text. False with "cannot
// create NAME: reason" or "cannot write NAME: reason".
bool writeTextFile(const std::string& name, std::string_view text, std::string* error);

// Gives `from` the name `to`, replacing a file of that name; false with
// "cannot rename FROM to TO: reason".
bool renameFile(const std::string& from, const std::string& to, std::string* error);

// Makes the names in the working directory (files created, renamed or
// removed there) last through a power cut. Some file systems cannot; that is
// no failure.
void syncWorkingDirectory();
// The same for the directory that holds the file `name` names.
void syncDirectoryOf(const std::string& name);

// True when a file (or anything else) of that name exists.
bool fileExists(const std::string& name);

// Removes the file; a name that is already gone is no failure. False with
// "cannot remove NAME: reason" (when `error` is given).
bool removeFile(const std::string& name, std::string* error = nullptr);

}  // namespace rwm
