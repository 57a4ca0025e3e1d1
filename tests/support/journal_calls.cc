#include "support/journal_calls.h"

#include <sys/stat.h>

namespace rwm {
namespace {

std::string sizeOnDisk(const std::string& name) {
  struct stat info;
  return std::to_string(::stat(name.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1L);
}

}  // namespace

void JournalCalls::writeOutBegun(const std::vector<FileLength>& files) {
  std::string call = "begun";
  for (const FileLength& file : files) call += " " + file.name + "=" + std::to_string(file.length) + "/" + sizeOnDisk(file.name);
  calls.push_back(call);
}

void JournalCalls::writingFile(const std::string& name) { calls.push_back("writing " + name + "/" + sizeOnDisk(name)); }

}  // namespace rwm
