/*
 * Feeds each ring of the series in hand, as the ring-width file will hold it, to a RingWatch set
 * against the run's master, and returns the warning lines of any break it sees. watchFor keeps one
 * RingWatch while the file names, record number, series ID and direction stay the same, and makes
 * a new one when any of them changes.
 */
#include "control/run_dating_watch.h"

#include "crossdate/watch_lines.h"
#include "files/write_out_targets.h"

namespace rwm {

RingWatch& RunDatingWatch::watchFor(const SeriesBuffer& series) {
  const bool fromTheBark = run_.options.reverseDirection;
  // The key joins file names, record number, ID and direction with newlines. A change in any one
  // makes a new watch, e.g. the record number rising after a write-out.
  const std::string watching = files_.fileNames(run_.fileCounter.current()) + "\n" +
                               std::to_string(series.recordNumber) + "\n" + series.seriesId +
                               (fromTheBark ? "\nfrom the bark" : "\nforward");
  if (watch_ && watching == watching_) return *watch_;
  watching_ = watching;
  const Master* master = &given_;
  if (check_.givenMaster().kind == MasterFile::Kind::None) {
    // With --check, the run's own file is read again for each new watch. With --master, the given
    // file is read only the first time.
    ownFile_ = watchedMaster(check_.runFileMaster(trimTrailing(series.seriesId)));
    master = &ownFile_;
  } else if (!givenTaken_) {
    given_ = watchedMaster(check_.givenMaster());
    givenTaken_ = true;
  }
  watch_ = std::make_unique<RingWatch>(*master, fromTheBark);
  return *watch_;
}

double RunDatingWatch::ringWidth(const SeriesBuffer& series, int index) const {
  const SeriesArray& widths = run_.options.earlyLate ? series.totalWidth : series.ringWidth;
  return widthAsFileHolds(widths(index), seriesStopMarker(run_, takenUp_));
}

std::vector<double> RunDatingWatch::ringsOf(const SeriesBuffer& series, int rings) const {
  std::vector<double> widths;
  for (int index = 1; index <= rings; ++index) widths.push_back(ringWidth(series, index));
  return widths;
}

void RunDatingWatch::measuringResumed(const SeriesBuffer& series) {
  watchFor(series).takeSeries(series.startYear, ringsOf(series, series.yearCount));
}

ScreenLines RunDatingWatch::ringCompleted(const SeriesBuffer& series) {
  const int index = series.yearCount;
  // A series with no rings yet (yearCount 0) has nothing to tell of.
  if (index < 1) return {};
  RingWatch& watch = watchFor(series);
  // Measuring adds one ring at a time; anything else is taken as it stands.
  if (watch.rings() != index - 1) watch.takeSeries(series.startYear, ringsOf(series, index - 1));
  // The ring's year depends on the direction: yearAt is given reverseDirection, so a series
  // measured from the bark places ring `index` at its own year.
  const auto seen = watch.addRing(series.yearAt(index, run_.options.reverseDirection), ringWidth(series, index));
  return seen ? watchWarningLines(*seen) : ScreenLines();
}

const WatchedBreak* RunDatingWatch::standing(const SeriesBuffer& series) {
  RingWatch& watch = watchFor(series);
  watch.takeSeries(series.startYear, ringsOf(series, series.yearCount));
  return watch.standing();
}

}  // namespace rwm
