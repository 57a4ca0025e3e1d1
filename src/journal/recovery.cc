/*
 * Decides at start what becomes of a journal an earlier run left. If it is not held or cannot be
 * read, it is renamed to damagedJournalName with the reason shown. Otherwise the series is
 * described, the interrupt notice says it is kept, and the operator is asked until they answer r
 * or d. Recover hands the RecoveredRun to the caller; discard renames the journal to
 * discardedJournalName without a message.
 */
#include "journal/recovery.h"

#include "common/replies.h"
#include "common/run_signals.h"
#include "journal/journal_screens.h"

namespace rwm {
namespace {

enum class Answer { Recover, Discard };

Answer askRecoverOrDiscard(Dialogue& dialogue) {
  // Any other reply asks again; only an InputEnded exception leaves the loop otherwise.
  for (;;) {
    std::string reply = dialogue.ask(indentText(recoveryPrompt));
    if (matchesCode(reply, "r")) return Answer::Recover;
    if (matchesCode(reply, "d")) return Answer::Discard;
  }
}

// Renamed aside for a person to look at; false when even that fails, since
// no series can begin while it holds the name.
bool putAside(Dialogue& dialogue, JournalFile& journal, std::string_view name, const std::string& reason) {
  std::string renameError;
  if (journal.renameTo(name, &renameError)) {
    if (!reason.empty()) dialogue.line(damagedJournalLine(reason));
    return true;
  }
  // An empty reason means a discard, so only the rename error is shown.
  if (reason.empty())
    showLines(dialogue, messageLines(renameError));
  else
    dialogue.line(damagedJournalKeptLine(reason, renameError));
  return false;
}

}  // namespace

bool takeUpJournal(Dialogue& dialogue, JournalFile& journal, JournalFile::Found found, const std::string& text,
                   const std::string& error, std::unique_ptr<RecoveredRun>* recoveredRun) {
  auto recovered = std::make_unique<RecoveredRun>();
  std::string reason = error;
  // When the journal was not held, the caller's error becomes the reason shown.
  if (found != JournalFile::Found::Held || !readJournal(text, recovered.get(), &reason))
    return putAside(dialogue, journal, damagedJournalName, reason);

  const SeriesBuffer& series = *recovered->series;
  const RunState& run = recovered->run;
  showLines(dialogue, recoveryQuestion(series, run.options.reverseDirection,
                                       recovered->files.fileNames(run.fileCounter.current())));
  std::string kept = keptInJournalLine(series.yearCount);
  // Set while the question waits, so an interrupt tells the operator the years are still kept.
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
  if (answer == Answer::Discard) return putAside(dialogue, journal, discardedJournalName, "");
  *recoveredRun = std::move(recovered);
  return true;
}

}  // namespace rwm
