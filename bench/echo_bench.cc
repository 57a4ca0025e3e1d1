// From a display reply's line end to its echo line on the screen: the program
// measures on a pseudo-terminal, as on a real one, while this benchmark plays
// the display on another. For each of 1000 readings it waits until the
// program opens the line and discards what is pending (the moment a reading
// begins), sends the reply in one write, and times until the echo line of
// that position has reached the program's terminal. The median and the 99th
// percentile are set against the 18 ms an 18-byte reply takes on the wire at
// 9600 baud: once without the crossdating check, rings of 0.5 mm; once with
// the watch on, `--master` a generated file of 100 series of 2900 years, the
// rings of its first series from the year 1000 with one passed over, so that
// the watch tests every ring against it and tells a break once.
// Usage: echo_bench RWM
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

constexpr int readings = 1000;
constexpr double wireMilliseconds = 18.0;
constexpr int waitLimitMilliseconds = 10000;
const char* const siteName = "site.rwl";

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Set-up to measuring: the two pauses, the set-up menu left, initials, date,
// output name and its confirmation, the series ID, its first year, confirmed.
std::string repliesToMeasuring(int firstYear) {
  return "\n\nn\nabc\n150391\nout\nt\nABC01\n" + std::to_string(firstYear) + "\nt\n";
}

