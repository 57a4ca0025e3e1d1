#include "crossdate/series_reader.h"

#include <memory>

#include "common/dialogue.h"
#include "common/replies.h"
#include "common/terminal.h"
#include "files/data_file.h"
#include "files/trrw.h"

namespace rwm {
namespace {

// The reader's arrays, 40 kB: on the heap.
struct ReadArrays {
  SeriesArray values;
  DepthArray depths;
};

// The reader's refusal in the user's words: its own message names the
// routine, which the measuring flows show as it stands.
std::string readerProblem(const TrrwResult& call) {
  if (call.status == TrrwStatus::TooManyHeadingLines)
    return "not a tree-ring file (over 25 lines in a row that are no series)";
  return call.message;
}

}  // namespace

bool readSeriesFile(const std::string& path, const std::string& mode, SeriesFile* file,
                    std::string* error, const std::vector<off_t>* eightCharacterIds,
                    DataFile::LineObserver* observer) {
  DataFile data;
  if (!data.open(path, DataFile::Access::Read, error)) return false;
  data.observeLines(observer);
  SilentTerminal silent;  // heading lines are not part of the report
  Dialogue screen(silent);
  auto arrays = std::make_unique<ReadArrays>();
  TrrwParams read;
  read.mode = mode;
  read.eightCharacterIdLines = eightCharacterIds;
  read.callCounter = 0;
  while (read.callCounter != -999) {
    read.seriesId = "******  ";  // in the index layout: no sample depths wanted
    TrrwResult call = trrw(read, arrays->values, arrays->depths, data, screen);
    if (call.status != TrrwStatus::Ok) {
      *error = "cannot read " + path + ": " + readerProblem(call);
      return false;
    }
    if (read.count < 0) continue;  // the end of the file, or a self-described series without values
    RingSeries series;
    series.id = trimTrailing(read.seriesId);
    series.widths.firstYear = read.firstYear;
    series.widths.values.assign(arrays->values.data(), arrays->values.data() + read.count);
    if (call.truncated)
      file->notes.push_back("Only the first " + std::to_string(read.count) + " values of series " +
                            series.id + " were read.");
    file->series.push_back(std::move(series));
  }
  if (data.failed()) {
    *error = data.error();
    return false;
  }
  return true;
}

bool readTreeRingFile(const std::string& path, FileLayout* layout, SeriesFile* file, std::string* error) {
  *file = SeriesFile();
  LayoutScan scan;
  const bool read = readSeriesFile(path, "mr", file, error, nullptr, &scan);
  // A chronology may not read to its end as ring widths: what was seen tells.
  const LayoutGuess guess = scan.result();
  *layout = guess.layout;
  if (!read && guess.layout != FileLayout::Chronology) return false;
  if (guess.layout == FileLayout::Chronology) {
    *file = SeriesFile();
    return readSeriesFile(path, "ir", file, error);
  }
  if (guess.eightCharacterIds.empty()) return true;
  *file = SeriesFile();
  return readSeriesFile(path, "mr", file, error, &guess.eightCharacterIds);
}

}  // namespace rwm
