/*
 * Builds the text that one series' write-out appends, before any file is touched. prepareOutArrays
 * must run first, because writeOutTargets reads outStartYear and outYearCount from it.
 * seriesStopMarker picks the stop marker that all of the series' files are written with. The
 * ring-width file is always the first target, and the line-end handling at the end relies on that.
 */
#include "files/write_out_targets.h"

#include "files/data_file.h"
#include "files/record_file.h"
#include "files/writeinc.h"

namespace rwm {

void prepareOutArrays(SeriesBuffer& series, bool reverseDirection) {
  const int n = series.yearCount;
  series.outStartYear = series.startYear;
  series.outYearCount = n;
  if (!reverseDirection) return;
  for (int i = 1; i <= n; ++i) {
    series.outWidth(i) = series.ringWidth(n + 1 - i);
    series.outTotal(i) = series.totalWidth(n + 1 - i);
    series.outEarly(i) = series.earlyWidth(n + 1 - i);
    series.outLate(i) = series.lateWidth(n + 1 - i);
  }
  // Reversed, the first written year is the oldest: startYear 2000 with 3 years gives 1998, and
  // out(1) holds ringWidth(3).
  series.outStartYear = series.startYear - n + 1;
}

int seriesStopMarker(const RunState& run, const TakenUpFile& takenUp) {
  const bool fileTakenUp = run.options.appendToFile || run.options.editExisting;
  return fileTakenUp ? takenUp.stopMarker : run.options.stopMarker;
}

WriteOutTargets writeOutTargets(const SeriesBuffer& series, const RunState& run, const OutputFiles& files,
                                const TakenUpFile& takenUp) {
  const ProgramOptions& options = run.options;
  const bool reverse = options.reverseDirection;
  const int firstYear = series.outStartYear;
  const int count = series.outYearCount;
  // This is the same test as seriesStopMarker: appending or editing writes only the ring-width
  // file, even with earlywood and latewood on.
  const bool fileTakenUp = options.appendToFile || options.editExisting;
  const int stopMarker = seriesStopMarker(run, takenUp);
  auto decadal = [&](const SeriesArray& widths) {
    std::string text;
    writeinc(seriesCapacity, widths.data(), firstYear, text, series.seriesId, count, series.idLabel,
             options.expandedId, stopMarker);
    return text;
  };

  WriteOutTargets targets;
  targets.recordLine = recordSeriesLine(series.seriesId, count, firstYear, firstYear + count - 1,
                                        options.expandedId ? &series.idLabel : nullptr);
  const std::string& ringWidthFile = files.fileNames(run.fileCounter.current());
  if (fileTakenUp || !options.earlyLate) {
    targets.files.push_back({ringWidthFile, decadal(reverse ? series.outWidth : series.ringWidth)});
  } else {
    targets.files.push_back({ringWidthFile, decadal(reverse ? series.outTotal : series.totalWidth)});
    targets.files.push_back({files.earlywoodFileName, decadal(reverse ? series.outEarly : series.earlyWidth)});
    targets.files.push_back({files.latewoodFileName, decadal(reverse ? series.outLate : series.lateWidth)});
  }
  // front() always exists, since each branch pushes the ring-width file first.
  std::string& ringWidthText = targets.files.front().text;
  // The line end is inserted before the conversion below, so it passes through that conversion
  // too.
  if (takenUp.lineEndFirst) ringWidthText.insert(0, "\n");
  if (options.appendToFile) ringWidthText = withLineEnds(ringWidthText, takenUp.lineEnd);
  return targets;
}

}  // namespace rwm
