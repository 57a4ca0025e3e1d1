#pragma once
// Every series of a file against its master: the file's other series, a
// chronology, or the series of a ring-width file of dated series.
#include <cstddef>
#include <string>
#include <vector>

#include "crossdate/lag_search.h"
#include "crossdate/master.h"
#include "crossdate/ring_series.h"
#include "crossdate/same_series.h"
#include "crossdate/series_check.h"

namespace rwm {

// What --master names, read.
struct MasterFile {
  enum class Kind { None, Chronology, RingWidths };
  Kind kind = Kind::None;
  std::string name;
  RingSeries chronology;           // Chronology: its first series
  std::vector<RingSeries> series;  // RingWidths: every series
};

// The masters of a file's series among themselves: for each series, year by
// year, the mean indices of the file's other series, leaving out those that
// are the same as it.
class FileMasters {
 public:
  explicit FileMasters(const std::vector<RingSeries>& series);
  // Only series `only` is to be checked: the series the same as the others
  // are not looked for.
  FileMasters(const std::vector<RingSeries>& series, size_t only);
  const SeriesIndices& indices(size_t k) const { return indices_[k]; }
  const std::vector<SameSeries>& same(size_t k) const { return same_[k]; }
  // Into `master`, whose arrays are reused from one series to the next.
  void masterFor(size_t k, Master* master) const;

 private:
  std::vector<SeriesIndices> indices_;
  std::vector<std::vector<SameSeries>> same_;
  MasterSums sums_;
};

// What a report draws of a series: its Baillie-Pilcher log indices and its
// master's, the master's over the series' years and `lags` years on either
// side (empty for a series without values).
struct SeriesCurves {
  YearValues own;
  YearValues master;
};

// Series k of `series` checked exactly as checkFile checks it against the
// file's other series, for a file of which only that series is wanted.
SeriesCheck checkOneOfFile(const std::vector<RingSeries>& series, size_t k, const LagOptions& options);

// How many of the series tested the master matches at their years (shift 0
// a match). A master that matches fewer than a quarter of five or more is
// no master for them: nothing it says of another dating can be trusted.
struct MasterFit {
  int tested = 0;
  int matched = 0;
  bool fitsFew() const { return tested >= 5 && 4 * matched < tested; }
};
MasterFit masterFitOf(const std::vector<SeriesCheck>& checks, double minimumT);

// With `curves`, each series' curves are added to it in file order. Against
// a master that fits few of them, no series is told another dating: a shift
// or a break is withheld, and no segment marked "!".
std::vector<SeriesCheck> checkFile(const std::vector<RingSeries>& series, const MasterFile& master,
                                   const LagOptions& options, std::vector<SeriesCurves>* curves = nullptr);

}  // namespace rwm
