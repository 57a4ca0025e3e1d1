#include "control/recovery.h"

#include "common/replies.h"
#include "control/journal_screens.h"
#include "control/run_signals.h"

namespace rwm {
namespace {

enum class Answer { Recover, Discard };

Answer askRecoverOrDiscard(Dialogue& dialogue) {
  for (;;) {
    std::string reply = dialogue.ask(indentText(recoveryPrompt));
    if (matchesCode(reply, "r")) return Answer::Recover;
    if (matchesCode(reply, "d")) return Answer::Discard;
  }
}

// Renamed aside for a person to look at; Stop when even that fails, since no
// series can begin while it holds the name.
State putAside(Program& program, std::string_view name, const std::string& reason) {
  std::string renameError;
  if (program.takenOverJournal.renameTo(name, &renameError)) {
    if (!reason.empty()) program.dialogue.line(damagedJournalLine(reason));
    return State::RunStart;
  }
  program.dialogue.line(reason.empty() ? indentText(renameError) : damagedJournalKeptLine(reason, renameError));
  return State::Stop;
}

}  // namespace

State takeUpJournal(Program& program, JournalFile::Found found, const std::string& text,
                    const std::string& error) {
  Dialogue& dialogue = program.dialogue;
  auto recovered = std::make_unique<RecoveredRun>();
  std::string reason = error;
  if (found != JournalFile::Found::Held || !readJournal(text, recovered.get(), &reason))
    return putAside(program, damagedJournalName, reason);

  const SeriesBuffer& series = *recovered->series;
  const RunState& run = recovered->run;
  showLines(dialogue, recoveryQuestion(series, run.options.reverseDirection,
                                       recovered->files.fileNames(run.fileCounter.current())));
  std::string kept = keptInJournalLine(series.yearCount);
  setInterruptNotice(kept);
  Answer answer;
  try {
    answer = askRecoverOrDiscard(dialogue);
  } catch (const InputEnded&) {
    dialogue.emptyLine();
    dialogue.line(kept);
    throw;
  }
  setInterruptNotice("");
  if (answer == Answer::Discard) return putAside(program, discardedJournalName, "");
  program.recovered = std::move(recovered);
  return State::RunStart;
}

State resumeRecoveredRun(Program& program) {
  RecoveredRun& recovered = *program.recovered;
  program.run = recovered.run;
  program.files = recovered.files;
  program.takenUp = recovered.takenUp;
  if (program.run.options.editExisting) std::swap(program.table, recovered.table);
  std::swap(program.series, recovered.series);
  program.recovered.reset();

  program.journal.adopt(std::move(program.takenOverJournal));
  std::string error;
  if (!program.recordFile.openAppend(program.files.recordFileName, &error)) {
    program.dialogue.line(indentText(error));
    return State::Stop;
  }
  return State::InterruptMenu;
}

}  // namespace rwm
