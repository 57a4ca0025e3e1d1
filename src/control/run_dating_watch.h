#pragma once
// The watch on the latest rings in a run started with `--check` or
// `--master FILE`: each ring as the ring-width file will hold it, against
// the master the run's check reads, which is read once for each series
// (`--check`: the run's file as it stands when the series begins) or once
// for the run (`--master FILE`).
#include <memory>
#include <string>

#include "common/run_state.h"
#include "control/run_dating_check.h"
#include "crossdate/ring_watch.h"
#include "measure/dating_watch.h"

namespace rwm {

class RunDatingWatch : public DatingWatch {
 public:
  RunDatingWatch(const RunDatingCheck& check, const RunState& run, const OutputFiles& files,
                 const TakenUpFile& takenUp)
      : check_(check), run_(run), files_(files), takenUp_(takenUp) {}

  void measuringResumed(const SeriesBuffer& series) override;
  ScreenLines ringCompleted(const SeriesBuffer& series) override;
  // The break told last that still stands in `series` as it now stands.
  const WatchedBreak* standing(const SeriesBuffer& series);

 private:
  // The watch for `series`: one of another series, file or direction is
  // made anew, with the master read for it.
  RingWatch& watchFor(const SeriesBuffer& series);
  // The first `rings` rings of `series`, in the order measured, as the file
  // will hold them.
  std::vector<double> ringsOf(const SeriesBuffer& series, int rings) const;
  double ringWidth(const SeriesBuffer& series, int index) const;

  const RunDatingCheck& check_;
  const RunState& run_;
  const OutputFiles& files_;
  const TakenUpFile& takenUp_;
  // --master FILE: its indices, taken once for the run.
  bool givenTaken_ = false;
  Master given_;
  // --check: the run's file's, taken for each series.
  Master ownFile_;
  std::string watching_;  // the series, file and direction watched
  std::unique_ptr<RingWatch> watch_;
};

}  // namespace rwm
