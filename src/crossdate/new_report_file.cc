#include "crossdate/new_report_file.h"

#include "common/posix_file.h"

namespace rwm {

NewReportFile::~NewReportFile() {
  if (!file_.created() || kept_) return;
  file_.close();
  removeFile(file_.name());
}

bool NewReportFile::create(const std::string& name, std::string* error) { return file_.createNew(name, error); }

bool NewReportFile::writeWhole(std::string_view text, std::string* error) {
  if (!file_.write(text, error) || !file_.close(error)) return false;
  kept_ = true;
  return true;
}

}  // namespace rwm
