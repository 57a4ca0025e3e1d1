#include "files/file_locks.h"

#include <time.h>

#include <algorithm>
#include <chrono>

#include "common/file_lock.h"
#include "common/screen_lines.h"
#include "common/visible_text.h"

namespace rwm {
namespace {

constexpr std::chrono::milliseconds pollInterval(20);
constexpr std::chrono::seconds patience(1);

// Waits as long as another run holds the file: its write-out ends soon. A
// file system without such locks is written without them.
void lockWaiting(const OpenFileName& file, Dialogue& dialogue) {
  const auto start = std::chrono::steady_clock::now();
  bool told = false;
  while (tryLockExclusive(file.fd) == LockResult::Busy) {
    if (!told && std::chrono::steady_clock::now() - start > patience) {
      dialogue.line(lockWaitLine(file.name));
      dialogue.flush();
      told = true;
    }
    timespec pause{0, static_cast<long>(std::chrono::nanoseconds(pollInterval).count())};
    ::nanosleep(&pause, nullptr);
  }
}

}  // namespace

std::string lockWaitLine(const std::string& fileName) {
  return lineWithName("Waiting for another run to finish writing ", visibleText(fileName), " ...");
}

void lockAll(const std::vector<OpenFileName>& files, Dialogue& dialogue) {
  std::vector<std::pair<FileIdentity, const OpenFileName*>> order;
  for (const OpenFileName& file : files) {
    FileIdentity identity;
    if (fileIdentity(file.fd, &identity)) order.push_back({identity, &file});
  }
  std::sort(order.begin(), order.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t k = 0; k < order.size(); ++k) {
    // A second name of a file already locked here: its lock is this run's.
    if (k > 0 && order[k].first == order[k - 1].first) continue;
    lockWaiting(*order[k].second, dialogue);
  }
}

void unlockAll(const std::vector<OpenFileName>& files) {
  for (const OpenFileName& file : files) unlock(file.fd);
}

}  // namespace rwm
