#include "control/write_out.h"

#include <sys/types.h>

#include <vector>

#include "common/formats.h"
#include "control/control_screens.h"
#include "files/data_file.h"
#include "files/record_file.h"
#include "files/writeinc.h"

namespace rwm {
namespace {

const std::string indent14 = spaces(14);

struct Target {
  std::string name;
  std::string text;
};

// Appends every text to its file. On any failure every file, the record file
// included, is cut back to the length it had, so no half-written series is
// left behind; `error` names the file and the system's reason.
bool appendAll(OutputFile& recordFile, const std::string& recordText, std::vector<Target>& targets,
               std::string* error) {
  std::vector<OutputFile> files(targets.size());
  std::vector<off_t> sizes(targets.size(), 0);
  off_t recordSize = 0;
  if (!recordFile.size(&recordSize, error)) return false;
  for (size_t k = 0; k < targets.size(); ++k)
    if (!files[k].openAppend(targets[k].name, error) || !files[k].size(&sizes[k], error)) return false;
  bool ok = true;
  for (size_t k = 0; ok && k < targets.size(); ++k)
    ok = files[k].write(targets[k].text, error) && files[k].sync(error);
  ok = ok && recordFile.write(recordText, error) && recordFile.sync(error);
  if (ok) {
    for (OutputFile& file : files) ok = ok && file.close(error);
    if (ok) return true;
  }
  for (size_t k = 0; k < targets.size(); ++k)
    if (files[k].isOpen()) files[k].truncate(sizes[k], nullptr);
  recordFile.truncate(recordSize, nullptr);
  return false;
}

std::string widthsText(const SeriesArray& widths, int firstYear, int count, const SeriesBuffer& series,
                       bool labelWanted, int stopMarker) {
  std::string text;
  writeinc(seriesCapacity, widths.data(), firstYear, text, series.seriesId, count, series.idLabel,
           labelWanted, stopMarker);
  return text;
}

}  // namespace

State writeOut(Program& program) {
  Dialogue& dialogue = program.dialogue;
  SeriesBuffer& series = *program.series;
  const ProgramOptions& options = program.run.options;
  RunState& run = program.run;
  OutputFiles& files = program.files;

  const int n = series.yearCount;
  int firstYear = series.startYear;
  if (options.reverseDirection) {
    for (int i = 1; i <= n; ++i) {
      series.outWidth(i) = series.ringWidth(n + 1 - i);
      series.outTotal(i) = series.totalWidth(n + 1 - i);
      series.outEarly(i) = series.earlyWidth(n + 1 - i);
      series.outLate(i) = series.lateWidth(n + 1 - i);
    }
    firstYear = series.startYear - n + 1;
  }
  series.outStartYear = firstYear;
  series.outYearCount = n;

  const std::string* label = options.expandedId ? &series.idLabel : nullptr;
  std::string recordText = recordSeriesLine(series.seriesId, n, firstYear, firstYear + n - 1, label);

  const std::string& ringWidthFile = files.fileNames(run.fileCounter.current());
  const bool fileMode = options.appendToFile || options.editExisting;
  const int stopMarker = fileMode ? program.takenUp.stopMarker : options.stopMarker;
  const bool expanded = options.expandedId;
  std::vector<Target> targets;
  if (fileMode || !options.earlyLate) {
    const SeriesArray& widths = options.reverseDirection ? series.outWidth : series.ringWidth;
    targets.push_back({ringWidthFile, widthsText(widths, firstYear, n, series, expanded, stopMarker)});
  } else {
    bool reverse = options.reverseDirection;
    targets.push_back({ringWidthFile, widthsText(reverse ? series.outTotal : series.totalWidth, firstYear,
                                                 n, series, expanded, stopMarker)});
    targets.push_back({files.earlywoodFileName, widthsText(reverse ? series.outEarly : series.earlyWidth,
                                                           firstYear, n, series, expanded, stopMarker)});
    targets.push_back({files.latewoodFileName, widthsText(reverse ? series.outLate : series.lateWidth,
                                                          firstYear, n, series, expanded, stopMarker)});
  }
  if (program.takenUp.lineEndFirst) targets.front().text.insert(0, "\n");
  if (options.appendToFile) targets.front().text = withLineEnds(targets.front().text, program.takenUp.lineEnd);

  std::string error;
  if (!appendAll(program.recordFile, recordText, targets, &error)) {
    dialogue.emptyLine();
    dialogue.line(14, error);
    dialogue.line(14, "Nothing of this series was saved; it is still in hand.");
    dialogue.pause();
    return State::InterruptMenu;
  }
  program.takenUp.lineEndFirst = false;
  series.recordNumber += 1;
  series.yearCount = 0;
  series.startYear = 0;
  series.readingCount = 0;

  dialogue.spacer();
  if (options.expandedId) {
    dialogue.line(indent14 + "Series:  " + series.seriesId + series.idLabel);
    dialogue.line(indent14 + " written to file");
  } else {
    dialogue.line(indent14 + "Series:  " + series.seriesId + " written to file");
  }
  dialogue.emptyLine();
  dialogue.line(indent14 + "Do you want to measure another? ");
  bool another = dialogue.askTrueFalse(indent14 + "(t)rue  (f)alse   ==> ");
  dialogue.spacer();
  if (!another) {
    dialogue.spacer();
    return State::NormalEnd;
  }
  if (options.editExisting || options.individualFiles) {
    run.fileCounter.next();
    run.continuing = true;
    return State::SeriesDispatch;
  }
  return State::Series;
}

}  // namespace rwm
