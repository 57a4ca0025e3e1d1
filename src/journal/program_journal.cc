/*
 * Keeps rwm.journal in step with the run's records. seriesBegun creates it from journalText, each
 * reading is appended as one line, and other changes rewrite it whole. behind_ marks a failed
 * write, and until a rewrite succeeds every change goes in by a rewrite. syncDue_ holds the
 * deadline by which appended text must be synced. unfinishedMarks_ holds this run's write-out
 * marks, and each rewrite puts them after the text so they stay last. A write-out calls
 * writeOutBegun, then writingFile for each later file, then writeOutUndone or writeOutSaved, which
 * closes the journal.
 */
#include "journal/program_journal.h"

#include <algorithm>
#include <cerrno>

#include "common/file_system.h"
#include "common/run_signals.h"
#include "journal/journal_screens.h"

namespace rwm {
namespace {

constexpr std::chrono::seconds syncInterval(1);

}  // namespace

void ProgramJournal::seriesBegun() {
  // A journal still held (a series begun again) gives way to the new one.
  file_.remove();
  // The new series starts with no failure shown, no sync pending and no write-out marks.
  behind_ = false;
  failureShown_ = false;
  syncDue_.reset();
  unfinishedMarks_.clear();
  std::string error;
  // When creation fails the series goes on without a journal; an EEXIST open error means another
  // run's journal holds the name.
  if (!file_.create(journalText(records_), &error))
    dialogue_.line(journalNotKeptLine(file_.openError() == EEXIST, error));
  noticeChanged();
}

void ProgramJournal::readingStored(float position) { appendReading(readingLine(position), false); }

// The answer is synced at once: it came after the operator's wait, and is rare.
void ProgramJournal::widthAnswered(float position, bool kept) {
  appendReading(askedReadingLine(position, kept), true);
}

void ProgramJournal::appendReading(const std::string& line, bool syncNow) {
  if (!inHand()) return;
  // An append after a failed write would follow missing text, and a reading appended while marks
  // are pending would stand inside them. A rewrite from the records avoids both.
  if (behind_ || !unfinishedMarks_.empty()) {
    rewrite();
  } else {
    append(line, syncNow);
    // For example, a first append at 0 s sets the deadline to 1 s, and a reading appended at 1.2 s
    // syncs everything.
    if (syncDue_ && clock_() >= *syncDue_) sync();
  }
  noticeChanged();
}

void ProgramJournal::seriesChanged() {
  if (!inHand()) return;
  rewrite();
  noticeChanged();
}

void ProgramJournal::menuOpened() {
  if (inHand()) sync();
}

int ProgramJournal::millisecondsUntilDue() {
  if (!inHand() || !syncDue_) return -1;
  // Rounded up and never below 0: 0.3 ms left gives 1, and a deadline already passed gives 0; -1
  // means no wait is needed.
  auto left = std::chrono::ceil<std::chrono::milliseconds>(*syncDue_ - clock_());
  return static_cast<int>(std::max<long long>(0, left.count()));
}

void ProgramJournal::duringWait() {
  if (inHand() && syncDue_) sync();
}

void ProgramJournal::adopt(JournalFile file) {
  file_ = std::move(file);
  failureShown_ = false;
  // Written afresh: a last reading cut short, and marks of a write-out that
  // was undone, are not carried on.
  std::string text, error;
  RecoveredRun left;
  unfinishedMarks_.clear();
  // An unreadable old journal simply leaves no marks to carry on.
  if (file_.readBack(&text) && readJournal(text, &left, &error) && left.writeOutBegun)
    unfinishedMarks_ = writeOutMarks(left.writeOutFiles);
  rewrite();
  noticeChanged();
}

void ProgramJournal::close() {
  unfinishedMarks_.clear();
  file_.remove();
  behind_ = false;
  syncDue_.reset();
  noticeChanged();
}

void ProgramJournal::writeOutBegun(const std::vector<FileLength>& files) {
  if (!inHand()) return;
  // A new write-out's marks stand for the unfinished one's: its files were
  // cut back first.
  unfinishedMarks_.clear();
  if (behind_) rewrite();
  // front() is read, so `files` must not be empty. The begun line and the first file's line go out
  // together and are synced at once.
  const std::string marks = writeOutBegunLine(files) + writeOutFileLine(files.front().name);
  unfinishedMarks_ = marks;
  // Still behind after the rewrite: the marks live only in unfinishedMarks_ and reach the disk
  // with the next successful rewrite.
  if (!behind_) append(marks, true);
}

void ProgramJournal::writingFile(const std::string& name) {
  if (!inHand()) return;
  unfinishedMarks_ += writeOutFileLine(name);
  if (!behind_) append(writeOutFileLine(name), true);
}

void ProgramJournal::writeOutUndone() {
  // Cleared before the held check, so the marks never outlive the write-out, even without a
  // journal.
  unfinishedMarks_.clear();
  if (!inHand()) return;
  if (behind_)
    rewrite();
  else
    append(writeOutUndoneLine(), true);
}

std::vector<std::string> ProgramJournal::filesToLockWith(const std::vector<OpenFileName>& own,
                                                         const std::vector<OpenFileName>& locked) {
  // Other runs' unfinished write-outs that began one of our own files; this run's own journal is
  // excluded, and the list is kept for undoUnfinished.
  unfinished_ = findDeadWriteOuts(own, [this](const std::string& path) { return isOwn(path); });
  std::vector<std::string> more;
  // Files those write-outs began that exist but are not yet locked, returned so the caller locks
  // them too.
  for (const DeadWriteOut& dead : unfinished_) rwm::append(more, filesNotAmong(dead, locked));
  return more;
}

ScreenLines ProgramJournal::undoUnfinished() {
  ScreenLines lines;
  for (const DeadWriteOut& dead : unfinished_) rwm::append(lines, undoDeadWriteOut(dead));
  unfinished_.clear();
  return lines;
}

std::string ProgramJournal::path() const {
  std::string resolved;
  // "" when no journal is held or the path cannot be resolved.
  if (!inHand() || fileSystem().resolvePath(std::string(journalFileName), &resolved) != 0) return "";
  return resolved;
}

std::string ProgramJournal::keptLine() const {
  return inHand() ? keptInJournalLine(records_.series.yearCount) : std::string();
}

void ProgramJournal::rewrite() {
  std::string error;
  bool ok = file_.replace(journalText(records_) + unfinishedMarks_, &error);
  behind_ = !ok;
  // A successful whole write clears any pending sync deadline.
  if (ok) syncDue_.reset();
  report(ok, error);
}

void ProgramJournal::append(const std::string& lines, bool syncNow) {
  std::string error;
  bool ok = file_.append(lines, &error);
  behind_ = !ok;
  report(ok, error);
  if (!ok) return;
  // Only the first unsynced append starts the one-second clock; later appends do not push it back.
  if (!syncDue_) syncDue_ = clock_() + syncInterval;
  if (syncNow) sync();
}

void ProgramJournal::sync() {
  std::string error;
  bool ok = file_.sync(&error);
  // A sync that failed is tried again a second later, not at once and for ever.
  if (ok)
    syncDue_.reset();
  else
    syncDue_ = clock_() + syncInterval;
  report(ok, error);
}

void ProgramJournal::report(bool ok, const std::string& error) {
  if (ok) {
    failureShown_ = false;
    return;
  }
  // Once, until the journal can be written again.
  if (failureShown_) return;
  // failureShown_ is cleared by the next success, so a later, separate failure is shown again.
  failureShown_ = true;
  dialogue_.line(journalFailureLine(error));
}

void ProgramJournal::noticeChanged() {
  // -1 stands for "no series in hand", so the notice is reset only when the count or held state
  // changes (12 to 13 years sets a new line, close sets "").
  int years = inHand() ? records_.series.yearCount : -1;
  if (years == noticedYears_) return;
  noticedYears_ = years;
  setInterruptNotice(keptLine());
}

}  // namespace rwm
