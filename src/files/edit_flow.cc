#include <string>

#include "common/formats.h"
#include "common/replies.h"
#include "common/visible_text.h"
#include "files/data_file.h"
#include "files/file_flows.h"
#include "files/file_flows_screens.h"
#include "files/file_series_table.h"
#include "files/locked_append.h"
#include "files/record_file.h"

namespace rwm {
namespace {

// After a series of this run: true when the operator goes on with the same
// file, whose new file then takes the next series too.
bool sameFileAgain(FlowContext& context) {
  showLines(context.dialogue, sameFileQuestion(context.takenUp.name));
  RunState& run = context.run;
  run.continueWithFile = context.dialogue.askTrueFalse(indentText(sameFilePrompt));
  if (run.continueWithFile) run.fileCounter.sameAgain();
  return run.continueWithFile;
}

// The file to edit, read into the table; its new file becomes the current
// ring-width file. False with the outcome that leaves the flow.
bool chooseFile(FlowContext& context, FlowOutcome* leave) {
  Dialogue& dialogue = context.dialogue;
  TakenUpFile& takenUp = context.takenUp;
  // Refused before a name is asked, so the log names no file that never comes.
  if (context.run.fileCounter.full()) {
    dialogue.line(fileTableFullMessage());
    *leave = FlowOutcome::FilesFull;
    return false;
  }
  for (;;) {
    std::string reply = dialogue.ask(indentText(editFilePrompt));
    // The whole name is used on disk, so the new file's name never loses its
    // suffix; the screens show 20 columns of it.
    std::string name = trimTrailing(reply);
    takenUp.name = name;
    if (isQuitReply(reply)) {
      *leave = FlowOutcome::Abort;
      return false;
    }
    if (!fileExists(name)) {
      showLines(dialogue, editMissingFileLines(name));
      std::string answer = dialogue.ask(indentText(restartPrompt));
      takenUp.name = trimTrailing(answer);
      dialogue.spacer();
      if (isRestartReply(answer)) {
        *leave = FlowOutcome::Restart;
        return false;
      }
      if (isQuitReply(answer)) {
        *leave = FlowOutcome::Abort;
        return false;
      }
      continue;
    }
    showLines(dialogue, openingFileLines(name));
    if (!dialogue.askTrueFalse(indentText(editDataOkPrompt))) continue;
    undoLeftInTakenUp({name}, context);
    DataFile file;
    std::string error;
    if (!file.open(name, DataFile::Access::Read, &error)) {
      showLines(dialogue, messageLines(visibleText(error)));
      continue;
    }
    LoadResult loaded = loadFileSeries(file, context.table, dialogue, context.run.readerMode);
    file.close();
    if (!loaded.ok) {
      dialogue.line(loaded.message);
      *leave = FlowOutcome::Stop;
      return false;
    }
    if (!writeRecordHeader(context.recordFile, name, context.files, &error)) {
      showLines(dialogue, messageLines(visibleText(error)));
      *leave = FlowOutcome::Stop;
      return false;
    }
    std::string newName = name + "_new";
    context.files.fileNames(context.run.fileCounter.current()) = newName;
    // Earlier work is never replaced: the new series go after what is there.
    if (fileExists(newName)) dialogue.line(newFileExistsMessage(newName));
    return true;
  }
}

// The series to take up, loaded into the series buffer. False when the
// operator leaves for the file prompt.
bool chooseSeries(FlowContext& context) {
  Dialogue& dialogue = context.dialogue;
  const FileSeriesTable& table = context.table;
  for (;;) {
    showLines(dialogue, editSeriesListLines(table, context.takenUp.name));
    std::string reply = dialogue.ask(indentText(seriesPositionPrompt));
    // A way out, also for a file without any series.
    if (isQuitReply(reply)) return false;
    Parsed<long> position = parseColumnInt(reply, 4);
    if (position.kind != ReplyKind::Value) continue;
    if (position.value < 1 || position.value > table.fileSeriesCount) {
      showLines(dialogue, positionRefusalLines(table.fileSeriesCount));
      dialogue.ask(positionPause());
      dialogue.spacer();
      continue;
    }
    const int p = static_cast<int>(position.value);
    context.run.seriesPosition = p;
    showLines(dialogue, extractingLines(table.tableIds(p)));
    if (!dialogue.askTrueFalse(indentText(extractPrompt))) continue;

    SeriesBuffer& series = context.series;
    series.seriesId = padRight(table.tableIds(p), 8);
    series.yearCount = table.tableCounts(p);
    series.ringWidth.fill(0.0f);
    const bool reverse = context.run.options.reverseDirection;
    series.startYear = reverse ? table.tableLastYears(p) : table.tableFirstYears(p);
    for (int i = 1; i <= series.yearCount; ++i)
      series.ringWidth(i) = table.width(p, reverse ? series.yearCount - i + 1 : i);
    series.rebuildPositions();
    series.woodPhase = 0;
    context.takenUp.loadedYearCount = series.yearCount;
    context.takenUp.stopMarker = table.PREC(p);
    return true;
  }
}

}  // namespace

FlowOutcome editFlow(FlowContext& context) {
  // Going on with the same file: its new file already holds saved series.
  bool fileHoldsSeries = context.run.continuing && sameFileAgain(context);
  if (!fileHoldsSeries) context.dialogue.spacer();
  FlowOutcome leave = FlowOutcome::Abort;
  if (!fileHoldsSeries && !chooseFile(context, &leave)) return leave;
  for (;;) {
    if (chooseSeries(context)) return FlowOutcome::Measure;
    // Back to the file prompt: the next file must not take the entry of one
    // that holds saved series, just as after "false" to going on with it.
    if (fileHoldsSeries) context.run.fileCounter.next();
    fileHoldsSeries = false;
    if (!chooseFile(context, &leave)) return leave;
  }
}

}  // namespace rwm
