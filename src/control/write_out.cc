#include "control/write_out.h"

#include <fcntl.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/fault_points.h"
#include "common/file_lock.h"
#include "common/posix_file.h"
#include "control/control_screens.h"
#include "control/file_locks.h"
#include "control/run_signals.h"
#include "control/unfinished_write_out.h"
#include "control/write_out_targets.h"
#include "files/data_file.h"
#include "files/output_file.h"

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

// Opens every file of the write-out and locks them with the record file and
// with the files of any write-out a run that ended left unfinished in one of
// them (found in the journals beside them): all locked, in one order, and
// still under their names. False with the reason when one cannot be opened
// (none made is left).
bool openLocked(Program& program, const std::vector<FileText>& texts, std::vector<OutputFile>& files,
                std::vector<FileDescriptor>& others, std::vector<OpenFileName>& locked,
                std::vector<DeadWriteOut>& dead, std::string* error) {
  std::vector<std::string> otherPaths;
  for (;;) {
    for (size_t k = 0; k < texts.size(); ++k) {
      if (!files[k].openAppend(texts[k].name, error)) {
        removeCreated(files);
        return false;
      }
    }
    std::vector<OpenFileName> own;
    for (const OutputFile& file : files) own.push_back({file.descriptor(), file.name()});
    own.push_back({program.recordFile.descriptor(), program.recordFile.name()});
    others.clear();
    locked = own;
    for (const std::string& path : otherPaths) {
      int openError = 0;
      others.push_back(openRegularFile(path, O_RDONLY, &openError));
      if (others.back().isOpen()) locked.push_back({others.back().get(), path});
    }
    lockAll(locked, program.dialogue);
    if (!allStillNamed(files)) {
      unlockAll(locked);
      continue;
    }
    dead = findDeadWriteOuts(own, [&](const std::string& path) { return program.journal.isOwn(path); });
    std::vector<std::string> more;
    for (const DeadWriteOut& unfinished : dead)
      for (const std::string& path : filesNotAmong(unfinished, locked))
        if (std::find(otherPaths.begin(), otherPaths.end(), path) == otherPaths.end()) more.push_back(path);
    if (more.empty()) return true;
    otherPaths.insert(otherPaths.end(), more.begin(), more.end());
    unlockAll(locked);
  }
}

// Appends every text to its file and the record line to the record file.
// Every file is locked from before its length is taken until the save is
// decided, and stays open until then, so a failure cuts each back to the
// length it had under the lock (a file the write-out made goes): nothing of
// this series is left, and nothing another run saved is taken away. The
// journal knows the lengths before the first byte goes out and each file
// before its first byte, so a death in between is undone by the next start,
// or by the next write-out to one of the files. Signals that end the run
// wait until the files are whole either way.
bool appendAll(Program& program, std::string* error) {
  OutputFile& recordFile = program.recordFile;
  auto build = [&program] {
    return writeOutTargets(*program.series, program.run, program.files, program.takenUp);
  };
  WriteOutTargets targets = build();
  const std::vector<FileText>& texts = targets.files;
  std::vector<OutputFile> files(texts.size());
  std::vector<FileDescriptor> others;  // files of write-outs left unfinished, held locked with these
  std::vector<OpenFileName> locked;
  std::vector<DeadWriteOut> dead;
  if (!openLocked(program, texts, files, others, locked, dead, error)) return false;
  faults::point("write-out locked");
  EndingSignalsHeld held;
  // Nothing goes after what a run that ended left half-written.
  for (const DeadWriteOut& unfinished : dead) showLines(program.dialogue, undoDeadWriteOut(unfinished));
  // A file taken up that ends without a line end gets one before the
  // series: told here, under the lock, as the file may have changed since it
  // was chosen (another run's series saved, a half-written one taken out).
  if (program.run.options.appendToFile) {
    bool endsOpen = endsWithoutLineEnd(texts.front().name);
    if (endsOpen != program.takenUp.lineEndFirst) {
      program.takenUp.lineEndFirst = endsOpen;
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
    unlockAll(locked);
    return false;
  }
  program.journal.writeOutBegun(lengths);
  faults::point("write-out begun");

  for (size_t k = 0; ok && k < texts.size(); ++k) {
    if (k > 0) program.journal.writingFile(texts[k].name);
    ok = writeSynced(files[k], texts[k].text, error);
  }
  if (ok) program.journal.writingFile(recordFile.name());
  ok = ok && writeSynced(recordFile, targets.recordLine, error);
  if (!ok) {
    for (size_t k = 0; k < texts.size(); ++k) {
      files[k].truncate(lengths[k].length, nullptr);
      files[k].sync(nullptr);
    }
    recordFile.truncate(lengths.back().length, nullptr);
    recordFile.sync(nullptr);
    removeCreated(files);
    program.journal.writeOutUndone();
    unlockAll(locked);
    return false;
  }
  // A file made here keeps its name through a power cut.
  for (const OutputFile& file : files)
    if (file.created()) syncDirectoryOf(file.name());
  faults::point("write-out synced");
  // Saved: the journal goes before any other run may write these files.
  program.journal.close();
  faults::point("journal removed");
  unlockAll(locked);
  return true;
}

// "Do you want to measure another?", after the series was written and, in a
// run that checks, its crossdating check.
State askAnother(Program& program, const ScreenLines& checked) {
  Dialogue& dialogue = program.dialogue;
  RunState& run = program.run;
  showLines(dialogue, seriesWrittenLines(*program.series, run.options.expandedId, checked));
  bool another = dialogue.askTrueFalse(indentText(anotherPrompt));
  dialogue.spacer();
  if (!another) {
    dialogue.spacer();
    return State::NormalEnd;
  }
  if (run.options.editExisting || run.options.individualFiles) {
    run.fileCounter.next();
    run.continuing = true;
    return State::SeriesDispatch;
  }
  return State::Series;
}

}  // namespace

State writeOut(Program& program) {
  SeriesBuffer& series = *program.series;
  prepareOutArrays(series, program.run.options.reverseDirection);
  std::string error;
  if (!appendAll(program, &error)) {
    showLines(program.dialogue, notSavedLines(error));
    program.dialogue.pause();
    return State::InterruptMenu;
  }
  program.takenUp.lineEndFirst = false;
  const ScreenLines checked = program.datingCheck ? program.datingCheck->afterWriteOut(series) : ScreenLines();
  series.recordNumber += 1;
  series.yearCount = 0;
  series.startYear = 0;
  series.readingCount = 0;
  return askAnother(program, checked);
}

}  // namespace rwm
