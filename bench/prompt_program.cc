// The yardstick of the start-up benchmark: a minimal C++ program that clears
// the screen as the program's start screen does (by running `clear`; not with
// --no-clear), shows the same pause and waits for a line.
#include <spawn.h>
#include <sys/wait.h>

#include <iostream>
#include <string>

extern char** environ;

int main(int argc, char** argv) {
  char name[] = "clear";
  char* clearArgv[] = {name, nullptr};
  pid_t pid = 0;
  const bool clear = !(argc > 1 && std::string(argv[1]) == "--no-clear");
  if (clear && posix_spawnp(&pid, "clear", nullptr, nullptr, clearArgv, environ) == 0)
    waitpid(pid, nullptr, 0);
  std::cout << "\n\n             Hit return to CONTINUE   " << std::flush;
  std::string line;
  std::getline(std::cin, line);
  return 0;
}
