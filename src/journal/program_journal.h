#pragma once
// The journal of the series in hand, kept current from the moment the series
// is initialized until it is written or abandoned: every reading before its
// echo, every other change as it is made. It is synced to the disk when
// measuring stops and at every opening of the interrupt menu, and a reading
// appended without a sync is synced at most a second later, by the next
// reading or by the wait for the display, which ends for it (so a power cut
// loses at most the last second). It is built from the run's records it
// keeps, and tells its failures through the dialogue.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/dialogue.h"
#include "display/display_port.h"
#include "files/write_out_journal.h"
#include "journal/journal_file.h"
#include "journal/journal_format.h"
#include "journal/unfinished_write_out.h"
#include "measure/series_journal.h"

namespace rwm {

class ProgramJournal : public SeriesJournal, public WaitingWork, public WriteOutJournal {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // The records are the run's own, kept where they are for the whole run (a
  // recovered run is filled into them): the journal always writes them as
  // they stand.
  ProgramJournal(JournaledRun records, Dialogue& dialogue, Clock clock = std::chrono::steady_clock::now)
      : records_(records), dialogue_(dialogue), clock_(std::move(clock)) {}

  void seriesBegun() override;
  void readingStored(float position) override;
  void widthAnswered(float position, bool kept) override;
  void seriesChanged() override;
  void menuOpened() override;
  void measuringStopped() override { menuOpened(); }
  int millisecondsUntilDue() override;
  void duringWait() override;

  // The journal an earlier run left, whose series this run has taken over:
  // written afresh from the run as it now stands, with the marks of a
  // write-out its start could not undo.
  void adopt(JournalFile file);
  // The series is abandoned by the operator, or written: its journal goes.
  void close();

  // The write-out's marks are synced: what a write-out began is known after
  // a power cut. Write-outs other runs left unfinished are found in the
  // journals beside the files (this run's own left out).
  std::vector<std::string> filesToLockWith(const std::vector<OpenFileName>& own,
                                           const std::vector<OpenFileName>& locked) override;
  ScreenLines undoUnfinished() override;
  void writeOutBegun(const std::vector<FileLength>& files) override;
  void writingFile(const std::string& name) override;
  void writeOutUndone() override;
  void writeOutSaved() override { close(); }
  bool keepsSeries() const override { return inHand() && !behind_; }
  std::string path() const override;

  bool inHand() const { return file_.held(); }
  // True when `path` names the journal this run holds.
  bool isOwn(const std::string& path) const { return file_.isAt(path); }
  // The line that tells the operator the series is kept, "" when none is.
  std::string keptLine() const;

 private:
  // Writes the whole journal anew; after a failed write the journal on disk
  // no longer follows the series, so nothing is appended to it until this
  // succeeds.
  void rewrite();
  // A line of a reading, appended (or the journal written anew while the
  // one on disk is behind or a write-out's marks must stay last).
  void appendReading(const std::string& line, bool syncNow);
  void append(const std::string& lines, bool syncNow);
  void sync();
  void report(bool ok, const std::string& error);
  void noticeChanged();

  JournaledRun records_;
  Dialogue& dialogue_;
  Clock clock_;
  JournalFile file_;
  bool behind_ = false;
  bool failureShown_ = false;
  int noticedYears_ = -1;
  // When what was appended and not yet synced must be on the disk: a second
  // after the first of it was written. None while everything is synced.
  std::optional<std::chrono::steady_clock::time_point> syncDue_;
  // The marks of this run's write-out while it is unfinished: begun, and not
  // saved or undone (a file it could not cut back). Every rewrite keeps them,
  // and readings go in by rewrites meanwhile, so none stands inside them.
  std::string unfinishedMarks_;
  // Found by the write-out under way, undone once it holds their files.
  std::vector<DeadWriteOut> unfinished_;
};

}  // namespace rwm
