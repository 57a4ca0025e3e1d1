#pragma once
// The journal on disk: rwm.journal in the working directory, held under an
// exclusive lock by the one run whose series it keeps. A run never writes a
// journal it does not hold, so two runs in one directory never share or
// clobber one. A new journal is written and locked before it takes its name;
// readings are appended with a plain write; anything else writes a whole new
// journal and renames it over the old, so the name always holds a whole
// journal.
#include <string>
#include <string_view>

#include "common/posix_file.h"

namespace rwm {

inline constexpr std::string_view journalFileName = "rwm.journal";
inline constexpr std::string_view discardedJournalName = "rwm.journal.discarded";
inline constexpr std::string_view damagedJournalName = "rwm.journal.damaged";

// Appends `lines` to the journal file open as `fd`, whose text is `text` as
// just read, and syncs it. A last line without its line end (what a power cut
// left, which reading drops anyway) is cut off first, so the lines stand on
// their own.
bool appendWholeLines(int fd, const std::string& text, std::string_view lines);

class JournalFile {
 public:
  enum class Found {
    None,     // no journal here (an empty one, left by a run that died creating it, is removed)
    InUse,    // another run holds it
    Held,     // now held by this run; its text read
    Failed,   // it cannot be read: the reason given
  };
  // At start: the journal an earlier run left, taken over by this run.
  Found takeOver(std::string* text, std::string* error);

  // A new journal; false with the reason when one is there already (another
  // run's) or it cannot be created.
  bool create(std::string_view text, std::string* error);
  // The journal replaced whole by `text`, synced before it takes the name.
  bool replace(std::string_view text, std::string* error);
  // Lines added at the end with a plain write, not synced.
  bool append(std::string_view lines, std::string* error);
  bool sync(std::string* error);
  bool unsynced() const { return unsynced_; }
  bool held() const { return file_.isOpen(); }
  // True when `path` names the journal this run holds.
  bool isAt(const std::string& path) const;
  // The journal held, as it is on the disk now: another run may have marked
  // it since it was read.
  bool readBack(std::string* text) const;
  // Lines added to the journal held, synced (see appendWholeLines).
  bool appendSynced(const std::string& text, std::string_view lines);
  // Why the last create or replace could not open its file: EEXIST when a
  // journal is there already; 0 when it opened.
  int openError() const { return openError_; }

  // The series is written or abandoned: the journal goes.
  void remove();
  // Kept for a person under another name (replacing a file of that name);
  // this run holds no journal afterwards.
  bool renameTo(std::string_view name, std::string* error);

 private:
  // A new file of that name (O_CREAT and `flags`), and the text written to it
  // under its lock and synced.
  bool openNew(const std::string& name, int flags, FileDescriptor* file, std::string* error);
  bool lockAndWrite(FileDescriptor* file, const std::string& name, std::string_view text, std::string* error);
  // Where a journal cannot be linked into place: made under its name at once
  // and locked, then written.
  bool createInPlace(std::string_view text, FileDescriptor* file, std::string* error);

  FileDescriptor file_;
  bool unsynced_ = false;
  int openError_ = 0;
};

}  // namespace rwm
