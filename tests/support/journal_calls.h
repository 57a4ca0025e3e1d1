#pragma once
// A journal for the write-out's unit tests: it keeps every call it is told,
// each with the size its file has on the disk at that moment
// ("name=LENGTH/SIZE"), and names the further files to lock it is given.
#include <functional>
#include <string>
#include <vector>

#include "files/write_out_journal.h"

namespace rwm {

class JournalCalls : public WriteOutJournal {
 public:
  std::vector<std::string> filesToLockWith(const std::vector<OpenFileName>&,
                                           const std::vector<OpenFileName>& locked) override {
    std::string call = "lock";
    for (const OpenFileName& file : locked) call += " " + file.name;
    calls.push_back(call);
    return alsoLock;
  }
  ScreenLines undoUnfinished() override {
    calls.push_back("undo");
    if (atUndo) atUndo();
    return undoLines;
  }
  void writeOutBegun(const std::vector<FileLength>& files) override;
  void writingFile(const std::string& name) override;
  void writeOutUndone() override { calls.push_back("undone"); }
  void writeOutSaved() override { calls.push_back("saved"); }
  bool keepsSeries() const override { return keeps; }
  std::string path() const override { return journalPath; }

  std::vector<std::string> calls;
  std::vector<std::string> alsoLock;
  ScreenLines undoLines;
  std::function<void()> atUndo;
  std::function<void()> atBegun;
  bool keeps = true;
  std::string journalPath;
};

}  // namespace rwm
