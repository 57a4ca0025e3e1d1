/*
 * Creates a uniquely named directory under the system temporary directory and may make it the
 * working directory. On destruction it restores the previous working directory and removes the
 * tree. The file helpers build their paths from path_.
 */
#include "support/temp_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace rwm {

ScopedTempDir::ScopedTempDir(bool enter) : entered_(enter) {
  std::string pattern = (std::filesystem::temp_directory_path() / "rwm-test-XXXXXX").string();
  // mkdtemp replaces the Xs in the buffer in place, so pattern then holds the real name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  if (entered_) {
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
  }
}

ScopedTempDir::~ScopedTempDir() {
  std::error_code ignored;
  // The previous directory is restored first, with errors collected rather than thrown from the
  // destructor.
  if (entered_) std::filesystem::current_path(previous_, ignored);
  // Tests may leave read-only directories behind; make them writable first.
  for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
    if (entry.is_directory(ignored)) chmod(entry.path().c_str(), 0700);
  // The recursive iterator does not visit the top directory itself, so it is made writable
  // separately.
  chmod(path_.c_str(), 0700);
  std::filesystem::remove_all(path_, ignored);
}

void ScopedTempDir::write(const std::string& name, const std::string& content) const {
  // Binary mode writes the content byte for byte and replaces any existing file.
  std::ofstream out(file(name), std::ios::binary);
  out << content;
}

std::string ScopedTempDir::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool ScopedTempDir::exists(const std::string& name) const {
  return std::filesystem::exists(file(name));
}

}  // namespace rwm
