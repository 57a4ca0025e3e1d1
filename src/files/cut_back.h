#pragma once
// Taking out of a file what a write-out put after the length the file had
// before it, when that is the write-out's text or the start of it: never a
// byte another run wrote. A failed write-out of this run that could not cut
// a file back keeps it here, so the run's next save takes the text out
// before its own first byte, or refuses, and never writes after it.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/screen_lines.h"

namespace rwm {

enum class CutBack {
  Nothing,        // the file has its length from before
  Done,           // what followed was the text, or its start: cut off and synced
  NotItsText,     // something else follows: left as it is
  WholeThenMore,  // the text whole and more after it: left as it is
  Shorter,        // shorter than before: left as it is
  Failed,         // it could not be read, cut or synced: the reason in *error
};
CutBack cutBack(int fd, off_t length, std::string_view text, int* error);

// What a write-out a run left unfinished is said to leave, when its part
// cannot be taken out of a file: something else follows its length, ...
std::string notCutBackLine(const std::string& fileName, const std::string& seriesId);
// ... the file is shorter than before it, ...
std::string shorterThanBeforeLine(const std::string& fileName);
// ... or it holds the series whole and more saved after it: left as it is,
// so the series will be in it twice once written again.
std::string wholeThenMoreLine(const std::string& fileName, const std::string& seriesId);
// The line for a file left as it is (`result` NotItsText, WholeThenMore or
// Shorter); "" for the others.
std::string leftAsItIsLine(CutBack result, const std::string& fileName, const std::string& seriesId);
// A write-out about to begin, or a start, undid what a run that ended left:
// its journal keeps the series, or it kept none and the series is lost.
std::string deadWriteOutUndoneLine(const std::string& seriesId, bool journalKeepsIt = true);

// A file a failed write-out of this run could not cut back.
struct UncutFile {
  std::string name;
  off_t length = 0;      // before the write-out
  std::string text;      // what the write-out was putting there
  std::string seriesId;  // the series it was saving
  int error = 0;         // why it could not be cut back: the system's error number
};
using UncutFiles = std::vector<UncutFile>;

// For each file, within 80 columns: which could not be cut back, and who keeps the
// series until it is (`journalKeeps`: the run's journal records the
// write-out).
ScreenLines uncutLines(const UncutFiles& files, bool journalKeeps);
// The run's next save found the file changed since: left as it is.
ScreenLines changedSinceUncutLines(const UncutFile& file);
// Why the run's next save is refused while the file cannot be cut back.
std::string stillUncutText(const UncutFile& file);

}  // namespace rwm
