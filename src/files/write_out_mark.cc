/*
 * Keeps a mark beside each file a write-out writes, holding a length and a text that cutBack uses,
 * so that a later run can cut back a file whose write-out did not finish. markText and
 * readMarkText write and check the mark's fixed line order. WriteOutMarks::make creates the marks
 * exclusively and keeps them in made_ for remove or removeAllBut. undoDeadMarks, with the files
 * locked, finds whole marks left behind, cuts their files back and removes the marks it has
 * settled.
 */
#include "files/write_out_mark.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "common/fault_points.h"
#include "common/file_system.h"
#include "common/posix_file.h"
#include "common/quoted_text.h"
#include "common/visible_text.h"
#include "files/cut_back.h"

namespace rwm {
namespace {

const std::string markHeading = "rwm write-out mark ";
const std::string markEnd = "end";
// A mark holds the text of one series for one file: a few tens of kilobytes.
constexpr size_t largestMark = 16u << 20;

// Reads the lines of a mark one key at a time.
class MarkLines {
 public:
  explicit MarkLines(std::string_view text) : text_(text) {}

  // The next line, which must be `key` and one value; false with the reason.
  bool value(const char* key, bool quoted, std::string* value, std::string* error) {
    ++line_;
    const size_t end = text_.find('\n', at_);
    std::string_view line = text_.substr(at_, end - at_);
    at_ = end + 1;
    std::vector<TextToken> tokens;
    // There must be exactly two tokens: the unquoted key, then a value that is quoted or not as
    // asked; "file" with an unquoted name fails.
    if (!splitQuotedLine(line, &tokens) || tokens.size() != 2 || tokens[0].quoted || tokens[0].text != key ||
        tokens[1].quoted != quoted) {
      *error = "line " + std::to_string(line_) + ": expected " + key + (quoted ? " and a quoted text" : " and a number");
      return false;
    }
    *value = tokens[1].text;
    return true;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
  int line_ = 1;  // the heading is read before
};

bool wholeNumber(const std::string& text, off_t* number) {
  // At most 18 digits, so the value fits a 64-bit number; no sign is taken.
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  *number = static_cast<off_t>(std::strtoll(text.c_str(), nullptr, 10));
  return true;
}

// The directory of a path, as syncDirectoryOf takes it: the path itself.
std::string markedDirectory(const std::string& path) {
  const size_t slash = path.rfind('/');
  // For example, "a/b/c" gives "a/b", "c" gives "." and "/c" gives "/"; the result only serves to
  // sync each directory once.
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Each directory of these paths synced once.
void syncDirectoriesOf(const std::vector<std::string>& paths) {
  std::vector<std::string> done;
  for (const std::string& path : paths) {
    const std::string directory = markedDirectory(path);
    if (std::find(done.begin(), done.end(), directory) != done.end()) continue;
    done.push_back(directory);
    // The first path seen for a directory stands for it.
    syncDirectoryOf(path);
  }
}

std::string indentedCannot(const char* verb, const std::string& name, int error) {
  return indentText(visibleText(cannotText(verb, name, error)));
}

}  // namespace

std::string markPathOf(const std::string& fileName) {
  // Beside the file a symbolic link names: every run that writes it, by
  // whatever name, finds the one mark.
  FileStatus info;
  std::string resolved;
  // The mark moves only when the name itself is a link and it resolves; otherwise it sits beside
  // the name given.
  if (fileSystem().statusOf(fileName, &info, false) == 0 && S_ISLNK(info.mode) &&
      fileSystem().resolvePath(fileName, &resolved) == 0)
    return resolved + std::string(markSuffix);
  return fileName + std::string(markSuffix);
}

std::string markText(const WriteOutMark& mark) {
  // readMarkText reads these lines in this order and checks the whole size against this text.
  return markHeading + std::to_string(markVersion) + "\n" + "file " + quotedText(mark.file) + "\n" + "length " +
         std::to_string(static_cast<long long>(mark.length)) + "\n" + "series " + quotedText(mark.seriesId) + "\n" +
         "journal " + quotedText(mark.journal) + "\n" + "text " + quotedText(mark.text) + "\n" + markEnd + "\n";
}

MarkRead readMarkText(std::string_view text, WriteOutMark* mark, std::string* error) {
  const size_t headingEnd = text.find('\n');
  // The heading is checked first, so a file of another kind is Unreadable even when cut short; a
  // text with no line end has no end line and counts as CutShort.
  if (headingEnd != std::string_view::npos) {
    std::string_view heading = text.substr(0, headingEnd);
    if (heading.substr(0, markHeading.size()) != markHeading ||
        heading.substr(markHeading.size()) != std::to_string(markVersion)) {
      *error = "line 1: not a write-out mark of version " + std::to_string(markVersion);
      return MarkRead::Unreadable;
    }
  }
  const std::string ending = "\n" + markEnd + "\n";
  // A mark whose end line never came is CutShort, and undoDeadMarks removes it without touching
  // the file.
  if (text.size() < ending.size() || text.substr(text.size() - ending.size()) != ending) return MarkRead::CutShort;
  MarkLines lines(text.substr(headingEnd + 1));
  std::string length;
  if (!lines.value("file", true, &mark->file, error) || !lines.value("length", false, &length, error) ||
      !lines.value("series", true, &mark->seriesId, error) || !lines.value("journal", true, &mark->journal, error) ||
      !lines.value("text", true, &mark->text, error))
    return MarkRead::Unreadable;
  if (!wholeNumber(length, &mark->length)) {
    *error = "line 3: the length is no whole number";
    return MarkRead::Unreadable;
  }
  // The end line follows at once: nothing stands between.
  if (text.size() != markText(*mark).size()) {
    *error = "not as a mark is written";
    return MarkRead::Unreadable;
  }
  return MarkRead::Whole;
}

MarkFound findMark(const std::string& fileName, WriteOutMark* mark, std::string* error) {
  const std::string path = markPathOf(fileName);
  std::string text;
  // A missing mark is no error; on a read failure the error stays as readTextFile set it.
  switch (readTextFile(path, &text, error, largestMark)) {
    case ReadStatus::Missing: return MarkFound::None;
    case ReadStatus::Failed: return MarkFound::Unreadable;
    case ReadStatus::Read: break;
  }
  std::string why;
  switch (readMarkText(text, mark, &why)) {
    case MarkRead::Whole: return MarkFound::Whole;
    case MarkRead::CutShort: return MarkFound::CutShort;
    case MarkRead::Unreadable: break;
  }
  *error = "cannot read " + path + ": " + why;
  return MarkFound::Unreadable;
}

bool WriteOutMarks::make(const std::vector<MarkedFile>& files, const std::string& seriesId,
                         const std::string& journal, std::string* error) {
  for (const MarkedFile& file : files) {
    const std::string path = markPathOf(file.name);
    const WriteOutMark mark{file.name, file.length, seriesId, journal, file.text};
    // A nonzero value from the fault point is taken as the error of the creation, so the cleanup
    // below runs as it does for any failure.
    int failed = faults::failure("mark " + file.name);
    FileDescriptor made;
    // O_EXCL refuses a mark that is already there, so one left by another run is not written over.
    if (failed == 0) made = openRegularFile(path, O_WRONLY | O_CREAT | O_EXCL, &failed);
    const char* verb = "create";
    if (failed == 0) {
      // The mark is recorded as soon as it exists, so a failed write below still removes this
      // partly written mark.
      made_.push_back({file.name, path});
      verb = "write";
      if (!writeAll(made.get(), markText(mark)) || !syncFile(made.get()) || !made.close()) failed = errno;
    }
    if (failed != 0) {
      *error = cannotText(verb, path, failed);
      // One failure takes back every mark held in made_, not only this one.
      removeAllBut({});
      return false;
    }
  }
  std::vector<std::string> paths;
  for (const Made& mark : made_) paths.push_back(mark.path);
  // Each mark was synced as it was written; syncing the directories makes the new names last too.
  syncDirectoriesOf(paths);
  return true;
}

bool WriteOutMarks::remove(std::string* error) {
  std::vector<std::string> paths;
  bool removed = true;
  for (const Made& mark : made_) {
    std::string why;
    if (removeFile(mark.path, &why)) {
      paths.push_back(mark.path);
    } else if (removed) {
      *error = why;
      removed = false;
    }
  }
  made_.clear();
  syncDirectoriesOf(paths);
  return removed;
}

void WriteOutMarks::removeAllBut(const std::vector<std::string>& kept) {
  std::vector<std::string> paths;
  std::vector<Made> left;
  for (Made& mark : made_) {
    if (std::find(kept.begin(), kept.end(), mark.file) != kept.end()) {
      left.push_back(std::move(mark));
      continue;
    }
    // Removal errors are not reported here.
    removeFile(mark.path);
    paths.push_back(mark.path);
  }
  made_ = std::move(left);
  syncDirectoriesOf(paths);
}

DeadMarks undoDeadMarks(const std::vector<OpenFileName>& locked) {
  DeadMarks dead;
  ScreenLines undone, left;
  std::vector<std::pair<std::string, bool>> undoneSeries;
  std::vector<std::string> removed;
  auto removeMark = [&removed](const std::string& path) {
    removeFile(path);
    removed.push_back(path);
  };
  for (const OpenFileName& file : locked) {
    const std::string path = markPathOf(file.name);
    WriteOutMark mark;
    std::string error;
    switch (findMark(file.name, &mark, &error)) {
      case MarkFound::None: continue;
      case MarkFound::CutShort: removeMark(path); continue;
      // An unreadable mark stays on disk, and its file is named as not restored.
      case MarkFound::Unreadable:
        left.push_back(indentText(visibleText(error)));
        dead.notRestored.push_back(file.name);
        continue;
      case MarkFound::Whole: break;
    }
    // Cut through a descriptor of its own: the locked one may only append.
    int openError = 0;
    FileDescriptor own = openRegularFile(file.name, O_RDWR, &openError);
    CutBack result = CutBack::Nothing;
    int cutError = openError;
    // A file that no longer exists leaves result Nothing, and its mark is removed; any other open
    // error counts as a failed cut.
    if (own.isOpen())
      result = cutBack(own.get(), mark.length, mark.text, &cutError);
    else if (openError != ENOENT)
      result = CutBack::Failed;
    // On a failed cut the mark is kept, so a later run can try again.
    if (result == CutBack::Failed) {
      left.push_back(indentedCannot("restore", file.name, cutError));
      dead.notRestored.push_back(file.name);
      continue;
    }
    if (result == CutBack::Done) {
      std::pair<std::string, bool> series{mark.seriesId, !mark.journal.empty()};
      // One line for each pair of series and journal presence, however many of its files were cut
      // back.
      if (std::find(undoneSeries.begin(), undoneSeries.end(), series) == undoneSeries.end()) {
        undoneSeries.push_back(series);
        undone.push_back(deadWriteOutUndoneLine(series.first, series.second));
      }
    }
    const std::string leftLine = leftAsItIsLine(result, file.name, mark.seriesId);
    if (!leftLine.empty()) left.push_back(leftLine);
    removeMark(path);
  }
  syncDirectoriesOf(removed);
  // Lines of undone series come first, then those of what was left.
  dead.lines = undone;
  append(dead.lines, left);
  return dead;
}

std::string deadPartStaysText(const std::string& fileName) {
  return "nothing is written after what a run that ended left in " + fileName;
}

}  // namespace rwm
