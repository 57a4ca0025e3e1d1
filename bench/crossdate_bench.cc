// How long the whole crossdating check of a large file takes beside loading
// the same file as the edit flow does: a generated file of 100 series of
// 2900 years, lags of +-10 and segments of 50 years. Runs alternate between
// the two; the medians and their ratio are printed.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "common/dialogue.h"
#include "common/terminal.h"
#include "crossdate/crossdate.h"
#include "files/data_file.h"
#include "files/decadal_writer.h"
#include "files/file_series_table.h"

namespace {

constexpr int seriesCount = 100;
constexpr int years = 2900;
constexpr int firstYear = -899;
constexpr int pairs = 31;

class Discard : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Widths with a signal common to every series, an age trend and noise of
// their own, so that the check has real work and finds every series at 0.
std::string siteFile() {
  std::mt19937 random(14);
  std::normal_distribution<double> normal;
  std::vector<double> common(years);
  for (double& c : common) c = normal(random);
  std::string text = "GENERATED SITE: 100 SERIES OF 2900 YEARS\n";
  std::vector<float> widths(years);
  for (int k = 0; k < seriesCount; ++k) {
    for (int i = 0; i < years; ++i)
      widths[i] = static_cast<float>(std::round((0.4 + 1.2 * std::exp(-i / 300.0)) *
                                                std::exp(0.35 * common[i] + 0.25 * normal(random)) * 1000) /
                                     1000);
    char id[9];
    std::snprintf(id, sizeof id, "GEN%03d", k);
    rwm::appendDecadalSeries(text, id, firstYear, widths.data(), years, rwm::DecadalOptions{});
  }
  return text;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

template <typename Work>
double millisecondsOf(Work work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  std::string dir = (std::filesystem::temp_directory_path() / "rwm-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string path = dir + "/site.rwl";
  std::ofstream(path, std::ios::binary) << siteFile();

  rwm::SilentTerminal silent;
  rwm::Dialogue screen(silent);
  auto table = std::make_unique<rwm::FileSeriesTable>();
  Discard discard;
  std::ostream sink(&discard);
  std::ostringstream summary;
  int failures = 0;

  auto load = [&] {
    rwm::DataFile file;
    std::string error;
    if (!file.open(path, rwm::DataFile::Access::Read, &error) ||
        !rwm::loadFileSeries(file, *table, screen, "mr").ok)
      ++failures;
  };
  auto check = [&] { failures += rwm::runCrossdate({path}, sink, sink) != 0; };

  load();
  check();
  std::vector<double> loading, checking;
  for (int i = 0; i < pairs; ++i) {
    if (i % 2) {
      loading.push_back(millisecondsOf(load));
      checking.push_back(millisecondsOf(check));
    } else {
      checking.push_back(millisecondsOf(check));
      loading.push_back(millisecondsOf(load));
    }
  }
  rwm::runCrossdate({path}, summary, summary);
  std::filesystem::remove_all(dir);
  if (failures || table->fileSeriesCount != seriesCount) {
    std::fprintf(stderr, "the generated file was not read as it was written\n");
    return 1;
  }
  const std::string report = summary.str();
  const bool allAtZero = report.find("0 dated better at another shift") != std::string::npos;

  const double load_ms = median(loading), check_ms = median(checking);
  std::printf("crossdating check of %d series x %d years, lags +-10, segments of 50 (medians of %d pairs)\n",
              seriesCount, years, pairs);
  std::printf("  loading as the edit flow does  %8.2f ms\n", load_ms);
  std::printf("  whole check, reading included  %8.2f ms\n", check_ms);
  std::printf("  ratio check / loading          %8.2f\n", check_ms / load_ms);
  std::printf("  every series at shift 0: %s\n", allAtZero ? "yes" : "NO");
  return allAtZero ? 0 : 1;
}
