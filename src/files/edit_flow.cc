#include <string>

#include "common/formats.h"
#include "common/replies.h"
#include "control/output_setup.h"
#include "files/data_file.h"
#include "files/file_flows.h"
#include "files/file_flows_screens.h"
#include "files/file_series_table.h"

namespace rwm {
namespace {

const std::string indent14 = spaces(14);

// Steps 2 to 11: the file to edit, read into the table. Next: SeriesList, or
// a state that leaves the flow.
bool chooseFile(Program& program, State* leave) {
  Dialogue& dialogue = program.dialogue;
  // Refused before a name is asked, so the log names no file that never comes.
  if (program.run.fileCounter.full()) {
    dialogue.line(fileTableFullMessage());
    *leave = State::NormalEnd;
    return false;
  }
  for (;;) {
    std::string reply = dialogue.ask(indent14 + "Enter name of file to Edit ==> ");
    // The whole name is used on disk, so the new file's name never loses its
    // suffix; the screens show 20 columns of it.
    std::string name = trimTrailing(reply);
    program.editFileName = name;
    if (isQuitReply(reply)) {
      *leave = State::AbortEnd;
      return false;
    }
    if (!fileExists(name)) {
      dialogue.line(indent14 + "************** WARNING ****************");
      dialogue.line(indent14 + "File " + fileNameField(name) + " Does not exist ");
      dialogue.line(indent14 + "Please enter a new file name or return to Set-up");
      dialogue.line(indent14 + "Menu and re-initialize program selection");
      std::string answer = dialogue.ask(indent14 + "by typing > restart < ");
      program.editFileName = trimTrailing(answer);
      dialogue.spacer();
      if (isRestartReply(answer)) {
        *leave = State::RunStart;
        return false;
      }
      if (isQuitReply(answer)) {
        *leave = State::AbortEnd;
        return false;
      }
      continue;
    }
    dialogue.line(indent14 + "Opening file >>> " + fileNameField(name));
    dialogue.emptyLine();
    if (!dialogue.askTrueFalse(indent14 + "Data ok? (t)rue (f)alse    ==> ")) continue;
    DataFile file;
    std::string error;
    if (!file.open(name, DataFile::Access::Read, &error)) {
      dialogue.line(14, error);
      continue;
    }
    LoadResult loaded = loadFileSeries(file, *program.table, dialogue, program.run.readerMode);
    file.close();
    if (!loaded.ok) {
      dialogue.line(loaded.message);
      *leave = State::Stop;
      return false;
    }
    if (!writeRecordHeader(program, name)) {
      *leave = State::Stop;
      return false;
    }
    RunState& run = program.run;
    std::string newName = name + "_new";
    program.files.fileNames(run.fileCounter.current()) = newName;
    // Earlier work is never replaced: the new series go after what is there.
    if (fileExists(newName))
      dialogue.line(14, "File " + newName + " exists; the series will be added at its end.");
    return true;
  }
}

// Steps 12 to 22. False when the operator leaves for the file prompt.
bool chooseSeries(Program& program) {
  Dialogue& dialogue = program.dialogue;
  const FileSeriesTable& table = *program.table;
  RunState& run = program.run;
  for (;;) {
    dialogue.spacer();
    dialogue.line(spaces(18) + " Data in file " + fileNameField(program.editFileName));
    dialogue.emptyLine();
    showLines(dialogue, seriesListLines(table, 18, " ID = "));
    dialogue.line(indent14 + " Enter position");
    std::string reply = dialogue.ask(indent14 + " of series to edit ==> ");
    // A way out, also for a file without any series.
    if (isQuitReply(reply)) return false;
    Parsed<long> position = parseColumnInt(reply, 4);
    if (position.kind != ReplyKind::Value) continue;
    if (position.value < 1 || position.value > table.fileSeriesCount) {
      dialogue.emptyLine();
      dialogue.line("You must enter a number between 1 and " + formatInt(table.fileSeriesCount, 4));
      dialogue.text(spaces(15));
      dialogue.text(PMS);
      dialogue.reply();
      dialogue.spacer();
      continue;
    }
    const int p = static_cast<int>(position.value);
    run.seriesPosition = p;
    dialogue.spacer();
    dialogue.line(indent14 + " Extracting series >>" + table.tableIds(p) + "<<");
    if (!dialogue.askTrueFalse(indent14 + "  (t)rue (f)alse ==>")) continue;

    SeriesBuffer& series = *program.series;
    series.seriesId = padRight(table.tableIds(p), 8);
    series.yearCount = table.tableCounts(p);
    series.ringWidth.fill(0.0f);
    const bool reverse = run.options.reverseDirection;
    series.startYear = reverse ? table.tableLastYears(p) : table.tableFirstYears(p);
    for (int i = 1; i <= series.yearCount; ++i)
      series.ringWidth(i) = table.width(p, reverse ? series.yearCount - i + 1 : i);
    series.rebuildPositions();
    series.woodPhase = 0;
    program.loadedYearCount = series.yearCount;
    program.fileStopMarker = table.PREC(p);
    run.continuing = false;
    return true;
  }
}

}  // namespace

State editFlow(Program& program, EditEntry entry) {
  // Continuing with the same file: its new file already holds saved series.
  bool entryHoldsSeries = entry == EditEntry::SeriesList;
  State leave = State::AbortEnd;
  if (!entryHoldsSeries && !chooseFile(program, &leave)) return leave;
  for (;;) {
    if (chooseSeries(program)) return State::Series;
    // Back to the file prompt: the next file must not take the entry of one
    // that holds saved series, just as after "false" to continuing.
    if (entryHoldsSeries) program.run.fileCounter.next();
    entryHoldsSeries = false;
    if (!chooseFile(program, &leave)) return leave;
  }
}

}  // namespace rwm
