#include "common/run_signals.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rwm {
namespace {

// Two copies of the notice: the handler reads the one `current` names while
// the other is rewritten, so it never meets a half-written line.
constexpr size_t noticeSize = 512;
char notices[2][noticeSize];
volatile sig_atomic_t noticeLengths[2] = {0, 0};
volatile sig_atomic_t current = 0;

extern "C" void interruptAtPrompt(int signal) {
  int saved = errno;
  int slot = current;
  if (noticeLengths[slot] > 0) {
    ssize_t ignored = ::write(STDOUT_FILENO, notices[slot], static_cast<size_t>(noticeLengths[slot]));
    (void)ignored;
  }
  // The run ends as Ctrl-C always ended it: by the signal itself.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
  errno = saved;
}

// The unfinished files, as the handler reads them: a path is written whole
// before its slot is marked in use.
constexpr int unfinishedSlots = 4;
constexpr size_t unfinishedPathSize = 4096;
char unfinishedPaths[unfinishedSlots][unfinishedPathSize];
volatile sig_atomic_t unfinishedInUse[unfinishedSlots] = {0, 0, 0, 0};

constexpr int endingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE};

extern "C" void removeUnfinishedAndEnd(int signal) {
  for (int slot = 0; slot < unfinishedSlots; ++slot)
    if (unfinishedInUse[slot]) ::unlink(unfinishedPaths[slot]);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// Installs `handler` for `signal` unless the run was started to ignore it.
void catchUnlessIgnored(int signal, void (*handler)(int)) {
  struct sigaction previous;
  if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void failWritesBeyondTheSizeLimit() { ::signal(SIGXFSZ, SIG_IGN); }

RemovedIfRunEnds::RemovedIfRunEnds(const std::string& path) {
  if (path.size() >= unfinishedPathSize) return;
  for (int slot = 0; slot < unfinishedSlots; ++slot) {
    if (unfinishedInUse[slot]) continue;
    std::memcpy(unfinishedPaths[slot], path.c_str(), path.size() + 1);
    unfinishedInUse[slot] = 1;
    slot_ = slot;
    return;
  }
}

RemovedIfRunEnds::~RemovedIfRunEnds() {
  if (slot_ >= 0) unfinishedInUse[slot_] = 0;
}

void removeUnfinishedFilesOnEndingSignals() {
  for (int signal : endingSignals) catchUnlessIgnored(signal, removeUnfinishedAndEnd);
}

void catchInterruptAtPrompts() { catchUnlessIgnored(SIGINT, interruptAtPrompt); }

void setInterruptNotice(std::string_view line) {
  int next = 1 - current;
  size_t length = 0;
  if (!line.empty()) {
    // On a line of its own: the cursor stands after a prompt.
    std::string_view parts[] = {"\n", line, "\n"};
    for (std::string_view part : parts) {
      size_t take = std::min(part.size(), noticeSize - length);
      std::memcpy(notices[next] + length, part.data(), take);
      length += take;
    }
  }
  noticeLengths[next] = static_cast<sig_atomic_t>(length);
  current = next;
}

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t ending;
  sigemptyset(&ending);
  for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaddset(&ending, signal);
  sigprocmask(SIG_BLOCK, &ending, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace rwm
