#include <optional>
#include <string>

#include "common/replies.h"
#include "common/visible_text.h"
#include "files/data_file.h"
#include "files/file_flows.h"
#include "files/file_flows_screens.h"
#include "files/file_series_table.h"
#include "files/locked_append.h"
#include "files/record_file.h"
#include "files/write_out_mark.h"

namespace rwm {
namespace {

// The missing-file warning; the outcome that leaves the flow, or nothing when
// a file is asked for again.
std::optional<FlowOutcome> missingFile(Dialogue& dialogue, const std::string& name) {
  showLines(dialogue, appendMissingFileLines(name));
  std::string answer = dialogue.ask(indentText(restartPrompt));
  dialogue.spacer();
  dialogue.pause();
  if (isRestartReply(answer)) return FlowOutcome::Restart;
  if (isQuitReply(answer)) return FlowOutcome::Abort;
  return std::nullopt;
}

// The record file beside the chosen file: extended when it exists, else
// created; it stays open for the rest of the run.
bool openRecordFile(FlowContext& context, const std::string& name) {
  const FileSeriesTable& table = context.table;
  OutputFile& recordFile = context.recordFile;
  std::string error;
  context.files.recordFileName = name + "_nrec";
  if (!recordFile.openAppend(context.files.recordFileName, &error)) {
    showLines(context.dialogue, messageLines(visibleText(error)));
    return false;
  }
  std::string text = recordHeader(name, context.files.runDate, context.files.initials);
  for (int k = 1; k <= table.fileSeriesCount; ++k) text += tableRecordLine(table, k);
  text += newSeriesLine();
  // Under the lock other runs' write-outs take, and never after what one
  // that ended left there; on the disk at once, with its name when it is new
  // (see writeRecordHeader).
  bool written = false;
  std::string stays;
  auto write = [&] { written = recordFile.write(text, &error) && recordFile.sync(&error); };
  if (!underTheirLocks({recordFile.name()}, context.journal, context.dialogue, write, &stays))
    error = deadPartStaysText(stays);
  if (written) {
    if (recordFile.created()) syncDirectoryOf(recordFile.name());
    return true;
  }
  showLines(context.dialogue, messageLines(visibleText(error)));
  recordFile.close();
  return false;
}

}  // namespace

FlowOutcome appendFlow(FlowContext& context) {
  Dialogue& dialogue = context.dialogue;
  TakenUpFile& takenUp = context.takenUp;
  for (;;) {
    dialogue.emptyLine();
    // The whole name is used on disk; the screens show 20 columns of it.
    std::string name = trimTrailing(dialogue.ask(indentText(appendFilePrompt)));
    context.files.fileNames(context.run.fileCounter.current()) = name;
    if (!fileExists(name)) {
      if (std::optional<FlowOutcome> leave = missingFile(dialogue, name)) return *leave;
      continue;
    }
    undoLeftInTakenUp({name, name + "_nrec"}, context);
    DataFile file;
    std::string error;
    if (!file.open(name, DataFile::Access::ReadWrite, &error)) {
      showLines(dialogue, messageLines(visibleText(error)));
      continue;
    }
    LoadResult loaded = loadFileSeries(file, context.table, dialogue, context.run.readerMode);
    if (!loaded.ok) {
      dialogue.line(loaded.message);
      return FlowOutcome::Stop;
    }
    showLines(dialogue, appendSeriesListLines(context.table, name));
    if (!dialogue.askTrueFalse(indentText(properFilePrompt))) continue;
    takenUp.name = name;
    // New series must start on a line of their own.
    takenUp.lineEndFirst = file.endsWithoutLineEnd();
    takenUp.lineEnd = file.lineEnd();
    file.close();
    if (!openRecordFile(context, name)) continue;
    takenUp.stopMarker = context.table.PREC(context.run.seriesPosition);
    return FlowOutcome::Measure;
  }
}

}  // namespace rwm
