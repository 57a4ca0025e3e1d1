#pragma once
// A display on a pseudo-terminal, answered from the test's own process.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace rwm {

class ScopedTempDir;

// A pseudo-terminal whose slave side is the display device. Its master runs
// in packet mode, where a reader's discard of pending input (the tcflush
// every reading does before it waits) arrives as an event: that is the
// moment a reading begins. The slave is held open here, so a reply is never
// written to a device nobody holds.
class PseudoTerminal {
 public:
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  const std::string& path() const { return path_; }
  int master() const { return master_; }
  int slave() const { return slave_; }

  // True once a reading has begun, false if none begins within `milliseconds`
  // (a bound for a broken test, not a measure of the reader).
  bool awaitReading(int milliseconds = 5000);
  // Takes what the master has to read: true when it tells that a reading began.
  bool readingBegan();
  // Bytes the display sends.
  void send(std::string_view bytes);
  // The line hangs up, as when an adapter is pulled out: a reader waiting on
  // it meets end of file and the device is gone. Both descriptor numbers stay
  // taken (by /dev/null) until the end, so a test can count the reader's own.
  void hangUp();

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string path_;
};

// A display that answers each reading with the next reply of a script, from a
// thread of its own, as the display simulator does: the reply is written when
// the reading begins, so it is never lost and never merged with the next;
// what one reading leaves unread the next discards. A reading after the
// script gets no reply.
class ScriptedPtyDisplay {
 public:
  struct Options {
    // Each reply a byte at a time, this far apart.
    std::chrono::milliseconds byteDelay{0};
    // The device disappears when the reading after this many replies begins.
    int vanishAfter = -1;
    // The device is offered as a symbolic link in a directory of its own, so
    // once it vanishes no other pseudo-terminal can turn up under its name.
    bool linked = false;
  };

  explicit ScriptedPtyDisplay(std::vector<std::string> replies);
  ScriptedPtyDisplay(std::vector<std::string> replies, Options options);
  ~ScriptedPtyDisplay();
  ScriptedPtyDisplay(const ScriptedPtyDisplay&) = delete;
  ScriptedPtyDisplay& operator=(const ScriptedPtyDisplay&) = delete;

  // The device path to read from.
  const std::string& path() const { return path_; }

 private:
  void answer();
  void vanish();

  std::vector<std::string> replies_;
  Options options_;
  PseudoTerminal pty_;
  std::unique_ptr<ScopedTempDir> linkDir_;
  std::string path_;
  int stopPipe_[2] = {-1, -1};
  std::thread answering_;
};

}  // namespace rwm
