#pragma once
// An output file on disk, held open by descriptor. Files are never
// overwritten: creation is exclusive, later writes append.
#include <sys/types.h>

#include <string>
#include <string_view>

#include "common/posix_file.h"

namespace rwm {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // A new file; fails (EEXIST) when one of that name exists.
  bool createNew(const std::string& name, std::string* error);
  // For appending; created when missing, never truncated.
  bool openAppend(const std::string& name, std::string* error);
  // The last open made the file: no file of that name was there.
  bool created() const { return created_; }
  bool isOpen() const { return file_.isOpen(); }
  // Why the last open failed: the system's error number, or notRegularFile.
  int openError() const { return openError_; }
  const std::string& name() const { return name_; }
  // For locking the file while a write-out uses it; -1 when closed.
  int descriptor() const { return file_.get(); }

  bool write(std::string_view text, std::string* error);
  // Flushed to the disk itself, so a saved series survives a power cut.
  bool sync(std::string* error);
  bool size(off_t* bytes, std::string* error) const;
  // Cuts the file back to `bytes` (undoing a failed write).
  bool truncate(off_t bytes, std::string* error);
  bool close(std::string* error = nullptr);

 private:
  bool open(const std::string& name, int flags, const char* what, std::string* error);
  std::string failure(const char* what) const;

  FileDescriptor file_;
  int openError_ = 0;
  bool created_ = false;
  std::string name_;
};

}  // namespace rwm
