#include "control/run_dating_check.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "common/replies.h"
#include "control/run_dating_watch.h"
#include "crossdate/watch_lines.h"
#include "files/write_out_targets.h"
#include "files/writeinc.h"

namespace rwm {

double widthAsFileHolds(float width, int stopMarker) {
  float read = 0;
  return widthAsRead(width, stopMarker, &read) && read >= 0 ? read : noValue;
}

RingSeries seriesInHand(const SeriesBuffer& series, const ProgramOptions& options, int stopMarker) {
  RingSeries ring;
  ring.id = trimTrailing(series.seriesId);
  const int n = series.yearCount;
  const bool reverse = options.reverseDirection;
  const SeriesArray& widths = options.earlyLate ? series.totalWidth : series.ringWidth;
  ring.widths.firstYear = reverse ? series.startYear - n + 1 : series.startYear;
  ring.widths.values.reserve(static_cast<size_t>(std::max(n, 0)));
  for (int i = 1; i <= n; ++i)
    ring.widths.values.push_back(widthAsFileHolds(widths(reverse ? n + 1 - i : i), stopMarker));
  return ring;
}

MasterFile RunDatingCheck::runMaster(const std::string& id, bool written, std::string* problem) const {
  MasterFile master;
  master.kind = MasterFile::Kind::RingWidths;
  const std::string& ringWidthFile = files_.fileNames(run_.fileCounter.current());
  master.name = ringWidthFile;
  if (!readRunFile(ringWidthFile, &master.series, problem)) return master;
  // The series just written is the last of its file with its ID, though not
  // always the last of the file: another run in the directory may have saved
  // one after it.
  if (written) {
    const auto own = std::find_if(master.series.rbegin(), master.series.rend(),
                                  [&id](const RingSeries& s) { return s.id == id; });
    if (own != master.series.rend()) master.series.erase(std::next(own).base());
  }
  if (!run_.options.editExisting) return master;
  // In edit mode the series taken up is left out of the file it came from, and
  // so is every series measured on into the new file, whose newer widths
  // stand for it.
  master.name = takenUp_.name;
  std::vector<RingSeries> taken;
  if (!readRunFile(takenUp_.name, &taken, problem)) return master;
  std::vector<std::string> measuredOn{id};
  for (const RingSeries& s : master.series) measuredOn.push_back(s.id);
  for (RingSeries& s : taken)
    if (std::find(measuredOn.begin(), measuredOn.end(), s.id) == measuredOn.end())
      master.series.push_back(std::move(s));
  return master;
}

MasterFile RunDatingCheck::runFileMaster(const std::string& id) const {
  std::string problem;
  MasterFile master = runMaster(id, false, &problem);
  if (!problem.empty()) master.series.clear();
  return master;
}

RunCheck RunDatingCheck::check(const SeriesBuffer& series, bool written) {
  const RingSeries ring = seriesInHand(series, run_.options, seriesStopMarker(run_, takenUp_));
  if (choice_.master.kind != MasterFile::Kind::None) return checkInRun(ring, choice_.master);
  std::string problem;
  MasterFile master = runMaster(ring.id, written, &problem);
  if (!problem.empty()) master.series.clear();  // nothing is checked: the lines say why
  RunCheck check = checkInRunFile(ring, std::move(master));
  check.problem = problem;
  return check;
}

ScreenLines RunDatingCheck::linesFor(const SeriesBuffer& series) {
  const RunCheck checked = check(series, false);
  ScreenLines lines = runCheckLines(checked);
  const WatchedBreak* seen = watch_ ? watch_->standing(series) : nullptr;
  if (seen && !watchFindingNamed(checked.result.verdict, *seen)) lines.push_back(watchFindingLine(*seen));
  return lines;
}

}  // namespace rwm
