#pragma once
// A fresh temporary directory that a test works in; the previous working
// directory is restored and the directory removed afterwards.
#include <string>

namespace rwm {

class ScopedTempDir {
 public:
  // With enter true the test's working directory moves into it.
  explicit ScopedTempDir(bool enter = true);
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& content) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
  std::string previous_;
  bool entered_;
};

}  // namespace rwm
