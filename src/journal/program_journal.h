#pragma once
// The journal of the series in hand, kept current from the moment the series
// is initialized until it is written or abandoned: every reading before its
// echo, every other change as it is made. It is synced to the disk when
// measuring stops and at every opening of the interrupt menu, and a reading
// appended without a sync is synced at most a second later, by the next
// reading or by the wait for the display, which ends for it (so a power cut
// loses at most the last second).
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "control/journal_file.h"
#include "control/journal_format.h"
#include "display/display_port.h"
#include "measure/series_journal.h"

namespace rwm {

struct Program;

class ProgramJournal : public SeriesJournal, public WaitingWork {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  explicit ProgramJournal(Program& program, Clock clock = std::chrono::steady_clock::now)
      : program_(program), clock_(std::move(clock)) {}

  void seriesBegun() override;
  void readingStored(float position) override;
  void seriesChanged() override;
  void menuOpened() override;
  void measuringStopped() override { menuOpened(); }
  int millisecondsUntilDue() override;
  void duringWait() override;

  // The journal an earlier run left, whose series this run has taken over:
  // written afresh from the run as it now stands.
  void adopt(JournalFile file);
  // The series is written, or abandoned by the operator: its journal goes.
  void close();
  // Before the first byte of a write-out goes out, with every file's length
  // under its lock (the first file counts as begun); before the first byte
  // goes to each further file; after a failed write-out was cut back. All
  // are synced: what a write-out began is known after a power cut.
  void writeOutBegun(const std::vector<FileLength>& files);
  void writingFile(const std::string& name);
  void writeOutUndone();

  bool inHand() const { return file_.held(); }
  // True when `path` names the journal this run holds.
  bool isOwn(const std::string& path) const { return file_.isAt(path); }
  // The line that tells the operator the series is kept, "" when none is.
  std::string keptLine() const;

 private:
  JournaledRun view() const;
  // Writes the whole journal anew; after a failed write the journal on disk
  // no longer follows the series, so nothing is appended to it until this
  // succeeds.
  void rewrite();
  void append(const std::string& lines, bool syncNow);
  void sync();
  void report(bool ok, const std::string& error);
  void noticeChanged();

  Program& program_;
  Clock clock_;
  JournalFile file_;
  bool behind_ = false;
  bool failureShown_ = false;
  int noticedYears_ = -1;
  // When what was appended and not yet synced must be on the disk: a second
  // after the first of it was written. None while everything is synced.
  std::optional<std::chrono::steady_clock::time_point> syncDue_;
};

}  // namespace rwm
