#pragma once
// The mark a write-out leaves beside each file it appends to, so that any run
// that takes the file's lock afterwards, with a journal or without and from
// any working directory, can undo what a run that died inside the write-out
// left in it. The journal keeps the series for recovery; the mark keeps the
// file whole.
//
// A mark is made and synced, with its directory, under the file's lock before
// the write-out's first byte, and removed (the name synced) once every file
// of the write-out is synced. A live writer holds the file's lock until its
// mark is gone, so a mark a run finds under that lock was left by a run that
// ended inside its write-out, or by a failed one that could not cut the file
// back: either way what follows the length it records, when that is its text
// or the start of it, is taken out.
//
// It is the file's name with ".rwm-saving" added, in the file's directory (of
// the file a symbolic link names), a small versioned text:
//
//   rwm write-out mark 1
//   file "site.raw"
//   length 1234
//   series "ABC01   "
//   journal "/home/lab/cores/rwm.journal"
//   text "ABC01   1987   500  1000  1500\x0aABC01   1990 -9999\x0a"
//   end
//
// `journal` is the journal that keeps the series, by its absolute path ("" for
// a run that kept none); texts are quoted as in the journal. A mark without its
// last line was cut short before its write-out wrote a byte: it is removed.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/screen_lines.h"
#include "files/file_locks.h"

namespace rwm {

inline constexpr std::string_view markSuffix = ".rwm-saving";
inline constexpr int markVersion = 1;

struct WriteOutMark {
  std::string file;      // the file's name as its run named it, for a person
  off_t length = 0;      // the file's length before the write-out
  std::string seriesId;
  std::string journal;   // the journal keeping the series; "" for none
  std::string text;      // what the write-out appends to the file
};

// Where the mark of the file `fileName` names is.
std::string markPathOf(const std::string& fileName);

std::string markText(const WriteOutMark& mark);
enum class MarkRead { Whole, CutShort, Unreadable };
// Unreadable with "line N: what is wrong" (another version included).
MarkRead readMarkText(std::string_view text, WriteOutMark* mark, std::string* error);

enum class MarkFound { None, Whole, CutShort, Unreadable };
// The mark beside the file `fileName` names; Unreadable with the reason
// ("cannot read NAME.rwm-saving: ...").
MarkFound findMark(const std::string& fileName, WriteOutMark* mark, std::string* error);

// A file of a write-out, as its mark records it.
struct MarkedFile {
  std::string name;
  off_t length = 0;
  std::string text;
};

// The marks of one write-out.
class WriteOutMarks {
 public:
  // One beside each file, each synced, then their directories. False with
  // "cannot create NAME.rwm-saving: reason" when one cannot be: those made
  // are removed again, and nothing may be written.
  bool make(const std::vector<MarkedFile>& files, const std::string& seriesId, const std::string& journal,
            std::string* error);
  // Every mark removed and the names synced; false with "cannot remove
  // NAME.rwm-saving: reason" when one stays.
  bool remove(std::string* error);
  // Those beside other files than `kept` removed: the files a failed
  // write-out could not cut back keep theirs, for the next run to undo.
  void removeAllBut(const std::vector<std::string>& kept);

 private:
  struct Made {
    std::string file;
    std::string path;
  };
  std::vector<Made> made_;
};

// Under the locks of `locked`: what the marks beside them, left by runs that
// ended, record undone, each mark removed unless its file could not be
// restored. The lines say what was taken out (one for each series) and what
// was left as it is.
struct DeadMarks {
  ScreenLines lines;
  // The files (by their names in `locked`) that still hold what a mark
  // records, or whose mark cannot be read: nothing may follow it.
  std::vector<std::string> notRestored;
};
DeadMarks undoDeadMarks(const std::vector<OpenFileName>& locked);

// Why a save to `fileName` is refused while a dead run's part stays in it.
std::string deadPartStaysText(const std::string& fileName);

}  // namespace rwm
