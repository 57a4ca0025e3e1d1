// How long a megabyte of self-described series that claim 99,999,999 values
// each takes to load, beside a megabyte of ordinary decadal series: the
// crafted count must cost no more than the lines the file holds. Both are
// loaded as the edit flow loads a file; runs alternate, medians are printed.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "common/terminal.h"
#include "files/data_file.h"
#include "files/decadal_writer.h"
#include "files/file_series_table.h"

namespace {

constexpr int runs = 21;
constexpr size_t megabyte = 1000000;

// A title, a count line of 99,999,999 values in 8000 one-column fields per
// line, and the empty lines that reach the count: every field lies past the
// end of its line.
std::string craftedFile() {
  const std::string layout = "(1000F1,1000F1,1000F1,1000F1,1000F1,1000F1,1000F1,1000F1)";
  std::string text;
  for (int k = 0; text.size() < megabyte; ++k)
    text += rwm::padRight("crafted series " + std::to_string(k), 79) + "#\n" + "n " +
            rwm::formatInt(99999999, 8) + "  " + rwm::formatInt(1900, 8) + "  " + layout + "\n" +
            std::string(12500, '\n');
  return text;
}

std::string decadalFile() {
  std::string text;
  std::vector<float> widths(1000);
  for (size_t i = 0; i < widths.size(); ++i) widths[i] = 0.2f + static_cast<float>(i % 37) * 0.05f;
  for (int k = 0; text.size() < megabyte; ++k)
    rwm::appendDecadalSeries(text, "SER" + std::to_string(k), 1000, widths.data(),
                             static_cast<int>(widths.size()), rwm::DecadalOptions{});
  return text;
}

// Shows nothing and answers every pause (the notes on shortened series).
class ReturnEveryTime : public rwm::SilentTerminal {
 public:
  bool readLine(std::string* line) override {
    line->clear();
    return true;
  }
};

}  // namespace

int main() {
  bench::ScratchDir dir;
  const std::string craftedText = craftedFile(), decadalText = decadalFile();
  dir.write("crafted.rwl", craftedText);
  dir.write("decadal.rwl", decadalText);
  const std::string crafted = dir.file("crafted.rwl"), decadal = dir.file("decadal.rwl");

  ReturnEveryTime silent;
  rwm::Dialogue screen(silent);
  auto table = std::make_unique<rwm::FileSeriesTable>();
  int failures = 0;
  auto msPerMegabyte = [&](const std::string& path, size_t bytes) {
    const double spent = bench::millisecondsOf([&] {
      rwm::DataFile file;
      std::string error;
      if (!file.open(path, rwm::DataFile::Access::Read, &error) ||
          !rwm::loadFileSeries(file, *table, screen, "mr").ok || table->fileSeriesCount < 1)
        ++failures;
    });
    return spent * static_cast<double>(megabyte) / static_cast<double>(bytes);
  };
  const bench::PairedTimes times =
      bench::interleaved(runs, [&] { return msPerMegabyte(crafted, craftedText.size()); },
                         [&] { return msPerMegabyte(decadal, decadalText.size()); });
  if (failures) {
    std::fprintf(stderr, "a generated file was not loaded\n");
    return 1;
  }
  const double craftedMedian = bench::median(times.a), decadalMedian = bench::median(times.b);
  std::printf("loading as the edit flow does, per megabyte (medians of %d runs)\n", runs);
  std::printf("  self-described series with a crafted count  %8.2f ms\n", craftedMedian);
  std::printf("  ordinary decadal series                     %8.2f ms\n", decadalMedian);
  std::printf("  ratio crafted / ordinary                    %8.2f\n", craftedMedian / decadalMedian);
  return 0;
}
