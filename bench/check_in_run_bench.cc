// The crossdating check inside a measuring run: x at the interrupt menu on a
// series of 500 years, against a generated file of 100 series of 2900 years,
// beside loading that file as the edit flow does. The goal: within 50 ms.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "bench_support.h"
#include "control/run_dating_check.h"
#include "files/file_series_table.h"

namespace {

constexpr int seriesCount = 100;
constexpr int years = 2900;
constexpr int inHandYears = 500;
constexpr int pairs = 21;
constexpr double goalMilliseconds = 50;

}  // namespace

int main() {
  bench::ScratchDir dir;
  // The core in hand: 500 years of the site's signal from its 1001st year,
  // as a series of the first core measured again would be.
  const std::vector<rwm::RingSeries> site = bench::writtenSite(dir, "site.rwl", seriesCount, years);
  const std::string path = dir.file("site.rwl");
  auto series = std::make_unique<rwm::SeriesBuffer>();
  series->seriesId = "INHAND  ";
  series->startYear = site[0].widths.firstYear + 1000;
  series->yearCount = inHandYears;
  for (int i = 1; i <= inHandYears; ++i)
    series->ringWidth(i) = static_cast<float>(site[0].widths.values[static_cast<size_t>(999 + i)]);

  rwm::RunState run;
  rwm::OutputFiles files;
  files.fileNames(1) = path;
  rwm::TakenUpFile takenUp;
  rwm::RunCheckChoice ownFile;
  ownFile.on = true;
  rwm::RunDatingCheck againstTheFile(ownFile, run, files, takenUp);
  rwm::RunCheckChoice master;
  std::string why;
  if (!rwm::chooseRunCheck({path}, &master, &why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  rwm::RunDatingCheck againstTheMaster(master, run, files, takenUp);

  auto table = std::make_unique<rwm::FileSeriesTable>();
  int failures = 0;
  auto load = [&] {
    return bench::cpuMillisecondsOf([&] { failures += !bench::loadAsTheEditFlowDoes(path, *table); });
  };
  rwm::ScreenLines shown;
  auto datesAtItsYears = [&] {
    for (const std::string& line : shown)
      if (line.find("dates at its years") != std::string::npos) return true;
    return false;
  };
  auto checkOf = [&](rwm::RunDatingCheck& check) {
    return [&] { return bench::cpuMillisecondsOf([&] { shown = check.linesFor(*series); }); };
  };
  const bench::PairedTimes own = bench::interleaved(pairs, checkOf(againstTheFile), load);
  const bool dated = datesAtItsYears();
  const bench::PairedTimes given = bench::interleaved(pairs, checkOf(againstTheMaster), load);
  const bool datedToo = datesAtItsYears();
  if (failures) {
    std::fprintf(stderr, "the generated file was not loaded\n");
    return 1;
  }

  std::printf("x at the interrupt menu: a 500-year series against 100 series x 2900 years,\n"
              "vs loading that file (processor time, medians of %d pairs; goal: %.0f ms)\n",
              pairs, goalMilliseconds);
  std::printf("  %-44s %11s %11s %7s\n", "", "x", "loading", "ratio");
  bench::printRatio("--check: the run's file read at each x", own);
  bench::printRatio("--master FILE: read when the run starts", given);
  const double slowest = std::max(bench::median(own.a), bench::median(given.a));
  std::printf("  the slower median is %.0f %% of the goal\n", 100 * slowest / goalMilliseconds);
  if (!dated || !datedToo) std::printf("  NOT found to date at its years\n");
  return dated && datedToo ? 0 : 1;
}