// The display line: the program's end of it stays open here too (so that the
// line lives on between readings) and raw; this end hears of every flush the
// program makes there (packet mode).
struct DisplayLine {
  bench::PseudoTerminal line;
  int programEnd = -1;
  DisplayLine() {
    programEnd = open(line.slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios raw{};
    tcgetattr(programEnd, &raw);
    cfmakeraw(&raw);
    tcsetattr(programEnd, TCSANOW, &raw);
    int packetMode = 1;
    ioctl(line.master, TIOCPKT, &packetMode);
  }
  ~DisplayLine() { close(programEnd); }
};

// Starts the program with `arguments` in `work`, set up for a Metronics
// display on `display`, its replies typed ahead, measuring from `firstYear`
// once they are read.
int startMeasuring(const std::string& rwm, const std::vector<std::string>& arguments, int firstYear,
                   const std::string& work, const DisplayLine& display, const bench::PseudoTerminal& screen,
                   bench::QuietEnvironment& environment) {
  std::string path = display.line.slavePath;
  path.resize(std::max<size_t>(path.size(), 30), ' ');
  std::ofstream(work + "/rwmsetup") << " display type: [1] metronics qc-1000\n port address:  " << path
                                    << "\n";
  int input[2];
  if (pipe(input) != 0) throw std::runtime_error("no pipe");
  const std::string replies = repliesToMeasuring(firstYear);
  if (write(input[1], replies.data(), replies.size()) != static_cast<ssize_t>(replies.size()))
    throw std::runtime_error("cannot type the replies");
  close(input[1]);
  const int pid = bench::startProgram(rwm, arguments, work, screen.slavePath, input[0], environment);
  close(input[0]);
  return pid;
}

// Reads what the program wrote to its terminal, waiting at most `limit` ms.
bool readScreen(int master, std::string* screen, int limit) {
  pollfd watch{master, POLLIN, 0};
  if (poll(&watch, 1, limit) <= 0) return false;
  char buffer[4096];
  ssize_t got = read(master, buffer, sizeof buffer);
  if (got <= 0) return false;
  screen->append(buffer, static_cast<size_t>(got));
  return true;
}

// Until the program begins a reading, its screen read meanwhile.
bool awaitReading(const DisplayLine& display, int screenMaster, std::string* screen) {
  const auto start = Clock::now();
  while (since(start) < waitLimitMilliseconds) {
    pollfd watch[2] = {{display.line.master, POLLIN, 0}, {screenMaster, POLLIN, 0}};
    if (poll(watch, 2, 100) < 0 && errno != EINTR) return false;
    if (watch[1].revents & POLLIN) readScreen(screenMaster, screen, 0);
    if (watch[0].revents & POLLIN) {
      unsigned char packet[256];
      ssize_t got = read(display.line.master, packet, sizeof packet);
      if (got > 0 && (packet[0] & TIOCPKT_FLUSHREAD) != 0) return true;
    }
  }
  return false;
}

// Sends the reply for `position` and times until its echo line is complete
// on the screen; a negative time when it does not come.
double timeEcho(const DisplayLine& display, int screenMaster, const char* position, std::string* screen) {
  char reply[32], echoed[32];
  std::snprintf(reply, sizeof reply, "X %10s\r", position);
  std::snprintf(echoed, sizeof echoed, "%9s rrw = ", position);
  screen->clear();
  const auto sent = Clock::now();
  if (write(display.line.master, reply, std::strlen(reply)) != static_cast<ssize_t>(std::strlen(reply)))
    return -1;
  for (;;) {
    size_t at = screen->find(echoed);
    if (at != std::string::npos && screen->find('\n', at) != std::string::npos) return since(sent);
    if (!readScreen(screenMaster, screen, waitLimitMilliseconds)) return -1;
  }
}

// One run measuring at the display positions `positions`: the milliseconds
// of each echo, or why none came; `warnings` counts the watch's.
std::vector<double> echoTimes(const std::string& rwm, const std::vector<std::string>& arguments, int firstYear,
                              const std::vector<std::string>& positions, const bench::ScratchDir& dir,
                              bench::QuietEnvironment& environment, std::string* failure, int* warnings) {
  const std::string work = dir.file("work" + std::to_string(arguments.size()));
  std::filesystem::create_directories(work);
  DisplayLine display;
  bench::PseudoTerminal screenTerminal;
  const int pid = startMeasuring(rwm, arguments, firstYear, work, display, screenTerminal, environment);
  std::vector<double> latencies;
  std::string screen;
  for (const std::string& position : positions) {
    const bool awaited = awaitReading(display, screenTerminal.master, &screen);
    *warnings += screen.find("! Rings since") != std::string::npos;
    if (!awaited) {
      *failure = "the program began no reading";
      break;
    }
    const double milliseconds = timeEcho(display, screenTerminal.master, position.c_str(), &screen);
    if (milliseconds < 0) {
      *failure = "no echo line for " + position;
      break;
    }
    latencies.push_back(milliseconds);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  if (!failure->empty())
    std::fprintf(stderr, "%s; the screen ends:\n%s\n", failure->c_str(),
                 screen.substr(screen.size() > 2000 ? screen.size() - 2000 : 0).c_str());
  return latencies;
}

void printEchoes(const char* what, std::vector<double> latencies) {
  const double median = bench::median(latencies), p99 = bench::percentile(latencies, 0.99);
  std::printf("  %s\n", what);
  std::printf("    %-42s %8.3f ms  %5.1f %% of the reply's %.0f ms on the wire\n", "median", median,
              100 * median / wireMilliseconds, wireMilliseconds);
  std::printf("    %-42s %8.3f ms  %5.1f %% of the reply's %.0f ms on the wire\n", "99th percentile", p99,
              100 * p99 / wireMilliseconds, wireMilliseconds);
}

// The positions of the rings of the generated site's first series from the
// year 1000, the ring of 1500 passed over.
std::vector<std::string> watchedPositions(const std::vector<rwm::RingSeries>& site) {
  const rwm::YearValues& widths = site[0].widths;
  std::vector<std::string> positions;
  double at = 0;
  for (int k = 0; k <= readings; ++k) {
    at += widths.at(1000 + k);
    if (1000 + k == 1500) continue;
    char position[16];
    std::snprintf(position, sizeof position, "%.3f", at);
    positions.push_back(position);
  }
  return positions;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: echo_bench RWM\n");
    return 2;
  }
  const std::string rwm = std::filesystem::absolute(argv[1]).string();
  bench::ScratchDir dir;
  bench::QuietEnvironment environment(dir);
  const std::vector<rwm::RingSeries> site = bench::writtenSite(dir, siteName, 100, 2900);

  std::vector<std::string> plain;
  for (int i = 0; i < readings; ++i) {
    char position[16];
    std::snprintf(position, sizeof position, "%.3f", 1.0 + 0.5 * i);
    plain.push_back(position);
  }
  std::string failure;
  int warnings = 0;
  const std::vector<double> without = echoTimes(rwm, {}, 1998, plain, dir, environment, &failure, &warnings);
  if (!failure.empty()) return 1;
  const std::vector<double> watched = echoTimes(rwm, {"--master", dir.file(siteName)}, 1000, watchedPositions(site),
                                                dir, environment, &failure, &warnings);
  if (!failure.empty()) return 1;
  std::printf("a display reply's line end to its echo line on the terminal (%d readings)\n", readings);
  printEchoes("without the check", without);
  printEchoes("the watch on, --master 100 series x 2900 years", watched);
  // the ring passed over is told once
  if (warnings != 1) std::printf("  the watch told %d breaks, not 1\n", warnings);
  return warnings == 1 ? 0 : 1;
}
