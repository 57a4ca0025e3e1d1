#include "display/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "common/posix_file.h"
#include "display/serial_settings.h"

namespace rwm {
namespace {

// A reply is over when the line has been quiet this long after its last byte.
constexpr int quietMilliseconds = 100;

volatile std::sig_atomic_t interruptSeen = 0;

extern "C" void noteInterrupt(int) { interruptSeen = 1; }

// Ctrl-C abandons the wait for the display, and only the wait: SIGINT is
// blocked and caught for the scope's life and let through by pselect alone,
// so a press just before the wait still ends it. The previous disposition
// and mask come back afterwards. A SIGINT the process ignores or blocks stays
// so.
class InterruptibleWait {
 public:
  InterruptibleWait() {
    interruptSeen = 0;
    sigset_t intOnly;
    sigemptyset(&intOnly);
    sigaddset(&intOnly, SIGINT);
    sigprocmask(SIG_BLOCK, &intOnly, &previousMask_);
    waitMask_ = previousMask_;
    sigaction(SIGINT, nullptr, &previousAction_);
    if (previousAction_.sa_handler == SIG_IGN || sigismember(&previousMask_, SIGINT)) return;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = noteInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the wait must return
    sigaction(SIGINT, &action, nullptr);
    installed_ = true;
    sigdelset(&waitMask_, SIGINT);
  }
  ~InterruptibleWait() {
    // Unblock first, while the handler is still ours: a SIGINT that came
    // after the wait ended is caught here instead of ending the program.
    sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
    if (installed_) sigaction(SIGINT, &previousAction_, nullptr);
  }
  InterruptibleWait(const InterruptibleWait&) = delete;
  InterruptibleWait& operator=(const InterruptibleWait&) = delete;

  enum Outcome { ready, interrupted, failed };

  // Waits without limit until `fd` has input, doing `work` after every
  // second of waiting.
  Outcome untilReadable(int fd, WaitingWork* work) {
    for (;;) {
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(fd, &readable);
      timespec second{1, 0};
      int result = pselect(fd + 1, &readable, nullptr, nullptr, work ? &second : nullptr, &waitMask_);
      if (result > 0) return ready;
      if (result == 0) {
        work->duringWait();
        continue;
      }
      if (errno != EINTR) return failed;
      if (interruptSeen) return interrupted;
    }
  }

 private:
  sigset_t previousMask_;
  sigset_t waitMask_;
  struct sigaction previousAction_;
  bool installed_ = false;
};

bool hasLineEnd(const char* bytes, int count) {
  for (int i = 0; i < count; ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') return true;
  }
  return false;
}

// After the first bytes: more of the same reply, until its line end, the
// buffer is full, or the line stays quiet. Returns the total count.
int collectRest(int fd, char* buffer, int count, int readSize) {
  while (count < readSize && !hasLineEnd(buffer, count)) {
    pollfd watch{fd, POLLIN, 0};
    int ready = poll(&watch, 1, quietMilliseconds);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    ssize_t got = ::read(fd, buffer + count, readSize - count);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    count += static_cast<int>(got);
  }
  return count;
}

std::string settingsFailure(int result, int error) {
  return "ioctl - TIOCSETA returned " + std::to_string(result) + " (errno " +
         std::to_string(error) + ")\n";
}

std::string readFailure(int error) { return "read returned errno " + std::to_string(error) + "\n"; }

// What a Linux pty or a real port keeps of the settings: speed and stop bits.
bool settingsKept(int fd, const termios& wanted) {
  termios actual;
  if (tcgetattr(fd, &actual) != 0) return false;
  return cfgetispeed(&actual) == cfgetispeed(&wanted) &&
         cfgetospeed(&actual) == cfgetospeed(&wanted) &&
         (actual.c_cflag & CSTOPB) == (wanted.c_cflag & CSTOPB);
}

void raiseDtr(int fd) {
  int bits = 0;
  if (ioctl(fd, TIOCMGET, &bits) != 0) return;
  bits |= TIOCM_DTR;
  ioctl(fd, TIOCMSET, &bits);
}

}  // namespace

int SerialDisplayPort::readport(const char* portPath, char* buffer, char displayCode) {
  termios settings;
  if (!lineSettingsFor(displayCode, &settings)) {
    std::string shown = std::isprint(static_cast<unsigned char>(displayCode))
                            ? std::string(" '") + displayCode + "'"
                            : std::string();
    terminal_.write("no reading taken: unknown display code" + shown + "\n");
    return -1;
  }

  // The device is open for this reading only.
  int openError = 0;
  FileDescriptor device = openPath(portPath, O_RDWR, &openError);
  if (!device.isOpen()) {
    // The settings call and the read on the unopened device would both fail
    // with a bad descriptor; their messages tell the operator so.
    terminal_.write(settingsFailure(-1, EBADF));
    terminal_.writeError(readFailure(EBADF));
    return -1;
  }
  const int fd = device.get();

  ssize_t count = -1;
  int error = 0;
  {
    // Ctrl-C from here on ends the wait, also while the line is being set up.
    InterruptibleWait wait;
    int applied = tcsetattr(fd, TCSANOW, &settings);
    if (applied != 0) {
      terminal_.write(settingsFailure(applied, errno));
    } else if (!settingsKept(fd, settings)) {
      terminal_.write(std::string("display line settings not kept (asked 9600 baud, ") +
                      ((settings.c_cflag & CSTOPB) ? "2" : "1") + " stop bits)\n");
    }
    raiseDtr(fd);
    // What arrived before this reading is not its reply: a real port loses it
    // at close anyway, and here it would be taken as the reading.
    tcflush(fd, TCIOFLUSH);
    terminal_.flush();

    InterruptibleWait::Outcome outcome = wait.untilReadable(fd, work_);
    if (outcome == InterruptibleWait::interrupted) return readInterrupted;
    if (outcome == InterruptibleWait::ready) {
      // SIGINT is held back again here; the read finds bytes waiting.
      do {
        count = ::read(fd, buffer, readSize_);
      } while (count < 0 && errno == EINTR);
    }
    error = errno;
  }
  if (count < 0) {
    terminal_.writeError(readFailure(error));
    return -1;
  }
  if (count == 0) {
    terminal_.write("read returned 0\n");
    return 0;
  }
  int total = collectRest(fd, buffer, static_cast<int>(count), readSize_);
  buffer[15] = '\0';
  return total;
}

}  // namespace rwm
