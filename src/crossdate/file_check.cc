/*
 * Checks each series of a file against a master chosen by MasterFile's kind: the file's other
 * series, one chronology, or the mean of a ring-width file's series. For the first and last kinds,
 * the series found the same as the one checked are left out of its master and listed in its
 * sameAs. checkFile runs the checks through checkEach, then judges the master's fit from the
 * shift-0 matches and may withhold every shift and break. Given a curves vector, each check
 * appends one SeriesCurves, in the order of the checks.
 */
#include "crossdate/file_check.h"

namespace rwm {
namespace {

std::vector<SeriesIndices> indicesOf(const std::vector<RingSeries>& series) {
  std::vector<SeriesIndices> indices;
  indices.reserve(series.size());
  for (const RingSeries& s : series) indices.push_back(seriesIndices(s));
  return indices;
}

// The master's log indices over the series' years widened by the lags.
void keepCurves(const SeriesIndices& own, const Master& master, int lags, std::vector<SeriesCurves>* curves) {
  // Without a vector nothing is kept; the master's values are read here, before the caller
  // overwrites that master for the next series.
  if (!curves) return;
  SeriesCurves kept{own.logBp, {}};
  if (own.logBp.size() > 0) {
    // Example: a series of 1500-1599 (100 values) with lags 20 gives a master curve from 1480, 140
    // values long, ending at 1619.
    kept.master.firstYear = own.logBp.firstYear - lags;
    const int years = own.logBp.size() + 2 * lags;
    kept.master.values.reserve(static_cast<size_t>(years));
    for (int i = 0; i < years; ++i) kept.master.values.push_back(master.logBp.at(kept.master.firstYear + i));
  }
  curves->push_back(std::move(kept));
}

// s.other indexes `in`, so `in` must be the list the same-series search ran against; `file` is
// empty for the checked file's own series.
std::vector<SameAs> sameAs(const std::vector<SameSeries>& same, const std::vector<RingSeries>& in,
                           const std::string& file) {
  std::vector<SameAs> list;
  for (const SameSeries& s : same) list.push_back({in[s.other].id, file, s.identical, s.sharedYears, s.r});
  return list;
}

std::vector<SeriesCheck> againstTheFile(const std::vector<RingSeries>& series, const LagOptions& options,
                                        std::vector<SeriesCurves>* curves) {
  const FileMasters masters(series);
  std::vector<SeriesCheck> checks;
  checks.reserve(series.size());
  Master master;
  for (size_t k = 0; k < series.size(); ++k) {
    masters.masterFor(k, &master);
    checks.push_back(checkSeries(series[k], masters.indices(k), master, options));
    checks.back().sameAs = sameAs(masters.same(k), series, "");
    keepCurves(masters.indices(k), master, options.lags, curves);
  }
  return checks;
}

std::vector<SeriesCheck> againstAChronology(const std::vector<RingSeries>& series, const RingSeries& chronology,
                                            const LagOptions& options, std::vector<SeriesCurves>* curves) {
  // A chronology gives one master for every series and no same-series search, so no sameAs is
  // filled in here.
  const Master master = chronologyMaster(chronology);
  std::vector<SeriesCheck> checks;
  checks.reserve(series.size());
  for (const RingSeries& s : series) {
    const SeriesIndices indices = seriesIndices(s);
    checks.push_back(checkSeries(s, indices, master, options));
    keepCurves(indices, master, options.lags, curves);
  }
  return checks;
}

// The master file's series that are the same as a series checked are left
// out of that series' master: the lab's site file may hold the very series.
std::vector<SeriesCheck> againstRingWidths(const std::vector<RingSeries>& series, const MasterFile& file,
                                           const LagOptions& options, std::vector<SeriesCurves>* curves) {
  const std::vector<SeriesIndices> theirs = indicesOf(file.series);
  const MasterSums sums(theirs);
  const std::vector<std::vector<SameSeries>> same = sameSeriesIn(series, file.series);
  Master all;
  // An empty leave-out list gives the mean of every master-file series, used for each series that
  // matches none of them.
  sums.leaveOut({}, &all);
  Master without;
  std::vector<SeriesCheck> checks;
  checks.reserve(series.size());
  for (size_t k = 0; k < series.size(); ++k) {
    const Master* master = &all;
    if (!same[k].empty()) {
      std::vector<const SeriesIndices*> out;
      for (const SameSeries& s : same[k]) out.push_back(&theirs[s.other]);
      // `without` is rebuilt for each such series, so `master` points at it only until the next
      // one.
      sums.leaveOut(out, &without);
      master = &without;
    }
    const SeriesIndices indices = seriesIndices(series[k]);
    checks.push_back(checkSeries(series[k], indices, *master, options));
    checks.back().sameAs = sameAs(same[k], file.series, file.name);
    keepCurves(indices, *master, options.lags, curves);
  }
  return checks;
}

}  // namespace

FileMasters::FileMasters(const std::vector<RingSeries>& series)
    : indices_(indicesOf(series)), same_(sameSeriesWithin(series)), sums_(indices_) {}

FileMasters::FileMasters(const std::vector<RingSeries>& series, size_t only)
    : indices_(indicesOf(series)), same_(series.size()), sums_(indices_) {
  // Every other series keeps an empty same list, so masterFor for it would leave out only that
  // series itself.
  same_.at(only) = sameSeriesAs(series, only);
}

SeriesCheck checkOneOfFile(const std::vector<RingSeries>& series, size_t k, const LagOptions& options) {
  const FileMasters masters(series, k);
  Master master;
  masters.masterFor(k, &master);
  SeriesCheck check = checkSeries(series[k], masters.indices(k), master, options);
  check.sameAs = sameAs(masters.same(k), series, "");
  return check;
}

// With no same series only k's own indices come out of the sums; otherwise k's and those of each
// series the same as it.
void FileMasters::masterFor(size_t k, Master* master) const {
  if (same_[k].empty()) {
    sums_.leaveOneOut(indices_[k], master);
    return;
  }
  std::vector<const SeriesIndices*> out{&indices_[k]};
  for (const SameSeries& s : same_[k]) out.push_back(&indices_[s.other]);
  sums_.leaveOut(out, master);
}

// Untested checks are skipped and a match counts 0 or 1. Example: 8 tested with 1 matched gives 4
// < 8, too few; 2 matched gives 8, not below 8.
MasterFit masterFitOf(const std::vector<SeriesCheck>& checks, double minimumT) {
  MasterFit fit;
  for (const SeriesCheck& c : checks) {
    if (!c.tested) continue;
    ++fit.tested;
    fit.matched += c.lags.atShift(0).match(minimumT);
  }
  return fit;
}

namespace {

// BetterElsewhere marks are cleared on every series; only DatesBetter and Break verdicts are moved
// into withheld and replaced by NoConvincingMatch.
void withholdSuggestions(std::vector<SeriesCheck>& checks) {
  for (SeriesCheck& c : checks) {
    for (SegmentResult& segment : c.lags.segments)
      if (segment.mark == SegmentMark::BetterElsewhere) segment.mark = SegmentMark::None;
    if (c.verdict.kind != VerdictKind::DatesBetter && c.verdict.kind != VerdictKind::Break) continue;
    c.suggestionWithheld = true;
    c.withheld = c.verdict;
    c.verdict = Verdict{VerdictKind::NoConvincingMatch};
  }
}

std::vector<SeriesCheck> checkEach(const std::vector<RingSeries>& series, const MasterFile& master,
                                   const LagOptions& options, std::vector<SeriesCurves>* curves) {
  switch (master.kind) {
    case MasterFile::Kind::Chronology:
      return againstAChronology(series, master.chronology, options, curves);
    case MasterFile::Kind::RingWidths:
      return againstRingWidths(series, master, options, curves);
    case MasterFile::Kind::None:
      break;
  }
  return againstTheFile(series, options, curves);
}

}  // namespace

std::vector<SeriesCheck> checkFile(const std::vector<RingSeries>& series, const MasterFile& master,
                                   const LagOptions& options, std::vector<SeriesCurves>* curves) {
  std::vector<SeriesCheck> checks = checkEach(series, master, options, curves);
  // The fit is judged on all checks before any is changed; the curves already kept stay as they
  // are.
  if (masterFitOf(checks, options.minimumT).fitsFew()) withholdSuggestions(checks);
  return checks;
}

}  // namespace rwm
