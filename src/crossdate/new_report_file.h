#pragma once
// A file the crossdating check writes beside what it prints (the HTML report,
// the indices CSV). Like every file of the program it is never written over:
// it is made new, exclusively, before the check runs, so that a name already
// taken is refused before any work; when the run ends before the file is
// whole, the file is removed again rather than left half written.
#include <string>
#include <string_view>

#include "files/output_file.h"

namespace rwm {

class NewReportFile {
 public:
  NewReportFile() = default;
  NewReportFile(const NewReportFile&) = delete;
  NewReportFile& operator=(const NewReportFile&) = delete;
  ~NewReportFile();

  // False with "cannot create NAME: reason" (a name in use: "File exists").
  bool create(const std::string& name, std::string* error);
  // The whole text, then the file closed and kept. False with "cannot write
  // NAME: reason", the file removed.
  bool writeWhole(std::string_view text, std::string* error);

 private:
  OutputFile file_;
  bool kept_ = false;
};

}  // namespace rwm
