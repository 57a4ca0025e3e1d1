#include "common/terminal.h"

#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

extern char** environ;

namespace rwm {

void StdTerminal::write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

void StdTerminal::writeError(std::string_view text) {
  std::fflush(stdout);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

bool StdTerminal::readLine(std::string* line) {
  std::fflush(stdout);
  line->clear();
  // getline keeps NUL bytes and takes lines of any length; a last line without
  // a line end still counts as a line.
  if (!std::getline(std::cin, *line)) return !line->empty();
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return true;
}

void StdTerminal::clearScreen() {
  std::fflush(stdout);
  char name[] = "clear";
  char* argv[] = {name, nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "clear", nullptr, nullptr, argv, environ) != 0) return;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

void StdTerminal::flush() { std::fflush(stdout); }

void StdTerminal::discardTypedAhead() {
  // A terminal in its usual line mode hands each read one line, so what the
  // stream holds is at most the rest of the line just read; the keys typed
  // since wait in the terminal's own queue.
  if (::isatty(STDIN_FILENO)) ::tcflush(STDIN_FILENO, TCIFLUSH);
}

int StdTerminal::screenColumns() {
  // Asked each time: the window may have been resized since.
  winsize size{};
  if (!::isatty(STDOUT_FILENO) || ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

}  // namespace rwm
