/*
 * Rebuilds the texts that a write-out appends for the recovered series. For each file the journal
 * lists with its earlier length, it cuts the file back to that length when the bytes past it are
 * the start of that text. Anything that does not match is only reported and left as found, and so
 * is a file with no text.
 */
#include "control/unfinished_write_out.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "common/posix_file.h"
#include "common/visible_text.h"
#include "control/file_locks.h"
#include "control/journal_screens.h"
#include "control/write_out_targets.h"

namespace rwm {
namespace {

// What the write-out was putting into the file of that name.
const std::string* textFor(const std::string& name, const WriteOutTargets& targets,
                           const std::string& recordFileName) {
  // Files are matched by exact name. The record file is not in targets.files and gets the record
  // line.
  for (const FileText& file : targets.files)
    if (file.name == name) return &file.text;
  return name == recordFileName ? &targets.recordLine : nullptr;
}

// Reads exactly `count` bytes from offset `at`, retrying on EINTR. An error, or end of file before
// `count` bytes (pread returns 0), gives false.
bool readAt(int fd, off_t at, size_t count, std::string* bytes) {
  bytes->assign(count, '\0');
  size_t done = 0;
  while (done < count) {
    ssize_t got = ::pread(fd, &(*bytes)[done], count - done, at + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

void undoFile(Dialogue& dialogue, const FileLength& before, const std::string& text,
              const std::string& seriesId) {
  int openError = 0;
  FileDescriptor file = openRegularFile(before.name, O_RDWR, &openError);
  if (!file.isOpen()) {
    // A file the write-out never made holds nothing of the series.
    if (openError != ENOENT)
      dialogue.line(indentText(visibleText(cannotText("open", before.name, openError))));
    return;
  }
  lockAll({{file.get(), before.name}}, dialogue);
  struct stat info;
  if (::fstat(file.get(), &info) != 0) {
    dialogue.line(indentText(visibleText(cannotText("read the size of", before.name, errno))));
    return;
  }
  // The same length means nothing of the series reached this file.
  if (info.st_size == before.length) return;
  // A file shorter than before was changed by something other than the write-out, so cutting back
  // cannot give its old contents.
  if (info.st_size < before.length) {
    dialogue.line(shorterThanBeforeLine(before.name));
    return;
  }
  const size_t added = static_cast<size_t>(info.st_size - before.length);
  std::string bytes;
  // Example: 1000 bytes before, 1030 now, and an 80-byte text. The 30 bytes from offset 1000 must
  // equal the text's first 30 for the cut. With 90 bytes added, they cannot all be the text, and
  // the file is left.
  if (added > text.size() || !readAt(file.get(), before.length, added, &bytes) ||
      text.compare(0, added, bytes) != 0) {
    dialogue.line(notCutBackLine(before.name, seriesId));
    return;
  }
  // The truncation is synced before the next file. A failure of either step is reported with
  // errno.
  if (::ftruncate(file.get(), before.length) != 0 || !syncFile(file.get()))
    dialogue.line(indentText(visibleText(cannotText("restore", before.name, errno))));
}

}  // namespace

void undoUnfinishedWriteOut(Dialogue& dialogue, const RecoveredRun& run) {
  if (!run.writeOutBegun) return;
  // The texts as the write-out built them, from a copy of the series: the
  // out arrays are its scratch.
  auto series = std::make_unique<SeriesBuffer>(*run.series);
  // prepareOutArrays fills the copy's out arrays as writeOut does before appending, so the rebuilt
  // texts are the ones that write-out appended.
  prepareOutArrays(*series, run.run.options.reverseDirection);
  WriteOutTargets targets = writeOutTargets(*series, run.run, run.files, run.takenUp);
  for (const FileLength& before : run.writeOutFiles) {
    const std::string* text = textFor(before.name, targets, run.files.recordFileName);
    if (!text) {
      dialogue.line(notCutBackLine(before.name, run.series->seriesId));
      continue;
    }
    undoFile(dialogue, before, *text, run.series->seriesId);
  }
}

}  // namespace rwm
