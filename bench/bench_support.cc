/*
 * Implements the helpers every benchmark shares: timers that read a clock (wall or this thread's
 * processor time) around a callable, a runner that alternates two timed callables in pairs, median
 * and nearest-rank percentile summaries, and POSIX plumbing for starting a program under test on a
 * terminal. A ScratchDir owns a temporary directory, removed when it is destroyed, that holds the
 * quiet environment's tools and the generated site files. Site files come from a generator seeded
 * the same on every call, so equal counts always give equal text, and they are read back through
 * the project's own readers.
 */
#include "bench_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "common/dialogue.h"
#include "common/terminal.h"
#include "crossdate/check_in_run.h"
#include "files/data_file.h"
#include "files/decadal_writer.h"
#include "files/file_series_table.h"

namespace bench {

double millisecondsOf(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double cpuMillisecondsOf(const std::function<void()>& work) {
  auto now = [] {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    // Seconds and nanoseconds become milliseconds: 2 s and 500000 ns give 2000.5.
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
  };
  const double start = now();
  work();
  return now() - start;
}

PairedTimes interleaved(int pairs, const std::function<double()>& a, const std::function<double()>& b) {
  // One uncounted run of each absorbs caching and first-time set-up before any time is kept.
  a();
  b();
  PairedTimes times;
  for (int i = 0; i < pairs; ++i) {
    // Even pairs run a then b, odd pairs b then a, so neither side always goes first: three pairs
    // run ab, ba, ab.
    if (i % 2 == 0) {
      times.a.push_back(a());
      times.b.push_back(b());
    } else {
      times.b.push_back(b());
      times.a.push_back(a());
    }
  }
  return times;
}

double median(std::vector<double> values) { return percentile(std::move(values), 0.5); }

double percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Nearest rank: five values at share 0.5 give ceil(2.5) = 3, the third smallest; share 0 gives
  // rank 0, raised to 1, and a share above 1 is held to the last value.
  size_t rank = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
  return values[std::min(values.size(), std::max<size_t>(rank, 1)) - 1];
}

double medianRatio(const PairedTimes& times) {
  // Ratios are taken pair by pair up to the shorter side, and a pair whose b time is not positive
  // is left out; with no ratios the median is 0.
  std::vector<double> ratios;
  for (size_t i = 0; i < times.a.size() && i < times.b.size(); ++i)
    if (times.b[i] > 0) ratios.push_back(times.a[i] / times.b[i]);
  return median(ratios);
}

void printRatio(const std::string& label, const PairedTimes& times) {
  std::printf("  %-44s %8.2f ms %8.2f ms %7.2f\n", label.c_str(), median(times.a), median(times.b),
              medianRatio(times));
  std::fflush(stdout);
}

ScratchDir::ScratchDir() {
  // mkdtemp replaces the trailing XXXXXX in place and creates the directory, so the string's own
  // buffer must be writable.
  std::string pattern = (std::filesystem::temp_directory_path() / "rwm-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch directory");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDir::write(const std::string& name, const std::string& content) const {
  std::ofstream out(file(name), std::ios::binary);
  out << content;
  // A failed open or write leaves the stream failed, which the flush result reports.
  if (!out.flush()) throw std::runtime_error("cannot write " + file(name));
}

PseudoTerminal::PseudoTerminal() {
  master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
    throw std::runtime_error("no pseudo-terminal");
  slavePath = ptsname(master);
  fcntl(master, F_SETFD, FD_CLOEXEC);  // no program started here holds it
}

PseudoTerminal::~PseudoTerminal() { close(master); }

QuietEnvironment::QuietEnvironment(const ScratchDir& dir) {
  const std::string tools = dir.file("quiet-bin");
  std::filesystem::create_directories(tools);
  const char* noOp = std::filesystem::exists("/bin/true") ? "/bin/true" : "/usr/bin/true";
  std::filesystem::create_symlink(noOp, tools + "/clear");
  variables_ = {"PATH=" + tools + ":/usr/bin:/bin", "TERM=dumb"};
  // Each pointer aims into a string of variables_, so variables_ must not grow after this; the
  // null ends the environment array posix_spawn expects.
  for (std::string& variable : variables_) pointers_.push_back(variable.data());
  pointers_.push_back(nullptr);
}

int startProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& workDir,
                 const std::string& terminalPath, int input, QuietEnvironment& environment) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child opens the terminal as descriptor 1, then copies input (or 1 when input is negative)
  // to 0 and 1 to 2, so the open must come first.
  posix_spawn_file_actions_addopen(&actions, 1, terminalPath.c_str(), O_RDWR, 0);
  posix_spawn_file_actions_adddup2(&actions, input >= 0 ? input : 1, 0);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // the program starts in the working directory of the one that starts it
  const std::filesystem::path here = std::filesystem::current_path();
  // posix_spawn takes no working directory, so this whole process moves there for the call and
  // moves back after it.
  std::filesystem::current_path(workDir);
  pid_t pid = 0;
  const int failure =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environment.variables());
  std::filesystem::current_path(here);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number instead of setting errno.
  if (failure != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(failure));
  return pid;
}

std::string siteFile(int series, int years) {
  constexpr int firstYear = -899;
  std::mt19937 random(14);
  std::normal_distribution<double> normal;
  std::vector<double> common(static_cast<size_t>(years));
  for (double& c : common) c = normal(random);
  std::string text =
      "GENERATED SITE: " + std::to_string(series) + " SERIES OF " + std::to_string(years) + " YEARS\n";
  std::vector<float> widths(static_cast<size_t>(years));
  for (int k = 0; k < series; ++k) {
    // At year index i a width is (0.4 + 1.2 exp(-i/300)) times exp(0.35 common + 0.25 own noise),
    // rounded to thousandths; at i = 0 with both draws 0 it is 1.6.
    for (int i = 0; i < years; ++i)
      widths[i] = static_cast<float>(std::round((0.4 + 1.2 * std::exp(-i / 300.0)) *
                                                std::exp(0.35 * common[i] + 0.25 * normal(random)) * 1000) /
                                     1000);
    char id[16];
    std::snprintf(id, sizeof id, "GEN%03d", k);
    rwm::appendDecadalSeries(text, id, firstYear, widths.data(), years, rwm::DecadalOptions{});
  }
  return text;
}

std::vector<rwm::RingSeries> writtenSite(const ScratchDir& dir, const std::string& name, int series, int years) {
  dir.write(name, siteFile(series, years));
  std::vector<rwm::RingSeries> site;
  std::string error;
  // A short read counts as failure too, since every written series must come back.
  if (!rwm::readRunFile(dir.file(name), &site, &error) || static_cast<int>(site.size()) != series)
    throw std::runtime_error("the generated file was not read as it was written: " + error);
  return site;
}

bool loadAsTheEditFlowDoes(const std::string& path, rwm::FileSeriesTable& table) {
  rwm::SilentTerminal silent;
  rwm::Dialogue screen(silent);
  rwm::DataFile file;
  std::string error;
  // When the file cannot be opened, no load is tried.
  return file.open(path, rwm::DataFile::Access::Read, &error) && rwm::loadFileSeries(file, table, screen, "mr").ok;
}

}  // namespace bench
