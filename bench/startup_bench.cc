// Start-up to the first prompt: the time from starting the program until its
// start screen's pause stands on the terminal, beside a minimal C++ program
// that shows the same pause and waits, once running `clear` as the start
// screen does and once not. All run on a pseudo-terminal in an empty
// directory, with a PATH whose `clear` does nothing, so that the clearing of
// the terminal itself is left out.
// Usage: startup_bench RWM PROMPT_PROGRAM
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

constexpr int pairs = 61;
const char* const prompt = "Hit return to CONTINUE   ";

// Runs `program` in `dir` on a new pseudo-terminal until `prompt` has been
// written to it; the milliseconds from the start.
double untilPrompt(const std::string& program, const std::string& argument, const std::string& dir,
                   bench::QuietEnvironment& environment) {
  bench::PseudoTerminal terminal;
  const auto start = std::chrono::steady_clock::now();
  const std::vector<std::string> arguments =
      argument.empty() ? std::vector<std::string>() : std::vector<std::string>{argument};
  const int pid = bench::startProgram(program, arguments, dir, terminal.slavePath, -1, environment);
  std::string seen;
  char buffer[4096];
  while (seen.find(prompt) == std::string::npos) {
    ssize_t got = read(terminal.master, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw std::runtime_error(program + " ended before its prompt:\n" + seen);
    seen.append(buffer, static_cast<size_t>(got));
  }
  const double elapsed =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: startup_bench RWM PROMPT_PROGRAM\n");
    return 2;
  }
  const std::string rwm = std::filesystem::absolute(argv[1]).string();
  const std::string baseline = std::filesystem::absolute(argv[2]).string();
  bench::ScratchDir dir;
  bench::QuietEnvironment environment(dir);
  const std::string work = dir.file("work");
  std::filesystem::create_directory(work);

  auto program = [&] { return untilPrompt(rwm, "", work, environment); };
  bench::PairedTimes withClear =
      bench::interleaved(pairs, program, [&] { return untilPrompt(baseline, "", work, environment); });
  bench::PairedTimes withoutClear = bench::interleaved(
      pairs, program, [&] { return untilPrompt(baseline, "--no-clear", work, environment); });
  std::printf("start-up to the first prompt on a terminal, `clear` doing nothing (medians of %d pairs)\n",
              pairs);
  std::printf("  %-44s %11s %11s %7s\n", "", "rwm", "minimal", "ratio");
  bench::printRatio("vs a prompt program that runs `clear` too", withClear);
  bench::printRatio("vs a prompt program that runs nothing", withoutClear);
  return 0;
}
