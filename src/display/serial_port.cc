#include "display/serial_port.h"

#include <fcntl.h>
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
#include "common/screen_lines.h"
#include "common/visible_text.h"
#include "display/serial_device.h"
#include "display/serial_settings.h"

namespace rwm {
namespace {


volatile std::sig_atomic_t interruptSeen = 0;

extern "C" void noteInterrupt(int) { interruptSeen = 1; }

// Ctrl-C abandons the reading, wherever it is: SIGINT is blocked and caught
// for the scope's life and let through only while the device opens and while
// the line is waited on (pselect), so a press at any other moment is held
// until the next wait, which then ends at once. The previous disposition and
// mask come back afterwards. A SIGINT the process ignores or blocks stays so.
class InterruptibleReading {
 public:
  InterruptibleReading() {
    interruptSeen = 0;
    sigemptyset(&intOnly_);
    sigaddset(&intOnly_, SIGINT);
    sigprocmask(SIG_BLOCK, &intOnly_, &previousMask_);
    waitMask_ = previousMask_;
    sigaction(SIGINT, nullptr, &previousAction_);
    if (previousAction_.sa_handler == SIG_IGN || sigismember(&previousMask_, SIGINT)) return;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = noteInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the open and the wait must return
    sigaction(SIGINT, &action, nullptr);
    installed_ = true;
    sigdelset(&waitMask_, SIGINT);
  }
  ~InterruptibleReading() {
    // Unblock first, while the handler is still ours: a SIGINT that came
    // after the reading ended is caught here instead of ending the program.
    sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
    if (installed_) sigaction(SIGINT, &previousAction_, nullptr);
  }
  InterruptibleReading(const InterruptibleReading&) = delete;
  InterruptibleReading& operator=(const InterruptibleReading&) = delete;

  // Opens the device without waiting for carrier; a device whose driver
  // holds the open all the same is given up by Ctrl-C (*error EINTR).
  FileDescriptor open(const char* path, int* error) {
    if (installed_) sigprocmask(SIG_SETMASK, &waitMask_, nullptr);
    FileDescriptor device = openDevice(path, O_RDWR, error);
    if (installed_) sigprocmask(SIG_BLOCK, &intOnly_, nullptr);
    return device;
  }

  // Ctrl-C was pressed since the reading began, or is waiting to be let in.
  bool interrupted() const {
    if (interruptSeen) return true;
    sigset_t pending;
    return installed_ && sigpending(&pending) == 0 && sigismember(&pending, SIGINT);
  }

  enum Outcome { ready, quiet, interruptedWait, failed };

