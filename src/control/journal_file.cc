#include "control/journal_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/file_lock.h"

namespace rwm {
namespace {

const std::string journalName(journalFileName);
const std::string newJournalName = journalName + ".new";

bool readAll(int fd, std::string* text) {
  text->clear();
  char buffer[65536];
  off_t at = 0;
  for (;;) {
    ssize_t count = ::pread(fd, buffer, sizeof buffer, at);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) return true;
    text->append(buffer, static_cast<size_t>(count));
    at += count;
  }
}

}  // namespace

JournalFile::Found JournalFile::takeOver(std::string* text, std::string* error) {
  for (;;) {
    int openError = 0;
    FileDescriptor file = openRegularFile(journalName, O_RDWR | O_APPEND, &openError);
    if (!file.isOpen()) {
      if (openError == ENOENT) return Found::None;
      *error = cannotText("open", journalName, openError);
      return Found::Failed;
    }
    LockResult lock = tryLockExclusive(file.get());
    if (lock == LockResult::Busy) return Found::InUse;
    // Removed or replaced by its run while this one was opening it: look again.
    if (!stillNamed(file.get(), journalName)) continue;
    if (!readAll(file.get(), text)) {
      *error = cannotText("read", journalName, errno);
      file_ = std::move(file);
      return Found::Failed;
    }
    file_ = std::move(file);
    unsynced_ = false;
    if (!text->empty()) return Found::Held;
    // A run died between creating it and writing its first line: nothing is in it.
    remove();
    return Found::None;
  }
}

bool JournalFile::writeNew(const std::string& name, std::string_view text, bool exclusive,
                           FileDescriptor* file, std::string* error) {
  int flags = O_RDWR | O_APPEND | O_CREAT | (exclusive ? O_EXCL : O_TRUNC);
  *file = openRegularFile(name, flags, &openError_);
  if (!file->isOpen()) {
    *error = cannotText("create", name, openError_);
    return false;
  }
  if (tryLockExclusive(file->get()) == LockResult::Busy) {
    *error = cannotText("lock", name, EWOULDBLOCK);
    file->reset();
    return false;
  }
  if (!writeAll(file->get(), text) || !syncFile(file->get())) {
    *error = cannotText("write", name, errno);
    file->reset();
    return false;
  }
  return true;
}

bool JournalFile::create(std::string_view text, std::string* error) {
  FileDescriptor file;
  openError_ = 0;
  if (!writeNew(journalName, text, true, &file, error)) {
    // A journal made here that failed half-way is not left to be taken for
    // an earlier run's; one that was there already is not touched.
    if (openError_ == 0) removeFile(journalName);
    return false;
  }
  file_ = std::move(file);
  unsynced_ = false;
  syncWorkingDirectory();
  return true;
}

bool JournalFile::replace(std::string_view text, std::string* error) {
  FileDescriptor file;
  if (!writeNew(newJournalName, text, false, &file, error)) return false;
  // Locked before it takes the name, so no other run ever finds it free.
  if (!renameFile(newJournalName, journalName, error)) return false;
  file_ = std::move(file);
  unsynced_ = false;
  syncWorkingDirectory();
  return true;
}

bool JournalFile::append(std::string_view lines, std::string* error) {
  if (file_.isOpen() && writeAll(file_.get(), lines)) {
    unsynced_ = true;
    return true;
  }
  *error = cannotText("write", journalName, file_.isOpen() ? errno : EBADF);
  return false;
}

bool JournalFile::sync(std::string* error) {
  if (!unsynced_) return true;
  if (file_.isOpen() && syncFile(file_.get())) {
    unsynced_ = false;
    return true;
  }
  *error = cannotText("write", journalName, file_.isOpen() ? errno : EBADF);
  return false;
}

void JournalFile::remove() {
  if (!file_.isOpen()) return;
  // Removed while still locked: no other run can take over the dying name.
  removeFile(journalName);
  file_.reset();
  unsynced_ = false;
  syncWorkingDirectory();
}

bool JournalFile::renameTo(std::string_view name, std::string* error) {
  bool renamed = renameFile(journalName, std::string(name), error);
  file_.reset();
  unsynced_ = false;
  if (renamed) syncWorkingDirectory();
  return renamed;
}

}  // namespace rwm
