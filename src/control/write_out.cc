#include "control/write_out.h"

#include <sys/types.h>

#include <vector>

#include "control/control_screens.h"
#include "control/write_out_targets.h"
#include "files/output_file.h"

namespace rwm {
namespace {

// Appends every text to its file. On any failure every file, the record file
// included, is cut back to the length it had, so no half-written series is
// left behind; `error` names the file and the system's reason.
bool appendAll(OutputFile& recordFile, const WriteOutTargets& targets, std::string* error) {
  const std::vector<FileText>& texts = targets.files;
  std::vector<OutputFile> files(texts.size());
  std::vector<off_t> sizes(texts.size(), 0);
  off_t recordSize = 0;
  if (!recordFile.size(&recordSize, error)) return false;
  for (size_t k = 0; k < texts.size(); ++k)
    if (!files[k].openAppend(texts[k].name, error) || !files[k].size(&sizes[k], error)) return false;
  bool ok = true;
  for (size_t k = 0; ok && k < texts.size(); ++k)
    ok = files[k].write(texts[k].text, error) && files[k].sync(error);
  ok = ok && recordFile.write(targets.recordLine, error) && recordFile.sync(error);
  if (ok) {
    for (OutputFile& file : files) ok = ok && file.close(error);
    if (ok) return true;
  }
  for (size_t k = 0; k < texts.size(); ++k)
    if (files[k].isOpen()) files[k].truncate(sizes[k], nullptr);
  recordFile.truncate(recordSize, nullptr);
  return false;
}

// "Do you want to measure another?", after the series was written.
State askAnother(Program& program) {
  Dialogue& dialogue = program.dialogue;
  RunState& run = program.run;
  showLines(dialogue, seriesWrittenLines(*program.series, run.options.expandedId));
  bool another = dialogue.askTrueFalse(indentText(anotherPrompt));
  dialogue.spacer();
  if (!another) {
    dialogue.spacer();
    return State::NormalEnd;
  }
  if (run.options.editExisting || run.options.individualFiles) {
    run.fileCounter.next();
    run.continuing = true;
    return State::SeriesDispatch;
  }
  return State::Series;
}

}  // namespace

State writeOut(Program& program) {
  SeriesBuffer& series = *program.series;
  prepareOutArrays(series, program.run.options.reverseDirection);
  WriteOutTargets targets = writeOutTargets(series, program.run, program.files, program.takenUp);
  std::string error;
  if (!appendAll(program.recordFile, targets, &error)) {
    showLines(program.dialogue, notSavedLines(error));
    program.dialogue.pause();
    return State::InterruptMenu;
  }
  program.takenUp.lineEndFirst = false;
  series.recordNumber += 1;
  series.yearCount = 0;
  series.startYear = 0;
  series.readingCount = 0;
  return askAnother(program);
}

}  // namespace rwm
