/*
 * Checks whether the bytes past a file's earlier length are a write-out's own text, and only then
 * truncates the file to that length and syncs it. cutBack reads at most as many bytes as the text
 * holds and compares them with the text's start, so a partial write counts as the text. Anything
 * different, or more than the whole text, is left in place. The other functions build the messages
 * shown when a file is left as it is or could not be cut back.
 */
#include "files/cut_back.h"

#include <algorithm>
#include <cerrno>

#include "common/file_system.h"
#include "common/posix_file.h"
#include "common/replies.h"
#include "common/screen_lines.h"
#include "common/visible_text.h"

namespace rwm {
namespace {

// Reads until count bytes are in, retrying on EINTR; an error or end of file (0 bytes) gives
// false.
bool readAt(int fd, off_t at, size_t count, std::string* bytes) {
  bytes->assign(count, '\0');
  size_t done = 0;
  while (done < count) {
    ssize_t got = fileSystem().readAt(fd, &(*bytes)[done], count - done, at + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

std::string seriesOf(const UncutFile& file) { return "series " + visibleText(trimTrailing(file.seriesId)); }

// A message at the usual indent over as many lines as it needs within 80
// columns (joined by line ends), a long file name shortened from the front.
std::string fittedText(const std::string& text) { return joinedLines(messageLines(text)); }

}  // namespace

CutBack cutBack(int fd, off_t length, std::string_view text, int* error) {
  FileStatus info;
  if (fileSystem().status(fd, &info) != 0) {
    *error = errno;
    return CutBack::Failed;
  }
  // The size alone settles these two cases, and nothing is read for them.
  if (info.size == length) return CutBack::Nothing;
  if (info.size < length) return CutBack::Shorter;
  const size_t added = static_cast<size_t>(info.size - length);
  std::string bytes;
  // Example: length 100, file size 130, text of 50 bytes: 30 bytes are read and must match the
  // text's first 30. With file size 170, all 50 are read, and the 70 added bytes then give
  // WholeThenMore.
  if (!readAt(fd, length, std::min(added, text.size()), &bytes)) {
    *error = errno ? errno : EIO;
    return CutBack::Failed;
  }
  if (text.compare(0, bytes.size(), bytes) != 0) return CutBack::NotItsText;
  if (added > text.size()) return CutBack::WholeThenMore;
  // Done is returned only after the sync, so the cut length is on the disk.
  if (fileSystem().truncate(fd, length) != 0 || !syncFile(fd)) {
    *error = errno;
    return CutBack::Failed;
  }
  return CutBack::Done;
}

std::string notCutBackLine(const std::string& fileName, const std::string& seriesId) {
  return fittedText(visibleText(fileName) + " holds more than unfinished series " +
                    visibleText(trimTrailing(seriesId)) + ": left as it is");
}

std::string wholeThenMoreLine(const std::string& fileName, const std::string& seriesId) {
  const std::string id = visibleText(trimTrailing(seriesId));
  return fittedText(visibleText(fileName) + " holds the unfinished series " + id +
                    " whole and more after it: left as it is, so " + id + " will be in it twice once written");
}

std::string deadWriteOutUndoneLine(const std::string& seriesId, bool journalKeepsIt) {
  return fittedText("Undone first: series " + visibleText(trimTrailing(seriesId)) +
                    ", half-written by a run that ended; " +
                    (journalKeepsIt ? "its journal keeps it." : "it kept no journal, so it must be measured again."));
}

std::string shorterThanBeforeLine(const std::string& fileName) {
  return fittedText(visibleText(fileName) + " is shorter than before the unfinished save: left as it is");
}

std::string leftAsItIsLine(CutBack result, const std::string& fileName, const std::string& seriesId) {
  switch (result) {
    case CutBack::NotItsText: return notCutBackLine(fileName, seriesId);
    case CutBack::WholeThenMore: return wholeThenMoreLine(fileName, seriesId);
    case CutBack::Shorter: return shorterThanBeforeLine(fileName);
    case CutBack::Nothing:
    case CutBack::Done:
    case CutBack::Failed: break;
  }
  // Results that leave nothing to report give an empty line.
  return "";
}

ScreenLines uncutLines(const UncutFiles& files, bool journalKeeps) {
  ScreenLines lines;
  for (const UncutFile& file : files) {
    std::string line = cannotText("restore", file.name, file.error) + "; part of " + seriesOf(file) + " stays in it ";
    line += journalKeeps ? "until the next save or start takes it out: the journal keeps the series."
                         : "until this run saves again.";
    append(lines, messageLines(visibleText(line)));
  }
  return lines;
}

ScreenLines changedSinceUncutLines(const UncutFile& file) {
  return messageLines(visibleText(file.name) + " has changed since part of " + seriesOf(file) +
                      " was left in it: left as it is");
}

std::string stillUncutText(const UncutFile& file) {
  return "nothing is written after what a failed save left in " + file.name;
}

}  // namespace rwm
