// How long the whole crossdating check of a large file takes beside loading
// the same file as the edit flow does: a generated file of 100 series of
// 2900 years, lags of +-10 and segments of 50 years. Then the check that
// also writes its report to look at (--html), and the values behind it
// (--indices), beside the check alone.
#include <cstdio>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "bench_support.h"
#include "common/posix_file.h"
#include "crossdate/crossdate.h"
#include "files/file_series_table.h"

namespace {

constexpr int seriesCount = 100;
constexpr int years = 2900;
constexpr int pairs = 21;
constexpr double goalRatio = 10;  // the check within ten times the loading of the file

class Discard : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

int main() {
  bench::ScratchDir dir;
  dir.write("site.rwl", bench::siteFile(seriesCount, years));
  const std::string path = dir.file("site.rwl");

  auto table = std::make_unique<rwm::FileSeriesTable>();
  Discard discard;
  std::ostream sink(&discard);
  int failures = 0;

  auto check = [&] {
    return bench::cpuMillisecondsOf([&] { failures += rwm::runCrossdate({path}, sink, sink) != 0; });
  };
  auto load = [&] {
    return bench::cpuMillisecondsOf([&] { failures += !bench::loadAsTheEditFlowDoes(path, *table); });
  };
  bench::PairedTimes times = bench::interleaved(pairs, check, load);

  std::ostringstream summary;
  rwm::runCrossdate({path}, summary, summary);
  if (failures || table->fileSeriesCount != seriesCount) {
    std::fprintf(stderr, "the generated file was not read as it was written\n");
    return 1;
  }
  const bool allAtZero = summary.str().find("\n100 at their years, 0 dated better at another shift") != std::string::npos;
  std::printf("crossdating check, lags +-10, segments of 50, vs loading the file (medians of %d pairs)\n",
              pairs);
  std::printf("  %-44s %11s %11s %7s\n", "", "check", "loading", "ratio");
  bench::printRatio("100 series x 2900 years", times);
  std::printf("  %s the goal of %.0fx loading\n", bench::medianRatio(times) <= goalRatio ? "within" : "ABOVE",
              goalRatio);
  if (!allAtZero) std::printf("  NOT every series found to date at its years\n");

  // Each run makes its files anew: they are removed before it, untimed.
  const std::string report = dir.file("site.html");
  const std::string indices = dir.file("site.csv");
  auto withFiles = [&](const std::vector<std::string>& args) {
    return [&, args] {
      rwm::removeFile(report);
      rwm::removeFile(indices);
      return bench::cpuMillisecondsOf([&] { failures += rwm::runCrossdate(args, sink, sink) != 0; });
    };
  };
  const bench::PairedTimes html = bench::interleaved(pairs, withFiles({path, "--html", report}), check);
  const bench::PairedTimes both =
      bench::interleaved(pairs, withFiles({path, "--html", report, "--indices", indices}), check);
  std::printf("the check writing its report, vs the check alone (medians of %d pairs)\n", pairs);
  std::printf("  %-44s %11s %11s %7s\n", "", "report", "check", "ratio");
  bench::printRatio("--html, 100 series x 2900 years", html);
  bench::printRatio("--html and --indices", both);
  if (failures) std::printf("  a run with the report FAILED\n");
  return allAtZero && !failures ? 0 : 1;
}
