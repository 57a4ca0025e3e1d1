#pragma once
// Which entry of the run's table of ring-width file names is in use. Edit and
// individual-file modes move on to the next entry when the operator measures
// another series; the edit flow comes back to the same entry when the
// operator goes on with the same file. The counter never points past the
// table: a file asked for beyond it makes the counter full instead.
namespace rwm {

inline constexpr int maxOutputFiles = 50;

class FileCounter {
 public:
  // The counter as a run left it (a journal read back); `current` is kept
  // within the table.
  static FileCounter at(int current, bool full);

  // The entry in use, 1 to maxOutputFiles.
  int current() const { return current_; }
  // Another file is to follow the current one.
  void next();
  // The next series goes into the current file again: next() taken back.
  void sameAgain();
  // A file was asked for beyond the table; current() stays on its last entry.
  bool full() const { return full_; }

 private:
  int current_ = 1;
  bool full_ = false;
};

}  // namespace rwm
