#include "files/file_series_table.h"

#include <memory>
#include <vector>

#include "common/formats.h"
#include "common/replies.h"
#include "files/file_flows_screens.h"
#include "files/trrw.h"

namespace rwm {
namespace {

struct Scratch {
  SeriesArray values;
  DepthArray depths;
};

// The widths of entry k are already in place: the series was read into them.
void keep(FileSeriesTable& table, int k, const TrrwParams& read) {
  table.tableIds(k) = padRight(read.seriesId, 8);
  table.tableFirstYears(k) = read.firstYear;
  table.tableCounts(k) = read.count;
  table.tableLastYears(k) = read.firstYear + read.count - 1;
  table.PREC(k) = read.precision;
}

}  // namespace

LoadResult loadFileSeries(DataFile& file, FileSeriesTable& table, Dialogue& screen,
                          const std::string& readerMode) {
  auto scratch = std::make_unique<Scratch>();
  LoadResult result;
  std::vector<std::string> notes;
  TrrwParams read;
  read.capacity = seriesCapacity;
  read.mode = readerMode;
  read.callCounter = 0;
  int k = 0;
  while (read.callCounter != -999) {
    read.seriesId = std::string(8, ' ');
    // Each series is read straight into the next entry of the table, which
    // is no entry until it is kept; with the table full, into scratch.
    SeriesArray& values = k < maxFileSeries ? table.tableWidths(k + 1) : scratch->values;
    TrrwResult call = trrw(read, values, scratch->depths, file, screen);
    if (call.status != TrrwStatus::Ok) {
      result.ok = false;
      result.message = call.message;
      break;
    }
    if (read.count < 0) continue;  // the end of the file, or a self-described series without values
    if (k == maxFileSeries) {
      ++result.seriesDropped;
      continue;
    }
    keep(table, ++k, read);
    if (call.truncated) {
      ++result.seriesShortened;
      notes.push_back(seriesShortenedNote(trimTrailing(read.seriesId)));
    }
  }
  table.fileSeriesCount = k;
  if (!result.ok) return result;
  if (result.seriesDropped > 0) notes.push_back(seriesDroppedNote());
  if (file.failed()) notes.push_back(indentText(file.error()));
  if (!notes.empty()) {
    for (const std::string& note : notes) screen.line(note);
    screen.pause();
  }
  return result;
}

}  // namespace rwm
