/*
 * Builds the operator's texts about the journal: the recovery question at start, the notice that a
 * series is kept in rwm.journal, and the messages for a journal held by another run, damaged, or
 * not writable. Every name, id and reason passes through visibleText before it goes into a
 * message. Single messages go through fittedText, so they wrap within 80 columns. The recovery
 * question comes back as separate lines for the caller to show before its prompt.
 */
#include "journal/journal_screens.h"

#include "common/replies.h"
#include "common/visible_text.h"

namespace rwm {
namespace {

// Singular only for exactly 1, so 0 reads "0 years" and 2 reads "2 years".
std::string years(int count) { return std::to_string(count) + (count == 1 ? " year" : " years"); }

// A message at the usual indent, over as many lines as it needs within 80
// columns (joined by line ends), a long file name shortened from the front.
std::string fittedText(const std::string& text, size_t indent = textIndent) {
  return joinedLines(messageLines(text, indent));
}

}  // namespace

ScreenLines recoveryQuestion(const SeriesBuffer& series, bool reverseDirection,
                             const std::string& ringWidthFile) {
  std::string what = "series " + visibleText(trimTrailing(series.seriesId)) + ", " + years(series.yearCount);
  // An empty series shows only its id and "0 years", with no year range.
  if (series.yearCount > 0) {
    long long first = series.yearAt(1, reverseDirection);
    long long last = series.yearAt(series.yearCount, reverseDirection);
    // With reverseDirection the two ends are swapped, so the range is printed in the opposite
    // order from indices 1 and yearCount.
    if (reverseDirection) std::swap(first, last);
    what += ", " + std::to_string(first) + " to " + std::to_string(last);
  }
  ScreenLines lines = {"", indentText("Unsaved measurements from an earlier run were found:")};
  append(lines, messageLines(what + ", for file " + visibleText(ringWidthFile)));
  return lines;
}

std::string keptInJournalLine(int count) {
  // For example, count 3 gives "The 3 unsaved years are kept in rwm.journal:" and count 1 gives
  // "The 1 unsaved year is".
  std::string head = count == 1 ? "The 1 unsaved year is" : "The " + std::to_string(count) + " unsaved years are";
  return joinedLines({indentText(head + " kept in rwm.journal:"), indentText("start rwm here again to recover them.")});
}

std::string journalInUseLine() {
  return joinedLines({"Another run of rwm is measuring in this directory (it holds rwm.journal):",
                      "start this one in another directory."});
}

std::string damagedJournalLine(const std::string& reason) {
  // The journal was renamed aside; when even the rename failed, damagedJournalKeptLine gives both
  // reasons instead.
  return fittedText("rwm.journal cannot be read (" + visibleText(reason) + "): renamed rwm.journal.damaged");
}

std::string damagedJournalKeptLine(const std::string& reason, const std::string& renameError) {
  return fittedText("rwm.journal cannot be read (" + visibleText(reason) + "); " + visibleText(renameError));
}

std::string journalNotKeptLine(bool anotherRunsJournal, const std::string& error) {
  // When another run's journal is in the way, `error` is not shown; only the fixed message is.
  if (anotherRunsJournal)
    return fittedText("rwm.journal of another run is in this directory: this series is kept only in "
                      "memory until it is written.");
  return journalFailureLine(error);
}

std::string journalFailureLine(const std::string& error) {
  return fittedText(visibleText(error) + ": the series is kept only in memory until it is written.");
}

}  // namespace rwm
