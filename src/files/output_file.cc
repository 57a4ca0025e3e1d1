#include "files/output_file.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

namespace rwm {

// A pipe or a device in the file's place would take the series and keep
// nothing, and a pipe without a reader could hold the run up.
bool OutputFile::open(const std::string& name, int flags, const char* what, std::string* error) {
  close();
  name_ = name;
  file_ = openRegularFile(name, flags | O_WRONLY, &openError_);
  created_ = file_.isOpen() && (flags & O_EXCL) != 0;
  if (file_.isOpen()) return true;
  if (error) *error = cannotText(what, name, openError_);
  return false;
}

bool OutputFile::createNew(const std::string& name, std::string* error) {
  return open(name, O_CREAT | O_EXCL, "create", error);
}

bool OutputFile::openAppend(const std::string& name, std::string* error) {
  // Made exclusively when it is missing, so that the run knows the file is
  // its own; one made by another run in between is opened as it is.
  for (int attempt = 0;; ++attempt) {
    if (open(name, O_APPEND, "open", error) || openError_ != ENOENT || attempt == 2) return isOpen();
    if (open(name, O_CREAT | O_EXCL | O_APPEND, "open", error) || openError_ != EEXIST) return isOpen();
  }
}

std::string OutputFile::failure(const char* what) const {
  return cannotText(what, name_, errno);
}

bool OutputFile::write(std::string_view text, std::string* error) {
  if (!file_.isOpen()) errno = EBADF;
  if (file_.isOpen() && writeAll(file_.get(), text)) return true;
  if (error) *error = failure("write");
  return false;
}

bool OutputFile::sync(std::string* error) {
  if (file_.isOpen() && syncFile(file_.get())) return true;
  if (!file_.isOpen()) errno = EBADF;
  if (error) *error = failure("write");
  return false;
}

bool OutputFile::size(off_t* bytes, std::string* error) const {
  FileStatus info;
  if (file_.isOpen() && fileSystem().status(file_.get(), &info) == 0) {
    *bytes = info.size;
    return true;
  }
  if (!file_.isOpen()) errno = EBADF;
  if (error) *error = failure("read the size of");
  return false;
}

bool OutputFile::truncate(off_t bytes, std::string* error) {
  if (file_.isOpen() && fileSystem().truncate(file_.get(), bytes) == 0) return true;
  if (!file_.isOpen()) errno = EBADF;
  if (error) *error = failure("restore");
  return false;
}

bool OutputFile::close(std::string* error) {
  if (file_.close()) return true;
  if (error) *error = failure("close");
  return false;
}

}  // namespace rwm
