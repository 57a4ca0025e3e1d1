#include <string>

#include "common/formats.h"
#include "common/replies.h"
#include "control/control_screens.h"
#include "control/output_setup.h"
#include "files/data_file.h"
#include "files/file_flows.h"
#include "files/file_flows_screens.h"
#include "files/file_series_table.h"

namespace rwm {
namespace {

const std::string indent14 = spaces(14);

// The missing-file warning; the next state, or Series to ask for a file again.
State missingFile(Program& program, const std::string& name) {
  Dialogue& dialogue = program.dialogue;
  dialogue.spacer();
  dialogue.line(indent14 + "****************** Warning ******************");
  dialogue.line(indent14 + "File " + fileNameField(name) + " does not exist. ");
  dialogue.line(indent14 + "Please enter a new file name or return to the ");
  dialogue.line(indent14 + "Set-up Menu and re-initialize program selection");
  std::string answer = dialogue.ask(indent14 + "by typing > restart < ");
  dialogue.spacer();
  dialogue.pause();
  if (isRestartReply(answer)) return State::RunStart;
  if (isQuitReply(answer)) return State::AbortEnd;
  return State::Series;
}

// The record file beside the chosen file: extended when it exists, else
// created; it stays open for the rest of the run.
bool openRecordFile(Program& program, const std::string& name) {
  const FileSeriesTable& table = *program.table;
  std::string error;
  program.files.recordFileName = name + "_nrec";
  if (!program.recordFile.openAppend(program.files.recordFileName, &error)) {
    program.dialogue.line(14, error);
    return false;
  }
  std::string text = recordHeader(name, program.files.runDate, program.files.initials);
  for (int k = 1; k <= table.fileSeriesCount; ++k) text += tableRecordLine(table, k);
  text += spaces(5) + "--- New Series ---\n";
  if (program.recordFile.write(text, &error)) return true;
  program.dialogue.line(14, error);
  program.recordFile.close();
  return false;
}

}  // namespace

State appendFlow(Program& program) {
  Dialogue& dialogue = program.dialogue;
  for (;;) {
    dialogue.emptyLine();
    // The whole name is used on disk; the screens show 20 columns of it.
    std::string name = trimTrailing(dialogue.ask(indent14 + "Open file              ==> "));
    program.files.fileNames(program.run.fileCounter.current()) = name;
    if (!fileExists(name)) {
      State next = missingFile(program, name);
      if (next != State::Series) return next;
      continue;
    }
    DataFile file;
    std::string error;
    if (!file.open(name, DataFile::Access::ReadWrite, &error)) {
      dialogue.line(14, error);
      continue;
    }
    LoadResult loaded = loadFileSeries(file, *program.table, dialogue, program.run.readerMode);
    if (!loaded.ok) {
      dialogue.line(loaded.message);
      return State::Stop;
    }
    dialogue.spacer();
    dialogue.line(indent14 + " Series in file        ==> " + fileNameField(name));
    dialogue.emptyLine();
    showLines(dialogue, seriesListLines(*program.table, 14, " ID > "));
    dialogue.line(indent14 + "Is this the proper file? <      " + fileNameField(name) + ">");
    if (!dialogue.askTrueFalse(indent14 + "(t)rue  (f)alse        ==> ")) continue;
    // New series must start on a line of their own.
    program.lineEndFirst = file.endsWithoutLineEnd();
    program.appendLineEnd = file.lineEnd();
    file.close();
    if (!openRecordFile(program, name)) continue;
    program.fileStopMarker = program.table->PREC(program.run.seriesPosition);
    program.run.continuing = false;
    return State::Series;
  }
}

}  // namespace rwm
