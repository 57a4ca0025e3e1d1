#include "files/locked_append.h"

#include <fcntl.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "common/fault_points.h"
#include "common/file_lock.h"
#include "common/posix_file.h"
#include "common/run_signals.h"
#include "files/cut_back.h"
#include "files/data_file.h"
#include "files/file_locks.h"
#include "files/write_out_mark.h"
#include "files/write_out_targets.h"

namespace rwm {
namespace {

// The text written and synced, with the test build's points on the way.
bool writeSynced(OutputFile& file, std::string_view text, std::string* error) {
  const std::string& name = file.name();
  size_t writable = faults::writable("write " + name, text.size());
  if (!file.write(text.substr(0, writable), error)) return false;
  if (writable < text.size()) faults::point("write " + name);
  faults::point("written " + name);
  if (int injected = faults::failure("sync " + name)) {
    errno = injected;
    *error = cannotText("write", name, injected);
    return false;
  }
  return file.sync(error);
}

// True when every file still has the name it was opened by: a failed
// write-out of another run may have removed a file it had made while this
// one waited for its lock.
bool allStillNamed(const std::vector<OutputFile>& files) {
  for (const OutputFile& file : files)
    if (!stillNamed(file.descriptor(), file.name())) return false;
  return true;
}

bool endsWithoutLineEnd(const std::string& name) {
  DataFile file;
  std::string unused;
  return file.open(name, DataFile::Access::Read, &unused) && file.endsWithoutLineEnd();
}

// The files this write-out made lose their names again, still locked, so a
// failure leaves no empty file and a run waiting for one opens it anew.
void removeCreated(const std::vector<OutputFile>& files) {
  for (const OutputFile& file : files) {
    if (!file.created()) continue;
    removeFile(file.name());
    syncDirectoryOf(file.name());
  }
}

// The files of one write-out, held open and locked until the save is decided.
struct HeldFiles {
  explicit HeldFiles(size_t count) : files(count) {}
  std::vector<OutputFile> files;
  std::vector<FileDescriptor> others;  // files of write-outs left unfinished, held locked with these
  std::vector<OpenFileName> locked;
};

// `own` (open) locked with the files of the write-outs that runs which
// ended left unfinished in one of them, as the journal names them: all in one
// order, held in `others` and `locked` until unlockAll(locked). False, all
// unlocked again, when `ownStillNamed` finds one of `own` gone from its name
// while this run waited for its lock (to be opened anew).
bool lockWithDeadRunsFiles(const std::vector<OpenFileName>& own, WriteOutJournal& journal, Dialogue& dialogue,
                           const std::function<bool()>& ownStillNamed, std::vector<FileDescriptor>* others,
                           std::vector<OpenFileName>* locked) {
  std::vector<std::string> otherPaths;
  for (;;) {
    others->clear();
    *locked = own;
    for (const std::string& path : otherPaths) {
      int openError = 0;
      others->push_back(openRegularFile(path, O_RDONLY, &openError));
      if (others->back().isOpen()) locked->push_back({others->back().get(), path});
    }
    lockAll(*locked, dialogue);
    if (!ownStillNamed()) {
      unlockAll(*locked);
      return false;
    }
    std::vector<std::string> more;
    for (const std::string& path : journal.filesToLockWith(own, *locked))
      if (std::find(otherPaths.begin(), otherPaths.end(), path) == otherPaths.end() &&
          std::find(more.begin(), more.end(), path) == more.end())
        more.push_back(path);
    if (more.empty()) return true;
    otherPaths.insert(otherPaths.end(), more.begin(), more.end());
    unlockAll(*locked);
  }
}

// What the marks beside the locked files record of runs that ended undone,
// after their journals' undo told `told`: the lines not told already. The
// files still holding such a part are added to `notRestored`.
ScreenLines undoMarksLeft(const std::vector<OpenFileName>& locked, const ScreenLines& told,
                          std::vector<std::string>* notRestored) {
  DeadMarks dead = undoDeadMarks(locked);
  ScreenLines lines = told;
  appendNew(lines, dead.lines);
  notRestored->insert(notRestored->end(), dead.notRestored.begin(), dead.notRestored.end());
  return ScreenLines(lines.begin() + static_cast<std::ptrdiff_t>(told.size()), lines.end());
}

// Opens every file of the write-out and locks them with the record file and
// with the files the journal names (those of write-outs other runs left
// unfinished in one of them): all locked, in one order, and still under
// their names. False with the reason when one cannot be opened (none made is
// left).
bool openLocked(WriteOutContext& context, const std::vector<FileText>& texts, HeldFiles& held,
                std::string* error) {
  for (;;) {
    for (size_t k = 0; k < texts.size(); ++k) {
      if (!held.files[k].openAppend(texts[k].name, error)) {
        removeCreated(held.files);
        return false;
      }
    }
    std::vector<OpenFileName> own;
    for (const OutputFile& file : held.files) own.push_back({file.descriptor(), file.name()});
    own.push_back({context.recordFile.descriptor(), context.recordFile.name()});
    if (lockWithDeadRunsFiles(own, context.journal, context.dialogue, [&held] { return allStillNamed(held.files); },
                              &held.others, &held.locked))
      return true;
  }
}

// The descriptor of the held file of that name; -1 when this write-out does
// not write it.
int heldDescriptor(const HeldFiles& held, const OutputFile& recordFile, const std::string& name) {
  for (const OutputFile& file : held.files)
    if (file.name() == name) return file.descriptor();
  return recordFile.name() == name ? recordFile.descriptor() : -1;
}

// What a failed write-out of this run left in these files taken out, so
// nothing goes after it; a file that changed since is left as it is, and
// told. False with the reason when one still cannot be cut back. A file this
// write-out does not write is kept for a later one.
bool takeOutUncut(WriteOutContext& context, const HeldFiles& held, std::string* error) {
  UncutFiles& uncut = context.uncut;
  for (auto file = uncut.begin(); file != uncut.end();) {
    int heldFd = heldDescriptor(held, context.recordFile, file->name);
    if (heldFd < 0) {
      ++file;
      continue;
    }
    // Read and cut through a descriptor of its own (the held one only
    // appends), under the held one's lock: the name is still the held file's.
    int openError = 0;
    FileDescriptor own = openRegularFile(file->name, O_RDWR, &openError);
    CutBack result = CutBack::Failed;
    if (own.isOpen())
      result = cutBack(own.get(), file->length, file->text, &file->error);
    else
      file->error = openError;
    switch (result) {
      case CutBack::Failed:
        *error = stillUncutText(*file);
        return false;
      case CutBack::NotItsText:
      case CutBack::WholeThenMore:
      case CutBack::Shorter:
        showLines(context.dialogue, changedSinceUncutLines(*file));
        break;
      case CutBack::Nothing:
      case CutBack::Done:
        break;
    }
    file = uncut.erase(file);
  }
  return true;
}

// Nothing goes after what a run that ended left half-written in a file of
// this write-out (undone first: what its journal records, then what the marks
// beside the files record, each told once), nor after what this run could
// not cut back: false with the reason while such a part stays.
bool takeOutWhatOthersLeft(WriteOutContext& context, const HeldFiles& held, std::string* error) {
  const ScreenLines told = context.journal.undoUnfinished();
  showLines(context.dialogue, told);
  // This run's own part first, so that its mark finds nothing of it left.
  if (!takeOutUncut(context, held, error)) return false;
  std::vector<std::string> notRestored;
  showLines(context.dialogue, undoMarksLeft(held.locked, told, &notRestored));
  for (const std::string& name : notRestored) {
    if (heldDescriptor(held, context.recordFile, name) < 0) continue;
    *error = deadPartStaysText(name);
    return false;
  }
  return true;
}

// What the marks record of each file: its length, and its text.
std::vector<MarkedFile> markedFiles(const std::vector<FileLength>& lengths, const WriteOutTargets& targets) {
  std::vector<MarkedFile> marked;
  for (size_t k = 0; k < targets.files.size(); ++k)
    marked.push_back({lengths[k].name, lengths[k].length, targets.files[k].text});
  marked.push_back({lengths.back().name, lengths.back().length, targets.recordLine});
  return marked;
}

// Each file cut back to its length under the lock; those that could not be.
// A file made here is removed whatever it holds, so it is none of them.
UncutFiles cutBackEach(std::vector<OutputFile>& files, OutputFile& recordFile, const std::vector<FileLength>& lengths,
                       const WriteOutTargets& targets, const std::string& seriesId) {
  UncutFiles uncut;
  auto restore = [&](OutputFile& file, off_t length, const std::string& text) {
    bool cut = file.truncate(length, nullptr);
    int error = errno;
    file.sync(nullptr);
    if (!cut && !file.created()) uncut.push_back({file.name(), length, text, seriesId, error});
  };
  for (size_t k = 0; k < files.size(); ++k) restore(files[k], lengths[k].length, targets.files[k].text);
  restore(recordFile, lengths.back().length, targets.recordLine);
  return uncut;
}

}  // namespace

// Every file is locked from before its length is taken until the save is
// decided, and stays open until then, so a failure cuts each back to the
// length it had under the lock. Before the first byte goes out a mark beside
// each file records its length and what goes into it, and the journal knows
// the lengths and each file before its first byte, so a death in between is
// undone by the next run that takes one of the files' locks, with a journal
// or without, or by the next start. Signals that end the run wait until the
// files are whole either way.
bool appendAll(WriteOutContext& context, std::string* error) {
  OutputFile& recordFile = context.recordFile;
  auto build = [&context] {
    return writeOutTargets(context.series, context.run, context.files, context.takenUp);
  };
  WriteOutTargets targets = build();
  const std::vector<FileText>& texts = targets.files;
  HeldFiles held(texts.size());
  std::vector<OutputFile>& files = held.files;
  if (!openLocked(context, texts, held, error)) return false;
  faults::point("write-out locked");
  EndingSignalsHeld signalsHeld;
  auto giveUp = [&held] {
    removeCreated(held.files);
    unlockAll(held.locked);
    return false;
  };
  if (!takeOutWhatOthersLeft(context, held, error)) return giveUp();
  // A file taken up that ends without a line end gets one before the
  // series: told here, under the lock, as the file may have changed since it
  // was chosen (another run's series saved, a half-written one taken out).
  if (context.run.options.appendToFile) {
    bool endsOpen = endsWithoutLineEnd(texts.front().name);
    if (endsOpen != context.takenUp.lineEndFirst) {
      context.takenUp.lineEndFirst = endsOpen;
      targets = build();
    }
  }

  std::vector<FileLength> lengths(texts.size() + 1);
  bool ok = true;
  for (size_t k = 0; ok && k < texts.size(); ++k) {
    lengths[k].name = texts[k].name;
    ok = files[k].size(&lengths[k].length, error);
  }
  lengths.back().name = recordFile.name();
  ok = ok && recordFile.size(&lengths.back().length, error);
  WriteOutMarks marks;
  if (!ok || !marks.make(markedFiles(lengths, targets), context.series.seriesId, context.journal.path(), error))
    return giveUp();
  context.journal.writeOutBegun(lengths);
  faults::point("write-out begun");

  for (size_t k = 0; ok && k < texts.size(); ++k) {
    if (k > 0) context.journal.writingFile(texts[k].name);
    ok = writeSynced(files[k], texts[k].text, error);
  }
  if (ok) context.journal.writingFile(recordFile.name());
  ok = ok && writeSynced(recordFile, targets.recordLine, error);
  if (ok) {
    // A file made here keeps its name through a power cut.
    for (const OutputFile& file : files)
      if (file.created()) syncDirectoryOf(file.name());
    faults::point("write-out synced");
    // A mark that stayed would have the next run take the series out again.
    ok = marks.remove(error);
  }
  if (!ok) {
    UncutFiles uncut = cutBackEach(files, recordFile, lengths, targets, context.series.seriesId);
    removeCreated(files);
    // A file left uncut keeps its mark and the write-out unfinished in the
    // journal, to be undone by the next save to it or the next start.
    std::vector<std::string> uncutNames;
    for (const UncutFile& file : uncut) uncutNames.push_back(file.name);
    marks.removeAllBut(uncutNames);
    if (uncut.empty()) context.journal.writeOutUndone();
    context.uncut.insert(context.uncut.end(), uncut.begin(), uncut.end());
    unlockAll(held.locked);
    return false;
  }
  context.journal.writeOutSaved();
  faults::point("journal removed");
  unlockAll(held.locked);
  return true;
}

bool underTheirLocks(const std::vector<std::string>& names, WriteOutJournal& journal, Dialogue& dialogue,
                     const std::function<void()>& underLock, std::string* stays) {
  std::vector<FileDescriptor> files, others;
  std::vector<OpenFileName> own, locked;
  auto ownStillNamed = [&own] {
    for (const OpenFileName& file : own)
      if (!stillNamed(file.fd, file.name)) return false;
    return true;
  };
  do {
    files.clear();
    own.clear();
    for (const std::string& name : names) {
      int openError = 0;
      FileDescriptor file = openRegularFile(name, O_RDONLY, &openError);
      if (!file.isOpen()) continue;
      own.push_back({file.get(), name});
      files.push_back(std::move(file));
    }
  } while (!lockWithDeadRunsFiles(own, journal, dialogue, ownStillNamed, &others, &locked));
  const ScreenLines told = journal.undoUnfinished();
  showLines(dialogue, told);
  std::vector<std::string> notRestored;
  showLines(dialogue, undoMarksLeft(locked, told, &notRestored));
  bool clear = true;
  for (const std::string& name : notRestored) {
    if (std::find(names.begin(), names.end(), name) == names.end()) continue;
    *stays = name;
    clear = false;
    break;
  }
  if (clear && underLock) underLock();
  unlockAll(locked);
  return clear;
}

void undoLeftInTakenUp(const std::vector<std::string>& names, FlowContext& context) {
  std::string stays;
  underTheirLocks(names, context.journal, context.dialogue, {}, &stays);
}

}  // namespace rwm
