/*
 * Opens a pseudo-terminal pair whose slave acts as the display and runs a thread that answers each
 * reading on it with the next scripted reply. The master is in packet mode, so a reader's flush of
 * pending input arrives on it as a status packet, and readingBegan treats that as the start of a
 * reading. The answering thread polls the master and a stop pipe. Each new reading drops what is
 * left of the previous reply and queues the next one, which is sent whole or one byte per
 * byteDelay. The destructor signals the stop pipe and joins the thread, so the thread never
 * outlives the pseudo-terminal it uses.
 */
#include "support/pty_display.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "support/temp_dir.h"

namespace rwm {

PseudoTerminal::PseudoTerminal() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
    throw std::runtime_error("no pseudo-terminal");
  path_ = ptsname(master_);
  slave_ = open(path_.c_str(), O_RDWR | O_NOCTTY);
  if (slave_ < 0) throw std::runtime_error("cannot open " + path_);
  termios t;
  tcgetattr(slave_, &t);
  // Raw mode keeps the line discipline from echoing or editing the reply bytes.
  cfmakeraw(&t);
  tcsetattr(slave_, TCSANOW, &t);
  int on = 1;
  // Packet mode makes a tcflush on the slave reach the master as a one-byte status packet.
  ioctl(master_, TIOCPKT, &on);
}

PseudoTerminal::~PseudoTerminal() {
  close(slave_);
  close(master_);
}

bool PseudoTerminal::awaitReading(int milliseconds) {
  pollfd watch{master_, POLLIN | POLLPRI, 0};
  // Data packets also wake poll and are read and skipped here. The timeout restarts after each
  // one, so the total wait can exceed the given milliseconds.
  while (poll(&watch, 1, milliseconds) > 0) {
    if (readingBegan()) return true;
  }
  return false;
}

bool PseudoTerminal::readingBegan() {
  // A status packet is one byte; data the reader wrote begins with 0.
  char packet[64];
  ssize_t got = read(master_, packet, sizeof packet);
  // A data packet starts with 0, so it never passes the mask.
  return got > 0 && (packet[0] & TIOCPKT_FLUSHREAD);
}

void PseudoTerminal::send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(master_, bytes.data(), bytes.size());
    // A failed or empty write drops the rest of the bytes.
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

void PseudoTerminal::hangUp() {
  int nothing = open("/dev/null", O_RDWR);
  // The master first: its close is what hangs the line up.
  dup2(nothing, master_);
  // The slave is replaced as well, so this process keeps no end of the pair open.
  dup2(nothing, slave_);
  close(nothing);
}

ScriptedPtyDisplay::ScriptedPtyDisplay(std::vector<std::string> replies)
    : ScriptedPtyDisplay(std::move(replies), Options()) {}

ScriptedPtyDisplay::ScriptedPtyDisplay(std::vector<std::string> replies, Options options)
    : replies_(std::move(replies)), options_(options), path_(pty_.path()) {
  if (options_.linked) {
    linkDir_ = std::make_unique<ScopedTempDir>(false);
    path_ = linkDir_->file("display");
    if (symlink(pty_.path().c_str(), path_.c_str()) != 0) throw std::runtime_error("cannot link " + path_);
  }
  // The pipe must exist before the thread starts, because the thread polls its read end.
  if (pipe(stopPipe_) != 0) throw std::runtime_error("pipe failed");
  answering_ = std::thread([this] { answer(); });
}

ScriptedPtyDisplay::~ScriptedPtyDisplay() {
  char stop = 's';
  // The written byte wakes the thread's poll, and the if only consumes the return value.
  if (write(stopPipe_[1], &stop, 1)) {
  }
  answering_.join();
  close(stopPipe_[0]);
  close(stopPipe_[1]);
}

void ScriptedPtyDisplay::vanish() {
  pty_.hangUp();
  if (linkDir_) unlink(path_.c_str());
}

void ScriptedPtyDisplay::answer() {
  using Clock = std::chrono::steady_clock;
  size_t sent = 0;
  std::string outgoing;  // the rest of the reply being sent
  Clock::time_point nextByte;
  for (;;) {
    // With nothing pending the thread waits without a limit; otherwise it waits until the next
    // byte is due.
    int timeout = -1;
    if (!outgoing.empty()) {
      auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextByte - Clock::now());
      timeout = wait.count() > 0 ? static_cast<int>(wait.count()) : 0;
    }
    pollfd watch[2] = {{pty_.master(), POLLIN | POLLPRI, 0}, {stopPipe_[0], POLLIN, 0}};
    if (poll(watch, 2, timeout) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (watch[1].revents) return;
    if (watch[0].revents && pty_.readingBegan()) {
      // Whatever the last reading left unsent is lost with it.
      outgoing.clear();
      // With vanishAfter 2, the first two readings get replies and the third makes the device
      // vanish.
      if (options_.vanishAfter >= 0 && sent >= static_cast<size_t>(options_.vanishAfter)) {
        vanish();
        return;
      }
      if (sent < replies_.size()) {
        outgoing = replies_[sent++];
        nextByte = Clock::now();
      }
    }
    if (!outgoing.empty() && Clock::now() >= nextByte) {
      // With a zero delay the whole reply goes in one send; otherwise it goes one byte per pass.
      const size_t chunk = options_.byteDelay.count() > 0 ? 1 : outgoing.size();
      pty_.send(std::string_view(outgoing).substr(0, chunk));
      outgoing.erase(0, chunk);
      nextByte = Clock::now() + options_.byteDelay;
    }
  }
}

}  // namespace rwm
