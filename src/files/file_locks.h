#pragma once
// Locking the files of a write-out: each once, however many of its names the
// run uses, and in one order for every run, so that two runs never wait on
// each other. A run that waits more than a second says so, once per file.
#include <string>
#include <vector>

#include "common/dialogue.h"

namespace rwm {

struct OpenFileName {
  int fd;
  std::string name;
};

// Told once a file has been waited for a second.
std::string lockWaitLine(const std::string& fileName);

void lockAll(const std::vector<OpenFileName>& files, Dialogue& dialogue);
void unlockAll(const std::vector<OpenFileName>& files);

}  // namespace rwm
