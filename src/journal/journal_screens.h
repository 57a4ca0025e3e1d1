#pragma once
// The texts of the journal and its recovery, built as lines so their columns
// can be checked without a terminal. Each message fits 80 columns: one that
// needs more goes on over further lines (joined by line ends in a text), a
// long file name shortened from the front.
#include <string>
#include <string_view>

#include "common/screen_lines.h"
#include "files/cut_back.h"
#include "measure/series_buffer.h"

namespace rwm {

// At start, when an earlier run left a series unsaved: from the empty line
// before it to the line before the prompt. `ringWidthFile` is the file the
// series was going to.
ScreenLines recoveryQuestion(const SeriesBuffer& series, bool reverseDirection,
                             const std::string& ringWidthFile);
inline constexpr std::string_view recoveryPrompt = "(r)ecover them  (d)iscard them ==> ";

// Before the run ends at a prompt with a series in hand: two lines.
std::string keptInJournalLine(int years);

// At start: the journal is another run's, and this run does not start.
std::string journalInUseLine();
// At start: the journal cannot be read, and is put aside; or it could not
// be put aside either.
std::string damagedJournalLine(const std::string& reason);
std::string damagedJournalKeptLine(const std::string& reason, const std::string& renameError);

// A series begins without a journal: another run's is in the way, or none
// can be written here.
std::string journalNotKeptLine(bool anotherRunsJournal, const std::string& error);
// A write to the journal failed while the series is in hand.
std::string journalFailureLine(const std::string& error);

}  // namespace rwm
