// The watch while measuring: what each ring costs it, against a generated
// file of 100 series of 2900 years given with --master, over 2000 rings of a
// series of the site (the years 1 to 2001, the ring of 1500 passed over, so
// that it tells one break and places it); and what a series' beginning
// costs: with --master the file's indices averaged (once for the run), with
// --check the run's file (the same file) read and averaged. The goal: at
// most 1 ms a ring.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "bench_support.h"
#include "control/run_dating_watch.h"

namespace {

constexpr int seriesCount = 100;
constexpr int years = 2900;
constexpr int firstYear = 1;
constexpr int rings = 2000;
constexpr int seriesBegun = 11;
constexpr double goalMilliseconds = 1;

struct Run {
  const rwm::RunCheckChoice& choice;
  rwm::RunState run;
  rwm::OutputFiles files;
  rwm::TakenUpFile takenUp;
  rwm::RunDatingCheck check{choice, run, files, takenUp};
  rwm::RunDatingWatch watch{check, run, files, takenUp};
  Run(const rwm::RunCheckChoice& checkChoice, const std::string& path) : choice(checkChoice) {
    files.fileNames(1) = path;
  }
};

// The medians of `times` runs of a series beginning in a run of its own.
double begun(const rwm::RunCheckChoice& choice, const std::string& path, const rwm::SeriesBuffer& series) {
  std::vector<double> times;
  for (int k = 0; k < seriesBegun; ++k) {
    Run run(choice, path);
    times.push_back(bench::cpuMillisecondsOf([&] { run.watch.measuringResumed(series); }));
  }
  return bench::median(times);
}

}  // namespace

int main() {
  bench::ScratchDir dir;
  const std::vector<rwm::RingSeries> site = bench::writtenSite(dir, "site.rwl", seriesCount, years);
  const std::string path = dir.file("site.rwl");
  std::vector<float> widths;
  for (int year = firstYear; year < firstYear + rings + 1; ++year)
    if (year != 1500) widths.push_back(static_cast<float>(site[0].widths.at(year)));

  // --master FILE: the file read when the run starts; its indices averaged
  // when the first series begins, once for the run. --check: the run's file
  // read and averaged as each series begins.
  rwm::RunCheckChoice given, own;
  own.on = true;
  std::string why;
  if (!rwm::chooseRunCheck({path}, &given, &why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  auto series = std::make_unique<rwm::SeriesBuffer>();
  series->seriesId = "INHAND  ";
  series->startYear = firstYear;
  const double givenBegun = begun(given, path, *series), ownBegun = begun(own, path, *series);

  Run run(given, path);
  run.watch.measuringResumed(*series);
  std::vector<double> perRing;
  int told = 0;
  for (float width : widths) {
    ++series->yearCount;
    series->ringWidth(series->yearCount) = width;
    perRing.push_back(bench::cpuMillisecondsOf([&] { told += !run.watch.ringCompleted(*series).empty(); }));
  }

  const double mean = std::accumulate(perRing.begin(), perRing.end(), 0.0) / static_cast<double>(perRing.size());
  std::printf("the watch while measuring, against 100 series x 2900 years (processor time; goal: %.0f ms a ring)\n",
              goalMilliseconds);
  std::printf("  %d rings, --master FILE: mean %.1f us, median %.1f us, 99th percentile %.1f us, slowest %.1f us\n",
              static_cast<int>(perRing.size()), 1e3 * mean, 1e3 * bench::median(perRing),
              1e3 * bench::percentile(perRing, 0.99), 1e3 * *std::max_element(perRing.begin(), perRing.end()));
  std::printf("  the slowest ring is %.1f %% of the goal\n",
              100 * *std::max_element(perRing.begin(), perRing.end()) / goalMilliseconds);
  std::printf("  as a series begins (medians of %d): --master FILE, its indices averaged once for the run, %.2f ms;\n"
              "    --check, the run's file read and its indices averaged, %.2f ms\n",
              seriesBegun, givenBegun, ownBegun);
  if (told != 1) std::printf("  the watch told %d breaks, not 1\n", told);
  return told == 1 ? 0 : 1;
}
