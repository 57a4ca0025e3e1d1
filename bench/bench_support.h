#pragma once
// What every benchmark shares: two pieces of work timed in interleaved pairs,
// so that both see the same moods of a busy machine; medians and ratios; a
// scratch directory; the generated site files.
#include <functional>
#include <string>
#include <vector>

#include "crossdate/ring_series.h"

namespace rwm {
struct FileSeriesTable;
}

namespace bench {

// Milliseconds `work` takes on the clock on the wall.
double millisecondsOf(const std::function<void()>& work);
// Milliseconds of processor time this thread spends on `work`, in the kernel
// included: for work that only computes and reads cached files, the time
// other processes take the processor away is left out.
double cpuMillisecondsOf(const std::function<void()>& work);

struct PairedTimes {
  std::vector<double> a;  // milliseconds of each run
  std::vector<double> b;
};

// `pairs` runs of each, in pairs whose order alternates (a b, b a, ...), after
// one run of each that is not counted. Each function returns the milliseconds
// its run took, so that it can leave its own set-up out.
PairedTimes interleaved(int pairs, const std::function<double()>& a, const std::function<double()>& b);

double median(std::vector<double> values);
// The value below which `share` (0 to 1) of the values lie, nearest rank.
double percentile(std::vector<double> values, double share);

// The median of the pairs' ratios a / b.
double medianRatio(const PairedTimes& times);

// The label, the median of each side and the median of the pairs' ratios
// a / b, on one line.
void printRatio(const std::string& label, const PairedTimes& times);

// A fresh directory under the system's temporary directory, removed at the end.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& content) const;

 private:
  std::string path_;
};

// A pseudo-terminal: its master side here, the path of its other side for a
// program to run on.
struct PseudoTerminal {
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  int master = -1;
  std::string slavePath;
};

// What a program under test runs with: TERM=dumb, and a PATH whose `clear`
// (a link to `true` made in `dir`) does nothing, so that clearing the
// screen costs no more than starting a program that ends at once.
class QuietEnvironment {
 public:
  explicit QuietEnvironment(const ScratchDir& dir);
  char** variables() { return pointers_.data(); }

 private:
  std::vector<std::string> variables_;
  std::vector<char*> pointers_;
};

// Starts `program` with `arguments` in `workDir`, its output on the terminal
// `terminalPath` and its input from `input`, or from that terminal when
// `input` is -1. Throws when it cannot be started.
int startProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& workDir,
                 const std::string& terminalPath, int input, QuietEnvironment& environment);

// A site file in the decadal layout, thousandths: `series` series of `years`
// years from 899 BC, with a signal common to all, an age trend and noise of
// their own, so that a crossdating check has real work and finds every
// series in place; one heading line.
std::string siteFile(int series, int years);

// siteFile(series, years) written to `name` in `dir` and read back as the
// crossdating check reads it; throws when it is not read as it was written.
std::vector<rwm::RingSeries> writtenSite(const ScratchDir& dir, const std::string& name, int series, int years);

// Reads the file at `path` into `table` as the edit and append flows do,
// their screen silent; false when it cannot be read or taken up.
bool loadAsTheEditFlowDoes(const std::string& path, rwm::FileSeriesTable& table);

}  // namespace bench