  // Waits until `fd` has input, without limit or for at most `milliseconds`.
  Outcome untilReadable(int fd, int milliseconds = -1) {
    for (;;) {
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(fd, &readable);
      timespec limit{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
      int ready = pselect(fd + 1, &readable, nullptr, nullptr, milliseconds < 0 ? nullptr : &limit,
                          &waitMask_);
      if (ready > 0) return Outcome::ready;
      if (ready == 0) return Outcome::quiet;
      if (errno != EINTR) return Outcome::failed;
      if (interruptSeen) return Outcome::interruptedWait;
    }
  }

 private:
  sigset_t intOnly_;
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
// buffer is full, or the line stays quiet for `quietMilliseconds`. Returns
// the total count; a press of Ctrl-C ends it early (the caller looks).
int collectRest(InterruptibleReading& reading, int fd, char* buffer, int count, int readSize,
                int quietMilliseconds) {
  while (count < readSize && !hasLineEnd(buffer, count)) {
    if (reading.untilReadable(fd, quietMilliseconds) != InterruptibleReading::ready) break;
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

// Why the device at `portPath`, opened as `device` (or not, for `openError`),
// can give no reading; empty when it can.
std::string whyNoReading(const char* portPath, const FileDescriptor& device, int openError) {
  if (!device.isOpen())
    return openFailureLine(portPath, openError, openError == EACCES ? deviceAccessGroup(portPath) : "");
  // A regular file or /dev/null would hand over its bytes, or end of file, at
  // once and for ever: no reading comes from anything but a terminal.
  if (!::isatty(device.get())) return notSerialDeviceLine(portPath);
  return std::string();
}

}  // namespace

bool SerialDisplayPort::canOpen(const char* portPath, std::string* reason) {
  int openError = 0;
  FileDescriptor device = openDevice(portPath, O_RDWR, &openError);
  *reason = whyNoReading(portPath, device, openError);
  return reason->empty();
}

// Why this device cannot be used; shown after the two lines every failing
// reading prints.
void SerialDisplayPort::refuseDevice(const std::string& reason) {
  failure_ = reason;
  if (failures_ == Failures::kept) return;
  // The settings call and the read on a device not held would both fail
  // with a bad descriptor; their lines stay as operators know them.
  terminal_.write(settingsFailure(-1, EBADF));
  terminal_.writeError(readFailure(EBADF));
  // A long path and its reason go on over a second line within 80 columns.
  for (const std::string& line : messageLines(reason, 0, 2)) terminal_.write(line + "\n");
}

// A read that brought no byte: end of file (`count` 0) or the system's `error`.
void SerialDisplayPort::readFailed(const char* portPath, ssize_t count, int error) {
  failure_ = "cannot read " + visibleText(portPath) + ": " +
             (count == 0 ? std::string("the device hung up") : std::strerror(error));
  if (failures_ == Failures::kept) return;
  if (count == 0) {
    terminal_.write("read returned 0\n");
  } else {
    terminal_.writeError(readFailure(error));
  }
}

int SerialDisplayPort::readReply(const char* portPath, char* buffer, char displayCode) {
  failure_.clear();
  termios settings;
  if (!lineSettingsFor(displayCode, &settings)) {
    std::string shown = std::isprint(static_cast<unsigned char>(displayCode))
                            ? std::string(" '") + displayCode + "'"
                            : std::string();
    failure_ = "no reading taken: unknown display code" + shown;
    if (failures_ == Failures::shown) terminal_.write(failure_ + "\n");
    return -1;
  }

  InterruptibleReading reading;
  // The device is open for this reading only.
  int openError = 0;
  FileDescriptor device = reading.open(portPath, &openError);
  if (reading.interrupted()) return readInterrupted;
  std::string unusable = whyNoReading(portPath, device, openError);
  if (!unusable.empty()) {
    refuseDevice(unusable);
    return -1;
  }
  const int fd = device.get();

  int applied = tcsetattr(fd, TCSANOW, &settings);
  if (applied != 0) {
    terminal_.write(settingsFailure(applied, errno));
  } else if (!settingsKept(fd, settings)) {
    terminal_.write(std::string("display line settings not kept (asked 9600 baud, ") +
                    ((settings.c_cflag & CSTOPB) ? "2" : "1") + " stop bits)\n");
  }
  raiseDtr(fd);
  // The line is local now (no carrier needed): reads may wait as usual.
  makeBlocking(fd);
  // What arrived before this reading is not its reply: a real port loses it
  // at close anyway, and here it would be taken as the reading.
  tcflush(fd, TCIOFLUSH);
  terminal_.flush();

  ssize_t count = -1;
  // The wait has no limit of its own; it ends for the waiting work whenever
  // that is due.
  auto untilDue = [this] { return work_ ? work_->millisecondsUntilDue() : -1; };
  InterruptibleReading::Outcome outcome = reading.untilReadable(fd, untilDue());
  while (outcome == InterruptibleReading::quiet) {
    work_->duringWait();
    outcome = reading.untilReadable(fd, untilDue());
  }
  if (outcome == InterruptibleReading::interruptedWait) return readInterrupted;
  if (outcome == InterruptibleReading::ready) {
    // SIGINT is held back again here; the read finds bytes waiting.
    do {
      count = ::read(fd, buffer, readSize_);
    } while (count < 0 && errno == EINTR);
  }
  int error = errno;
  if (count <= 0) {
    readFailed(portPath, count, error);
    return static_cast<int>(count);
  }
  int total = collectRest(reading, fd, buffer, static_cast<int>(count), readSize_, quietMilliseconds_);
  // Ctrl-C while the reply came in: the operator wants the menu; the display
  // sends the same position again at the next press of its key.
  if (reading.interrupted()) return readInterrupted;
  return total;
}

}  // namespace rwm
