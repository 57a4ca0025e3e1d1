// Loading a large ring-width file as the edit and append flows do (open, every
// series read into the file series table, close) beside a bare std::getline
// pass over the same file: the floor any line-by-line reader stands on.
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "bench_support.h"
#include "files/file_series_table.h"

namespace {

constexpr int pairs = 61;

}  // namespace

int main() {
  bench::ScratchDir dir;
  auto table = std::make_unique<rwm::FileSeriesTable>();
  int failures = 0;
  std::printf(
      "loading a file as the edit flow does vs a bare getline pass (processor time, medians of %d pairs)\n",
      pairs);
  std::printf("  %-44s %11s %11s %7s\n", "", "loading", "getline", "ratio");
  for (int years : {2900, 5000}) {
    const std::string name = "site" + std::to_string(years) + ".rwl";
    const std::string text = bench::siteFile(100, years);
    dir.write(name, text);
    const std::string path = dir.file(name);
    size_t bytesSeen = 0;
    auto load = [&] {
      return bench::cpuMillisecondsOf([&] {
        if (!bench::loadAsTheEditFlowDoes(path, *table) || table->fileSeriesCount != 100 ||
            table->tableCounts(100) != years)
          ++failures;
      });
    };
    auto getlinePass = [&] {
      return bench::cpuMillisecondsOf([&] {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        size_t bytes = 0;
        while (std::getline(in, line)) bytes += line.size() + 1;
        bytesSeen = bytes;
      });
    };
    bench::PairedTimes times = bench::interleaved(pairs, load, getlinePass);
    if (bytesSeen != text.size()) ++failures;
    char label[64];
    std::snprintf(label, sizeof label, "100 series x %d years (%.1f MB)", years, text.size() / 1e6);
    bench::printRatio(label, times);
  }
  if (failures) {
    std::fprintf(stderr, "the generated files were not read as they were written\n");
    return 1;
  }
  return 0;
}
