// What keeping the journal costs while measuring: a full series of 5000
// readings taken through the program's own journal, in a fresh directory,
// each reading stored and journaled as the measuring loop does. The readings
// come far faster than an operator's, so the once-a-second sync falls on at
// most one of them: what is timed is the plain write of one line. Printed:
// the time per reading, and what an editing command (a whole journal written
// anew and synced) and the opening of the interrupt menu (a sync) cost on a
// full series.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "common/terminal.h"
#include "control/program.h"
#include "measure/reading_store.h"

namespace {

using Clock = std::chrono::steady_clock;

class NoDisplay : public rwm::DisplayPort {
 public:
  int readReply(const char*, char*, char) override { return rwm::readInterrupted; }
};

double microseconds(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

}  // namespace

int main() {
  bench::ScratchDir dir;
  std::filesystem::current_path(dir.path());

  rwm::SilentTerminal terminal;
  NoDisplay display;
  rwm::Program program(terminal, display);
  program.files.fileNames(1) = "site.raw";
  program.files.recordFileName = "site.rec";
  program.series->seriesId = "BENCH01 ";
  program.series->startYear = 1000;
  program.journal.seriesBegun();

  std::vector<double> readings;
  float position = 0.0f;
  for (int k = 1; k <= rwm::seriesCapacity; ++k) {
    position += 0.001f * static_cast<float>(200 + (k * 7919) % 2300);
    Clock::time_point start = Clock::now();
    rwm::storeReading(*program.series, position, program.run.options);
    program.journal.readingStored(position);
    readings.push_back(microseconds(Clock::now() - start));
  }
  double total = 0;
  for (double r : readings) total += r;

  Clock::time_point start = Clock::now();
  program.journal.seriesChanged();
  double rewrite = microseconds(Clock::now() - start);
  program.journal.readingStored(position + 1.0f);
  start = Clock::now();
  program.journal.menuOpened();
  double sync = microseconds(Clock::now() - start);

  std::printf("journal of a series of %d readings\n", rwm::seriesCapacity);
  std::printf("  per reading (stored, one line written): mean %.1f us, median %.1f us, 99th percentile "
              "%.1f us, slowest %.1f us\n",
              total / readings.size(), bench::median(readings), bench::percentile(readings, 0.99),
              bench::percentile(readings, 1.0));
  std::printf("  an editing command on the full series (journal written anew, synced): %.0f us\n", rewrite);
  std::printf("  the interrupt menu opening (a sync): %.0f us\n", sync);

  program.journal.close();
  std::filesystem::current_path("/");
  return 0;
}
