#include "journal/unfinished_write_out.h"

#include <fcntl.h>

#include <cerrno>
#include <string>

#include "common/file_lock.h"
#include "common/posix_file.h"
#include "common/visible_text.h"
#include "files/cut_back.h"
#include "files/write_out_mark.h"
#include "files/write_out_targets.h"
#include "journal/journal_screens.h"

namespace rwm {
namespace {

// A journal of any size a run writes (a file of 100 long series taken up
// included) is read whole; a larger file of that name is none of ours.
constexpr size_t largestJournal = 64u << 20;

// What the write-out was putting into the file of that name.
const std::string* textFor(const std::string& name, const WriteOutTargets& targets,
                           const std::string& recordFileName) {
  for (const FileText& file : targets.files)
    if (file.name == name) return &file.text;
  return name == recordFileName ? &targets.recordLine : nullptr;
}

// Within 80 columns, over two lines if need be (a path of another directory).
std::string cannotLine(const char* verb, const std::string& name, int error) {
  return joinedLines(messageLines(visibleText(cannotText(verb, name, error))));
}

// A file the write-out began, opened (not made) to be undone; no descriptor
// when it is not there, which means nothing of the series is in it.
struct Begun {
  const FileLength* before;
  std::string path;
  FileDescriptor file;
};

std::string pathFrom(const std::string& directory, const std::string& name) {
  return name.empty() || name[0] == '/' ? name : directory + name;
}

// False in *restorable when a file the write-out began cannot be opened.
// With `everyFile` the files it had not begun are opened too (to be locked:
// their marks go), and left alone when they cannot be.
std::vector<Begun> openBegun(const RecoveredRun& run, const std::string& directory, ScreenLines* lines,
                             bool* restorable, bool everyFile = false) {
  std::vector<Begun> begun;
  *restorable = true;
  for (const FileLength& before : run.writeOutFiles) {
    if (!before.begun && !everyFile) continue;
    Begun file{&before, pathFrom(directory, before.name), FileDescriptor()};
    int openError = 0;
    file.file = openRegularFile(file.path, O_RDWR, &openError);
    if (!file.file.isOpen() && openError != ENOENT && before.begun) {
      lines->push_back(cannotLine("open", file.path, openError));
      *restorable = false;
    }
    begun.push_back(std::move(file));
  }
  return begun;
}

std::vector<OpenFileName> locksOf(const std::vector<Begun>& begun) {
  std::vector<OpenFileName> locks;
  for (const Begun& file : begun)
    if (file.file.isOpen()) locks.push_back({file.file.get(), file.path});
  return locks;
}

struct Undone {
  bool cutBack = false;  // something was taken out
  bool failed = false;   // a file could not be restored: the journal stays unmarked, to be tried again
  UncutFiles uncut;      // those files, with what is to be taken out of them
};

// Every file undone; the lines for those left as they are.
ScreenLines undoAll(const RecoveredRun& run, const std::vector<Begun>& begun, Undone* undone) {
  // The texts as the write-out built them, from a copy of the series: the
  // out arrays are its scratch.
  auto series = std::make_unique<SeriesBuffer>(*run.series);
  prepareOutArrays(*series, run.run.options.reverseDirection);
  const WriteOutTargets targets = writeOutTargets(*series, run.run, run.files, run.takenUp);
  const std::string& seriesId = run.series->seriesId;
  ScreenLines lines;
  for (const Begun& file : begun) {
    if (!file.file.isOpen() || !file.before->begun) continue;
    const std::string* text = textFor(file.before->name, targets, run.files.recordFileName);
    int error = 0;
    CutBack undo = text ? cutBack(file.file.get(), file.before->length, *text, &error) : CutBack::NotItsText;
    switch (undo) {
      case CutBack::Nothing: break;
      case CutBack::Done: undone->cutBack = true; break;
      case CutBack::NotItsText:
      case CutBack::WholeThenMore:
      case CutBack::Shorter: lines.push_back(leftAsItIsLine(undo, file.path, seriesId)); break;
      case CutBack::Failed:
        lines.push_back(cannotLine("restore", file.path, error));
        undone->failed = true;
        undone->uncut.push_back({file.path, file.before->length, *text, seriesId, error});
        break;
    }
  }
  return lines;
}

std::unique_ptr<RecoveredRun> unfinishedWriteOut(const std::string& text) {
  auto run = std::make_unique<RecoveredRun>();
  std::string error;
  if (!readJournal(text, run.get(), &error) || !run->writeOutBegun) return nullptr;
  return run;
}

std::string directoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// True when `path` names one of the open files.
bool among(const std::string& path, const std::vector<OpenFileName>& locked) {
  for (const OpenFileName& file : locked)
    if (stillNamed(file.fd, path)) return true;
  return false;
}

}  // namespace

ScreenLines undoTakenOverWriteOut(JournalFile& journal, const std::string& text, Dialogue& dialogue,
                                  UncutFiles* uncut) {
  std::unique_ptr<RecoveredRun> run = unfinishedWriteOut(text);
  if (!run) return {};
  ScreenLines lines;
  bool restorable = true;
  std::vector<Begun> begun = openBegun(*run, "", &lines, &restorable, true);
  const std::vector<OpenFileName> locks = locksOf(begun);
  lockAll(locks, dialogue);
  // Another run's write-out to one of the files may have undone it while
  // this one waited for the locks.
  std::string now;
  if (journal.readBack(&now) && unfinishedWriteOut(now)) {
    Undone undone;
    append(lines, undoAll(*run, begun, &undone));
    if (restorable && !undone.failed && !journal.appendSynced(now, writeOutUndoneLine()))
      lines.push_back(cannotLine("write", std::string(journalFileName), errno));
    uncut->insert(uncut->end(), undone.uncut.begin(), undone.uncut.end());
  }
  // The marks of the write-out go (what they record is taken out already),
  // and what another run that ended left in these files is undone and told.
  appendNew(lines, undoDeadMarks(locks).lines);
  unlockAll(locks);
  return lines;
}

std::vector<DeadWriteOut> findDeadWriteOuts(const std::vector<OpenFileName>& locked,
                                            const std::function<bool(const std::string&)>& isOwnJournal) {
  // The journals beside the files, each directory once, and those the marks
  // beside the files name: a run elsewhere keeps its journal where it works.
  std::vector<std::string> journals = {std::string(journalFileName)};
  for (const OpenFileName& file : locked) journals.push_back(directoryOf(file.name) + std::string(journalFileName));
  for (const OpenFileName& file : locked) {
    WriteOutMark mark;
    std::string unused;
    if (findMark(file.name, &mark, &unused) == MarkFound::Whole && !mark.journal.empty())
      journals.push_back(mark.journal);
  }
  std::vector<FileIdentity> seen;
  std::vector<DeadWriteOut> dead;
  for (const std::string& journalPath : journals) {
    FileIdentity identity;
    if (!fileIdentity(journalPath.c_str(), &identity)) continue;
    bool again = false;
    for (const FileIdentity& other : seen) again = again || other == identity;
    if (again || isOwnJournal(journalPath)) continue;
    seen.push_back(identity);

    DeadWriteOut found;
    std::string error;
    if (readTextFile(journalPath, &found.journalText, &error, largestJournal) != ReadStatus::Read) continue;
    found.run = unfinishedWriteOut(found.journalText);
    if (!found.run) continue;
    found.journalPath = journalPath;
    found.directory = directoryOf(journalPath);
    bool touchesOurs = false;
    for (const FileLength& before : found.run->writeOutFiles) {
      if (!before.begun) continue;
      found.paths.push_back(pathFrom(found.directory, before.name));
      touchesOurs = touchesOurs || among(found.paths.back(), locked);
    }
    if (touchesOurs) dead.push_back(std::move(found));
  }
  return dead;
}

std::vector<std::string> filesNotAmong(const DeadWriteOut& dead, const std::vector<OpenFileName>& locked) {
  std::vector<std::string> missing;
  for (const std::string& path : dead.paths)
    if (fileExists(path) && !among(path, locked)) missing.push_back(path);
  return missing;
}

ScreenLines undoDeadWriteOut(const DeadWriteOut& dead) {
  ScreenLines lines;
  bool restorable = true;
  std::vector<Begun> begun = openBegun(*dead.run, dead.directory, &lines, &restorable);
  Undone undone;
  ScreenLines left = undoAll(*dead.run, begun, &undone);
  if (restorable && !undone.failed) {
    int openError = 0;
    FileDescriptor journal = openRegularFile(dead.journalPath, O_WRONLY | O_APPEND, &openError);
    if (!journal.isOpen() || !appendWholeLines(journal.get(), dead.journalText, writeOutUndoneLine()))
      lines.push_back(cannotLine("write", dead.journalPath, journal.isOpen() ? errno : openError));
  }
  if (undone.cutBack) lines.push_back(deadWriteOutUndoneLine(dead.run->series->seriesId));
  append(lines, left);
  return lines;
}

}  // namespace rwm
