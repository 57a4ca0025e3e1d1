#include "support/journal_calls.h"

#include "common/file_system.h"

namespace rwm {
namespace {

// In the file system in use: the disk, or one a test holds in memory.
std::string sizeOnDisk(const std::string& name) {
  FileStatus info;
  return std::to_string(fileSystem().statusOf(name, &info, true) == 0 ? static_cast<long>(info.size) : -1L);
}

}  // namespace

void JournalCalls::writeOutBegun(const std::vector<FileLength>& files) {
  std::string call = "begun";
  for (const FileLength& file : files) call += " " + file.name + "=" + std::to_string(file.length) + "/" + sizeOnDisk(file.name);
  calls.push_back(call);
  if (atBegun) atBegun();
}

void JournalCalls::writingFile(const std::string& name) { calls.push_back("writing " + name + "/" + sizeOnDisk(name)); }

}  // namespace rwm
