#pragma once
// The crossdating check of a run started with `--check` or `--master FILE`:
// the series in hand against the master the run was started with, or
// against the series already in the run's ring-width file.
#include "common/run_state.h"
#include "crossdate/check_in_run.h"
#include "files/file_flows.h"
#include "measure/dating_check.h"

namespace rwm {

// The series in hand as the check takes it: its ID, and in calendar order its
// widths (the total widths with earlywood and latewood) as the ring-width file
// written with `stopMarker` will hold them, rounded to its unit, so that the
// check is that of the file; negative widths, and widths written as no
// number, are none.
RingSeries seriesInHand(const SeriesBuffer& series, const ProgramOptions& options, int stopMarker);
// One width as that file will hold it: noValue for a negative width or one
// written as no number.
double widthAsFileHolds(float width, int stopMarker);

class RunDatingWatch;

class RunDatingCheck : public DatingCheck {
 public:
  RunDatingCheck(const RunCheckChoice& choice, const RunState& run, const OutputFiles& files,
                 const TakenUpFile& takenUp)
      : choice_(choice), run_(run), files_(files), takenUp_(takenUp) {}

  // Before the write-out: the run's file holds the series of the run so far.
  // A break the watch told of while measuring that the check does not name
  // is added in a line of its own.
  ScreenLines linesFor(const SeriesBuffer& series) override;
  // Right after the write-out, before the series in hand is cleared: the
  // series just written ends its ring-width file, and is left out.
  ScreenLines afterWriteOut(const SeriesBuffer& series) { return runCheckLines(check(series, true)); }

  // The watch whose findings x shows, when there is one.
  void shows(RunDatingWatch* watch) { watch_ = watch; }
  // What the watch sets the series with ID `id` against: the file of
  // --master (Kind::None with --check) ...
  const MasterFile& givenMaster() const { return choice_.master; }
  // ... or with --check the run's own series as they stand before it is
  // written; none when that file cannot be read.
  MasterFile runFileMaster(const std::string& id) const;

 private:
  RunCheck check(const SeriesBuffer& series, bool written);
  // The run's own series that make the master: in edit mode those of the
  // file taken up and of its new file, else those of the ring-width file.
  MasterFile runMaster(const std::string& id, bool written, std::string* problem) const;

  const RunCheckChoice& choice_;
  const RunState& run_;
  const OutputFiles& files_;
  const TakenUpFile& takenUp_;
  RunDatingWatch* watch_ = nullptr;
};

}  // namespace rwm
