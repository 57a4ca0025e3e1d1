#include "journal/journal_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/fault_points.h"
#include "common/file_lock.h"
#include "common/file_system.h"

namespace rwm {
namespace {

const std::string journalName(journalFileName);
const std::string newJournalName = journalName + ".new";

bool readAll(int fd, std::string* text) {
  text->clear();
  char buffer[65536];
  off_t at = 0;
  for (;;) {
    ssize_t count = fileSystem().readAt(fd, buffer, sizeof buffer, at);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) return true;
    text->append(buffer, static_cast<size_t>(count));
    at += count;
  }
}

// The test build's way to make the journal's disk refuse writes.
bool refusedWrite(std::string* error) {
  int injected = faults::failure("write " + journalName);
  if (injected != 0) *error = cannotText("write", journalName, injected);
  return injected != 0;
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

bool JournalFile::openNew(const std::string& name, int flags, FileDescriptor* file, std::string* error) {
  *file = openRegularFile(name, O_RDWR | O_APPEND | O_CREAT | flags, &openError_);
  if (file->isOpen()) return true;
  *error = cannotText("create", name, openError_);
  return false;
}

bool JournalFile::lockAndWrite(FileDescriptor* file, const std::string& name, std::string_view text,
                               std::string* error) {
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
  openError_ = 0;
  // Made whole and locked under a name of this run's own, then linked to the
  // journal's name, which fails when another run's journal has it: no run
  // ever finds under that name a journal not yet locked and whole.
  const std::string made = journalName + "." + std::to_string(::getpid()) + ".new";
  FileDescriptor file;
  if (!openNew(made, O_TRUNC, &file, error)) return false;
  faults::point("journal made");
  if (!lockAndWrite(&file, made, text, error)) {
    removeFile(made);
    return false;
  }
  int linked = faults::failure("link " + journalName);
  if (linked == 0 && fileSystem().link(made, journalName) != 0) linked = errno;
  removeFile(made);
  if (linked == EEXIST) {
    openError_ = EEXIST;
    *error = cannotText("create", journalName, EEXIST);
    return false;
  }
  // A file system without links (FAT) gets the journal made in place.
  if (linked != 0 && !createInPlace(text, &file, error)) return false;
  file_ = std::move(file);
  unsynced_ = false;
  syncWorkingDirectory();
  return true;
}

bool JournalFile::createInPlace(std::string_view text, FileDescriptor* file, std::string* error) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!openNew(journalName, O_EXCL, file, error)) return false;
    // Another run that took it for a dead run's empty journal may have
    // removed it before this one locked it: then it is made again.
    if (tryLockExclusive(file->get()) != LockResult::Busy && stillNamed(file->get(), journalName)) {
      if (writeAll(file->get(), text) && syncFile(file->get())) return true;
      *error = cannotText("write", journalName, errno);
      file->reset();
      removeFile(journalName);
      return false;
    }
    file->reset();
  }
  *error = cannotText("create", journalName, EAGAIN);
  return false;
}

bool JournalFile::replace(std::string_view text, std::string* error) {
  if (refusedWrite(error)) return false;
  FileDescriptor file;
  if (!openNew(newJournalName, O_TRUNC, &file, error) || !lockAndWrite(&file, newJournalName, text, error))
    return false;
  // Locked before it takes the name, so no other run ever finds it free.
  if (!renameFile(newJournalName, journalName, error)) return false;
  file_ = std::move(file);
  unsynced_ = false;
  syncWorkingDirectory();
  return true;
}

bool JournalFile::append(std::string_view lines, std::string* error) {
  if (refusedWrite(error)) return false;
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

bool JournalFile::isAt(const std::string& path) const { return held() && stillNamed(file_.get(), path); }

bool JournalFile::readBack(std::string* text) const { return held() && readAll(file_.get(), text); }

bool JournalFile::appendSynced(const std::string& text, std::string_view lines) {
  return held() && appendWholeLines(file_.get(), text, lines);
}

bool appendWholeLines(int fd, const std::string& text, std::string_view lines) {
  const size_t lastLineEnd = text.rfind('\n');
  if (lastLineEnd == std::string::npos) return false;
  const size_t whole = lastLineEnd + 1;
  if (whole < text.size() && fileSystem().truncate(fd, static_cast<off_t>(whole)) != 0) return false;
  return writeAll(fd, lines) && syncFile(fd);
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
