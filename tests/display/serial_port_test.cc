#include "display/serial_port.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <mutex>
#include <thread>
#include <vector>

#include "display/serial_device.h"
#include "support/pty_display.h"
#include "support/script_terminal.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

constexpr int bufferSize = 18;

// The lowest free descriptor: unchanged across a call that leaks nothing.
int lowestFreeDescriptor() {
  int fd = dup(2);
  close(fd);
  return fd;
}

// A pseudo-terminal driven from the test itself, for what needs exact timing
// or signals: it writes its reply the moment the reader discards stale input.
class LocalDisplay {
 public:
  ~LocalDisplay() {
    if (sender_.joinable()) sender_.join();
  }
  const std::string& path() const { return pty_.path(); }

  // Replies once the next reading has begun: at once, or a byte every
  // `byteDelay`, pressing Ctrl-C for `reader` after byte `interruptAfter`.
  void replyWhenReading(std::string reply, std::chrono::milliseconds byteDelay = {},
                        size_t interruptAfter = 0, pthread_t reader = {}) {
    sender_ = std::thread([this, reply, byteDelay, interruptAfter, reader] {
      if (!pty_.awaitReading()) return;
      if (byteDelay.count() == 0) {
        pty_.send(reply);
        return;
      }
      for (size_t i = 0; i < reply.size(); ++i) {
        pty_.send(reply.substr(i, 1));
        if (i + 1 == interruptAfter) pthread_kill(reader, SIGINT);
        std::this_thread::sleep_for(byteDelay);
      }
    });
  }
  // Replies in two parts once the next reading has begun: the second once
  // the reader has taken the first from the line.
  void replyInTwoParts(std::string first, std::string second) {
    sender_ = std::thread([this, first, second] {
      if (!pty_.awaitReading()) return;
      pty_.send(first);
      // The first part reaches the line, then the reader takes it.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      int waiting = 1;
      for (int k = 0; k < 5000 && ioctl(pty_.slave(), FIONREAD, &waiting) == 0 && waiting > 0; ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      pty_.send(second);
    });
  }
  // Replies at once, from the test's own thread.
  void replyNow(const std::string& reply) { pty_.send(reply); }
  // Replies once the next reading has begun and `delay` has passed.
  void replyAfter(std::string reply, std::chrono::milliseconds delay) {
    sender_ = std::thread([this, reply, delay] {
      if (!pty_.awaitReading()) return;
      std::this_thread::sleep_for(delay);
      replyNow(reply);
    });
  }
  void waitForSender() { sender_.join(); }

 private:
  PseudoTerminal pty_;
  std::thread sender_;
};

// Ends the test program when a reading hangs, instead of leaving the test
// run waiting for ever.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit)
      : thread_([this, limit] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!finished_.wait_for(lock, limit, [this] { return done_; })) {
            std::fprintf(stderr, "a display reading hung\n");
            std::_Exit(1);
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    finished_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable finished_;
  bool done_ = false;
  std::thread thread_;
};

class SerialReader : public ::testing::Test {
 private:
  Watchdog watchdog_{std::chrono::seconds(30)};
};

struct Reading {
  int count;
  std::string text;   // up to the first NUL
  std::string bytes;  // the whole buffer
  std::string screen;
  std::string errors;
};

Reading readOnce(const std::string& path, char code, int readSize = 16, char fill = '\0',
                 SerialDisplayPort::Failures failures = SerialDisplayPort::Failures::shown,
                 std::string* failure = nullptr, int quietMilliseconds = 100) {
  ScriptTerminal terminal;
  SerialDisplayPort port(readSize, terminal, failures, quietMilliseconds);
  char buffer[bufferSize];
  std::memset(buffer, fill, sizeof buffer);
  int count = port.readReply(path.c_str(), buffer, code);
  // What a reading keeps of the reply, as readport keeps it.
  if (count > 0) keepReadingText(buffer);
  if (failure != nullptr) *failure = port.lastFailure();
  return {count, std::string(buffer, strnlen(buffer, sizeof buffer)), std::string(buffer, sizeof buffer),
          terminal.screen(), terminal.errors()};
}

// A reading whose failure is kept for the caller: the screen stays empty.
std::string keptFailure(const std::string& path) {
  std::string failure;
  Reading r = readOnce(path, 'm', 16, '\0', SerialDisplayPort::Failures::kept, &failure);
  EXPECT_EQ("", r.screen + r.errors);
  return failure;
}

TEST_F(SerialReader, ReplyOfEachDisplay) {
  // Each read whole, and as readport takes it: the position in its model's
  // layout. A fresh line for each reading: a pseudo-terminal keeps 8 data
  // bits whatever is asked, and may refuse 7 bits asked of it a second time.
  struct Case { int type; const char* text; float position; };
  const Case cases[] = {
      {1, "X      1.234\r", 1.234f},
      {2, "    1.234\r", 1.234f},
      {3, "+00001.234\r", 1.23f},  // the field ends before the last digit
      {4, "X      1.234\r", 1.234f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const DisplayModel& model = *displayModel(c.type);
    ScriptedPtyDisplay display({c.text});
    Reading r = readOnce(display.path(), model.code);
    EXPECT_EQ(int(std::strlen(c.text)), r.count);
    EXPECT_EQ(c.text, r.text);
    EXPECT_EQ('\0', r.bytes[15]);
    EXPECT_EQ("", r.screen);
    EXPECT_EQ("", r.errors);

    ScriptedPtyDisplay again({c.text});
    ScriptTerminal terminal;
    DisplayReply reply = SerialDisplayPort(16, terminal).readport(again.path().c_str(), model);
    EXPECT_EQ(DisplayReplyStatus::Value, reply.status);
    EXPECT_FLOAT_EQ(c.position, reply.position);
    EXPECT_EQ(c.text, reply.bytes);
    EXPECT_EQ("", terminal.screen() + terminal.errors());
  }
}

TEST_F(SerialReader, SixteenthByteBecomesNulWhateverTheCount) {
  // The caller's bytes beyond the count stay; byte 16 is NUL in every case.
  struct Case { int readSize; const char* reply; int count; std::string buffer; };
  const Case cases[] = {
      {16, "1234\r", 5, std::string("1234\r##########") + '\0' + "##"},
      {16, "ABCDEFGHIJKLMNOP", 16, std::string("ABCDEFGHIJKLMNO") + '\0' + "##"},
      {18, "ABCDEFGHIJKLMNOPQR", 18, std::string("ABCDEFGHIJKLMNO") + '\0' + "QR"},
  };
  std::vector<std::string> script;
  for (const Case& c : cases) script.push_back(c.reply);
  ScriptedPtyDisplay display(script);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    Reading r = readOnce(display.path(), 'm', c.readSize, '#');
    EXPECT_EQ(c.count, r.count);
    EXPECT_EQ(c.buffer, r.bytes);
  }
}

// An hour: a reading that waited for it would be ended by the watchdog.
constexpr int quietForAnHour = 3600 * 1000;

TEST_F(SerialReader, ReplyArrivingByteByByteIsReadWhole) {
  ScriptedPtyDisplay::Options byteByByte;
  byteByByte.byteDelay = std::chrono::milliseconds(20);
  ScriptedPtyDisplay display({"X     12.345\r", "X      0.500\r"}, byteByByte);
  // Each reply ends at its line end, however long a loaded machine keeps
  // the display from sending its next byte.
  for (const char* reply : {"X     12.345\r", "X      0.500\r"})
    EXPECT_EQ(reply, readOnce(display.path(), 'm', 16, '\0', SerialDisplayPort::Failures::shown,
                              nullptr, quietForAnHour).text);
}

TEST_F(SerialReader, HundredReadingsInARowNeitherLostNorRepeated) {
  auto replyOf = [](int i) {
    std::string number = std::to_string(i) + ".001";
    return "X " + std::string(10 - number.size(), ' ') + number + "\r";
  };
  std::vector<std::string> replies;
  for (int i = 1; i <= 100; ++i) replies.push_back(replyOf(i));
  ScriptedPtyDisplay display(replies);
  ScriptTerminal terminal;
  SerialDisplayPort port(16, terminal);
  for (int i = 1; i <= 100; ++i) {
    DisplayReply reply = port.readport(display.path().c_str(), *displayModel(1));
    ASSERT_EQ(replyOf(i), reply.bytes) << i;
    ASSERT_EQ(DisplayReplyStatus::Value, reply.status) << i;
    ASSERT_FLOAT_EQ(i + 0.001f, reply.position) << i;
  }
  EXPECT_EQ("", terminal.screen());
}

TEST_F(SerialReader, WhatAReadingLeavesUnreadIsLost) {
  // The second reply is 40 bytes long.
  ScriptedPtyDisplay display({"X      1.000\r", "X      2.000" + std::string(27, '*') + "\r", "X      3.000\r"});
  EXPECT_EQ("X      1.000\r", readOnce(display.path(), 'm').text);
  Reading tooLong = readOnce(display.path(), 'm');
  EXPECT_EQ(16, tooLong.count);
  EXPECT_EQ("X      2.000***", tooLong.text);
  EXPECT_EQ("X      3.000\r", readOnce(display.path(), 'm').text);
}

// The device disappears when the reading after the first reply begins.
ScriptedPtyDisplay::Options vanishingAfterOne() {
  ScriptedPtyDisplay::Options options;
  options.vanishAfter = 1;
  options.linked = true;
  return options;
}

TEST_F(SerialReader, DeviceThatDisappears) {
  ScriptedPtyDisplay display({"X      1.000\r", "X      2.000\r"}, vanishingAfterOne());
  EXPECT_EQ("X      1.000\r", readOnce(display.path(), 'm').text);
  int before = lowestFreeDescriptor();
  // Hung up while waiting: end of file.
  Reading hungUp = readOnce(display.path(), 'm');
  EXPECT_EQ(0, hungUp.count);
  EXPECT_EQ("read returned 0\n", hungUp.screen);
  // Gone: the open fails.
  Reading gone = readOnce(display.path(), 'm');
  EXPECT_EQ(-1, gone.count);
  EXPECT_EQ(before, lowestFreeDescriptor());
}

TEST_F(SerialReader, AFailureKeptForTheCallerIsItsReasonAlone) {
  ScriptedPtyDisplay display({"X      1.000\r", "X      2.000\r"}, vanishingAfterOne());
  ScriptTerminal terminal;
  SerialDisplayPort port(16, terminal, SerialDisplayPort::Failures::kept);
  std::string reason = "not asked";
  EXPECT_TRUE(port.canOpen(display.path().c_str(), &reason));
  EXPECT_EQ("", reason);
  char buffer[bufferSize] = {};
  EXPECT_EQ(13, port.readReply(display.path().c_str(), buffer, 'm'));
  EXPECT_EQ("", port.lastFailure());
  EXPECT_EQ("cannot read " + display.path() + ": the device hung up", keptFailure(display.path()));
  EXPECT_EQ("cannot open " + display.path() +
                ": No such file or directory (the adapter may be unplugged, or the name mistyped)",
            keptFailure(display.path()));
  EXPECT_FALSE(port.canOpen(display.path().c_str(), &reason));
  EXPECT_EQ(keptFailure(display.path()), reason);
  EXPECT_EQ(-1, port.readReply(display.path().c_str(), buffer, 'x'));
  EXPECT_EQ("no reading taken: unknown display code 'x'", port.lastFailure());
  EXPECT_EQ("", terminal.screen() + terminal.errors());
}

TEST_F(SerialReader, DeviceThatCannotAnswerIsRefusedWithItsReason) {
  // The two lines of a device that is not held, then why: no reading is
  // taken from anything but a terminal (a regular file or /dev/null would
  // hand over bytes or end of file for ever).
  ScopedTempDir dir;
  dir.write("core.raw", "X      1.234\r");
  ASSERT_EQ(0, ::mkfifo(dir.file("fifo").c_str(), 0600));
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {"", "cannot open the display device: its path is empty (see rwmsetup)"},
      {"/nonexistent/rwm-display",
       "cannot open /nonexistent/rwm-display: No such file or directory (the adapter may be "
       "unplugged, or the name mistyped)"},
      {"ttyS0", "cannot open ttyS0: No such file or directory (a device path begins with /dev/)"},
      {dir.path(), "cannot open " + dir.path() + ": Is a directory"},
      {dir.file("core.raw"), dir.file("core.raw") + " is not a serial device"},
      {dir.file("fifo"), dir.file("fifo") + " is not a serial device"},
      {"/dev/null", "/dev/null is not a serial device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    int before = lowestFreeDescriptor();
    Reading r = readOnce(c.path, 'm', 16, 'z');
    EXPECT_EQ(-1, r.count);
    // On the screen within 80 columns, a longer reason going on two blanks in.
    std::string shown = c.reason;
    if (shown.size() > 80) shown.replace(shown.rfind(' ', 80), 1, "\n  ");
    EXPECT_EQ("ioctl - TIOCSETA returned -1 (errno 9)\n" + shown + "\n", r.screen);
    EXPECT_EQ("read returned errno 9\n", r.errors);
    EXPECT_EQ(std::string(bufferSize, 'z'), r.bytes) << "the caller's buffer is left alone";
    // Kept for the caller, and found before any reading, the reason alone.
    EXPECT_EQ(c.reason, keptFailure(c.path));
    ScriptTerminal terminal;
    std::string reason;
    EXPECT_FALSE(SerialDisplayPort(16, terminal).canOpen(c.path.c_str(), &reason));
    EXPECT_EQ(c.reason, reason);
    EXPECT_EQ(before, lowestFreeDescriptor());
  }
}

TEST(DeviceMessages, ReasonAndHint) {
  struct Case {
    const char* path;
    int error;
    const char* group;
    const char* line;
  };
  const Case cases[] = {
      {"/dev/ttyUSB0", EACCES, "dialout",
       "cannot open /dev/ttyUSB0: Permission denied (the user may need to be in the dialout group)"},
      {"/dev/ttyUSB0", EACCES, "",
       "cannot open /dev/ttyUSB0: Permission denied (the user may not use this device; ask the "
       "administrator)"},
      {"ttyS0", ENOENT, "", "cannot open ttyS0: No such file or directory (a device path begins with /dev/)"},
      {"/dev/ttyUSB0", EBUSY, "", "cannot open /dev/ttyUSB0: Device or resource busy (another program holds the device)"},
      {"/dev/ttyS3", EIO, "", "cannot open /dev/ttyS3: Input/output error"},
      {"/dev/\x1b[2J", ENOENT, "",
       "cannot open /dev/?[2J: No such file or directory (the adapter may be unplugged, or the name mistyped)"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.line, openFailureLine(c.path, c.error, c.group));
  EXPECT_EQ("/dev/null is not a serial device", notSerialDeviceLine("/dev/null"));
}

TEST(DeviceStatus, WhatThePathNames) {
  ScopedTempDir dir;
  dir.write("core.raw", "X      1.234\r");
  ASSERT_EQ(0, ::mkfifo(dir.file("fifo").c_str(), 0600));
  LocalDisplay display;
  struct Case {
    std::string path;
    DeviceStatus status;
  };
  const Case cases[] = {
      {display.path(), DeviceStatus::Usable},
      {"/nonexistent/rwm-display", DeviceStatus::Missing},
      {dir.file("core.raw/x"), DeviceStatus::Missing},
      {"ttyS0-not-here", DeviceStatus::Missing},
      {"", DeviceStatus::Missing},
      {dir.file("core.raw"), DeviceStatus::NotSerial},
      {dir.file("fifo"), DeviceStatus::NotSerial},
      {dir.path(), DeviceStatus::NotSerial},
      {"/dev/null", DeviceStatus::NotSerial},
  };
  for (const Case& c : cases) EXPECT_EQ(c.status, serialDeviceStatus(c.path)) << c.path;
}

TEST_F(SerialReader, UnknownDisplayCodeTakesNoReading) {
  struct Case { char code; const char* message; };
  const Case cases[] = {
      {'x', "no reading taken: unknown display code 'x'\n"},
      {'\0', "no reading taken: unknown display code\n"},
  };
  for (const Case& c : cases) {
    // The device is not even opened: no settings or read messages.
    Reading r = readOnce("/nonexistent/rwm-display", c.code);
    EXPECT_EQ(-1, r.count);
    EXPECT_EQ(c.message, r.screen);
    EXPECT_EQ("", r.errors);
  }
}

TEST_F(SerialReader, ReplyReturnsAtItsLineEnd) {
  // Not held back by the quiet time that ends a reply without one.
  LocalDisplay display;
  display.replyWhenReading("X      1.000\r");
  Reading r = readOnce(display.path(), 'm', 16, '\0', SerialDisplayPort::Failures::shown, nullptr,
                       quietForAnHour);
  EXPECT_EQ("X      1.000\r", r.text);
}

TEST_F(SerialReader, ReplyWithoutLineEndEndsWhenTheLineFallsQuiet) {
  // The second part comes after the reader took the first, well within the
  // quiet time; then the line stays quiet and the reading ends.
  LocalDisplay display;
  display.replyInTwoParts("X      1.", "000");
  Reading r = readOnce(display.path(), 'm', 16, '\0', SerialDisplayPort::Failures::shown, nullptr,
                       1000);
  display.waitForSender();
  EXPECT_EQ(12, r.count);
  EXPECT_EQ("X      1.000", r.text);
}

// Waiting work due after the given milliseconds at each of its turns, and
// then never; each time it is done it may act (the display replies).
class WorkOnCall : public WaitingWork {
 public:
  explicit WorkOnCall(std::vector<int> due) : due_(std::move(due)) {}
  int millisecondsUntilDue() override { return calls < static_cast<int>(due_.size()) ? due_[calls] : -1; }
  void duringWait() override {
    ++calls;
    if (onWork) onWork(calls);
  }
  int calls = 0;
  std::function<void(int)> onWork;

 private:
  std::vector<int> due_;
};

TEST_F(SerialReader, TheWaitEndsForItsWorkWhenThatIsDueAndOnlyThen) {
  {
    // Due at once three times: the display answers when the third is done.
    LocalDisplay display;
    WorkOnCall work({0, 0, 0});
    work.onWork = [&](int call) {
      if (call == 3) display.replyNow("X      1.000\r");
    };
    ScriptTerminal terminal;
    SerialDisplayPort port(16, terminal);
    port.setWaitingWork(&work);
    char buffer[bufferSize] = {};
    EXPECT_EQ(13, port.readReply(display.path().c_str(), buffer, 'm'));
    EXPECT_EQ(3, work.calls);
  }
  {
    // Nothing due: a display that is silent for over a second is waited for
    // in one piece.
    LocalDisplay display;
    display.replyAfter("X      2.000\r", std::chrono::milliseconds(1200));
    WorkOnCall work({});
    ScriptTerminal terminal;
    SerialDisplayPort port(16, terminal);
    port.setWaitingWork(&work);
    char buffer[bufferSize] = {};
    EXPECT_EQ(13, port.readReply(display.path().c_str(), buffer, 'm'));
    display.waitForSender();
    EXPECT_EQ(0, work.calls);
  }
}

std::atomic<int> testHandlerCalls{0};
extern "C" void countInterrupt(int) { ++testHandlerCalls; }

// The test program's own SIGINT handler for a test's life: a press that lands
// outside the reading goes to it, and the reading must put it back.
class CountingInterruptHandler {
 public:
  CountingInterruptHandler() {
    struct sigaction mine;
    std::memset(&mine, 0, sizeof mine);
    mine.sa_handler = countInterrupt;
    sigemptyset(&mine.sa_mask);
    sigaction(SIGINT, &mine, &saved_);
  }
  ~CountingInterruptHandler() { sigaction(SIGINT, &saved_, nullptr); }
  static bool isBack() {
    struct sigaction now;
    sigaction(SIGINT, nullptr, &now);
    return now.sa_handler == countInterrupt;
  }

 private:
  struct sigaction saved_;
};

TEST_F(SerialReader, CtrlCEndsTheWait) {
  CountingInterruptHandler handler;
  LocalDisplay display;  // sends nothing
  std::atomic<bool> done{false};
  pthread_t reader = pthread_self();
  // Pressed again and again until the reader notices: a press that lands
  // before the wait begins goes to the handler above and is not the test.
  std::thread presser([&] {
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (!done) pthread_kill(reader, SIGINT);
    }
  });
  int before = lowestFreeDescriptor();
  Reading r = readOnce(display.path(), 'm', 16, 'z');
  done = true;
  presser.join();

  EXPECT_EQ(readInterrupted, r.count);
  EXPECT_EQ(std::string(bufferSize, 'z'), r.bytes);
  EXPECT_EQ(before, lowestFreeDescriptor());
  EXPECT_TRUE(CountingInterruptHandler::isBack());
  sigset_t mask;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  EXPECT_FALSE(sigismember(&mask, SIGINT));
}

TEST_F(SerialReader, CtrlCWhileAReplyComesInEndsTheReading) {
  CountingInterruptHandler handler;
  LocalDisplay display;
  // A reply that trickles in a byte every 40 ms; Ctrl-C after its third byte.
  display.replyWhenReading("X      1.000", std::chrono::milliseconds(40), 3, pthread_self());
  int before = lowestFreeDescriptor();
  Reading r = readOnce(display.path(), 'm', 16, 'z');
  display.waitForSender();

  EXPECT_EQ(readInterrupted, r.count);
  EXPECT_EQ(before, lowestFreeDescriptor());
  EXPECT_TRUE(CountingInterruptHandler::isBack());
}

TEST_F(SerialReader, DeviceOpenedAsDescriptorZeroIsClosed) {
  LocalDisplay display;
  display.replyWhenReading("X      1.000\r");
  int savedStdin = dup(0);
  close(0);
  Reading r = readOnce(display.path(), 'm');
  bool zeroStillOpen = fcntl(0, F_GETFD) != -1;
  dup2(savedStdin, 0);
  close(savedStdin);
  EXPECT_EQ("X      1.000\r", r.text);
  EXPECT_FALSE(zeroStillOpen);
}

}  // namespace
}  // namespace rwm
