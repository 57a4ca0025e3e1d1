// The write-out of a 5000-year series as the program saves it (its widths to
// the ring-width file and its line to the record file, each file flushed to
// the disk before the save counts as done), beside a bare write and fsync of
// the same bytes to the same two files. The files lie in the system's
// temporary directory; TMPDIR chooses the disk.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "bench_support.h"
#include "control/program.h"
#include "control/write_out.h"
#include "files/write_out_targets.h"

namespace {

constexpr int pairs = 41;
constexpr int years = 5000;

// Answers every question with "f": after the save, no further series.
class Answers : public rwm::Terminal {
 public:
  void write(std::string_view) override {}
  void writeError(std::string_view) override {}
  bool readLine(std::string* line) override {
    *line = "f";
    return true;
  }
  void clearScreen() override {}
  void flush() override {}
  void discardTypedAhead() override {}
};

class NoDisplay : public rwm::DisplayPort {
 public:
  int readReply(const char*, char*, char) override { return -1; }
};

void fillSeries(rwm::SeriesBuffer& series) {
  series.seriesId = "BENCH01 ";
  series.startYear = 1000;
  series.yearCount = years;
  series.readingCount = years;
}

bool writeAndSync(int fd, const std::string& text) {
  return ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
}

}  // namespace

int main() {
  bench::ScratchDir dir;
  Answers answers;
  NoDisplay display;
  rwm::Program program(answers, display);
  program.files.fileNames(1) = dir.file("series.raw");
  std::string error;
  if (!program.recordFile.createNew(dir.file("series.rec"), &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  rwm::SeriesBuffer& series = *program.series;
  for (int i = 1; i <= years; ++i)
    series.ringWidth(i) = static_cast<float>(0.3 + 0.2 * std::sin(i * 0.37) + 0.001 * (i % 7));

  // the bytes the write-out puts into the two files
  fillSeries(series);
  rwm::prepareOutArrays(series, false);
  const rwm::WriteOutTargets targets =
      rwm::writeOutTargets(series, program.run, program.files, program.takenUp);
  const int bareRingWidths = ::open(dir.file("bare.raw").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  const int bareRecord = ::open(dir.file("bare.rec").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  int failures = 0;

  auto writeOut = [&] {
    fillSeries(series);
    rwm::WriteOutContext context{program.dialogue, series,          program.run,   program.files,
                                 program.takenUp,  program.recordFile, program.journal};
    return bench::millisecondsOf([&] { failures += rwm::writeOut(context) != rwm::State::NormalEnd; });
  };
  auto bare = [&] {
    return bench::millisecondsOf([&] {
      failures += !writeAndSync(bareRingWidths, targets.files.front().text);
      failures += !writeAndSync(bareRecord, targets.recordLine);
    });
  };
  bench::PairedTimes times = bench::interleaved(pairs, writeOut, bare);
  ::close(bareRingWidths);
  ::close(bareRecord);
  if (failures) {
    std::fprintf(stderr, "a write-out failed\n");
    return 1;
  }
  std::printf(
      "write-out of a %d-year series vs a bare write + fsync of the same bytes (medians of %d pairs)\n",
      years, pairs);
  std::printf("  %-44s %11s %11s %7s\n", "", "write-out", "bare", "ratio");
  char label[80];
  std::snprintf(label, sizeof label, "%zu + %zu bytes to two files", targets.files.front().text.size(),
                targets.recordLine.size());
  bench::printRatio(label, times);
  return 0;
}
