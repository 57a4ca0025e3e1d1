#pragma once
// A file the crossdating check writes beside what it prints (the HTML report,
// the indices CSV). Like every file of the program it is never written over,
// and it is whole or absent: a name already taken is refused before any
// work; the report is written to a file of the run's own beside it
// ("NAME.PID.new") and takes its name only once it is whole and synced, never
// over a file that took the name meanwhile. A failure, a file size limit or a
// signal that ends the run leaves neither the report nor the run's own file.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/posix_file.h"
#include "common/run_signals.h"

namespace rwm {

// True when the two names name one file in one directory, however each is
// written ("r.html", "./r.html"), whether or not it exists yet.
bool namesOneFile(const std::string& a, const std::string& b);

class NewReportFile {
 public:
  NewReportFile() = default;
  NewReportFile(const NewReportFile&) = delete;
  NewReportFile& operator=(const NewReportFile&) = delete;
  // A report not put in place leaves nothing.
  ~NewReportFile();

  // False with "cannot create NAME: reason" (a name in use: "File exists").
  bool create(const std::string& name, std::string* error);
  // The whole text in the run's own file, synced. False with "cannot write
  // NAME: reason".
  bool write(std::string_view text, std::string* error);
  // Under its name, never over a file there: false with "cannot create
  // NAME: File exists" when another took the name meanwhile. A report not
  // made (no create) has nothing to put in place.
  bool place(std::string* error);
  // A report put in place is taken away again: one made with it failed.
  void withdraw();

 private:
  void removeOwn();

  std::string name_;
  std::string own_;  // the run's own file, until it takes the name
  FileDescriptor file_;
  std::unique_ptr<RemovedIfRunEnds> removedIfRunEnds_;
  bool placed_ = false;
};

// Every report put in place, or none: false with the reason of the first that
// could not be (those placed before it withdrawn). Signals that end the run
// wait meanwhile.
bool placeReports(const std::vector<NewReportFile*>& reports, std::string* error);

}  // namespace rwm
