#include "files/locked_append.h"

#include <fcntl.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include "common/fault_points.h"
#include "common/file_lock.h"
#include "common/posix_file.h"
#include "common/run_signals.h"
#include "files/cut_back.h"
#include "files/data_file.h"
#include "files/file_locks.h"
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

// Opens every file of the write-out and locks them with the record file and
// with the files the journal names (those of write-outs other runs left
// unfinished in one of them): all locked, in one order, and still under
// their names. False with the reason when one cannot be opened (none made is
// left).
bool openLocked(WriteOutContext& context, const std::vector<FileText>& texts, HeldFiles& held,
                std::string* error) {
  std::vector<std::string> otherPaths;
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
    held.others.clear();
    held.locked = own;
    for (const std::string& path : otherPaths) {
      int openError = 0;
      held.others.push_back(openRegularFile(path, O_RDONLY, &openError));
      if (held.others.back().isOpen()) held.locked.push_back({held.others.back().get(), path});
    }
    lockAll(held.locked, context.dialogue);
    if (!allStillNamed(held.files)) {
      unlockAll(held.locked);
      continue;
    }
    std::vector<std::string> more;
    for (const std::string& path : context.journal.filesToLockWith(own, held.locked))
      if (std::find(otherPaths.begin(), otherPaths.end(), path) == otherPaths.end() &&
          std::find(more.begin(), more.end(), path) == more.end())
        more.push_back(path);
    if (more.empty()) return true;
    otherPaths.insert(otherPaths.end(), more.begin(), more.end());
    unlockAll(held.locked);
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
// length it had under the lock. The journal knows the lengths before the
// first byte goes out and each file before its first byte, so a death in
// between is undone by the next start, or by the next write-out to one of
// the files. Signals that end the run wait until the files are whole either
// way.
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
  // Nothing goes after what a run that ended left half-written, nor after
  // what this run could not cut back.
  showLines(context.dialogue, context.journal.undoUnfinished());
  if (!takeOutUncut(context, held, error)) {
    removeCreated(files);
    unlockAll(held.locked);
    return false;
  }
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
  if (!ok) {
    removeCreated(files);
    unlockAll(held.locked);
    return false;
  }
  context.journal.writeOutBegun(lengths);
  faults::point("write-out begun");

  for (size_t k = 0; ok && k < texts.size(); ++k) {
    if (k > 0) context.journal.writingFile(texts[k].name);
    ok = writeSynced(files[k], texts[k].text, error);
  }
  if (ok) context.journal.writingFile(recordFile.name());
  ok = ok && writeSynced(recordFile, targets.recordLine, error);
  if (!ok) {
    UncutFiles uncut = cutBackEach(files, recordFile, lengths, targets, context.series.seriesId);
    removeCreated(files);
    // A file left uncut keeps the write-out unfinished in the journal, to be
    // undone by the next save or start.
    if (uncut.empty()) context.journal.writeOutUndone();
    context.uncut.insert(context.uncut.end(), uncut.begin(), uncut.end());
    unlockAll(held.locked);
    return false;
  }
  // A file made here keeps its name through a power cut.
  for (const OutputFile& file : files)
    if (file.created()) syncDirectoryOf(file.name());
  faults::point("write-out synced");
  context.journal.writeOutSaved();
  faults::point("journal removed");
  unlockAll(held.locked);
  return true;
}

}  // namespace rwm
