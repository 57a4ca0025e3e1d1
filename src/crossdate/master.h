#pragma once
// What a series is compared with. For each statistic the master holds, per
// year, the same kind of index as the series: by default the mean of that
// index over the file's other series that have one in that year (the series
// itself left out), or the index of a chronology's values.
#include <vector>

#include "crossdate/index_side.h"
#include "crossdate/ring_series.h"
#include "crossdate/year_values.h"

namespace rwm {

// A series' indices, computed once.
struct SeriesIndices {
  YearValues logBp;      // Baillie-Pilcher log indices
  YearValues hollstein;  // Hollstein indices
  std::vector<char> usable;  // per year: a usable width
};

SeriesIndices seriesIndices(const RingSeries& series);

struct Master {
  YearValues logBp;
  IndexSide logBpSide;  // logBp's values, as the lag search takes them
  YearValues hollstein;
  std::vector<char> covered;  // per year of logBp: some width of the master's series is usable
};

// Sums of every series' indices per year, over the years of the whole file.
class MasterSums {
 public:
  explicit MasterSums(const std::vector<SeriesIndices>& all);
  // The mean over every series but `own`, which must be one of those summed,
  // into `master` (its arrays reused from one series to the next).
  void leaveOneOut(const SeriesIndices& own, Master* master) const;
  // The mean over every series but those of `out`, each one of those summed
  // and none twice: a series with those that are the same as it, or the
  // series of a master file that are the same as the series checked.
  void leaveOut(const std::vector<const SeriesIndices*>& out, Master* master) const;

 private:
  int firstYear_ = 0;
  std::vector<double> bpSum_, hoSum_;
  std::vector<int> bpCount_, hoCount_, usableCount_;
};

// A chronology as the master: its values indexed as a series' widths are.
Master chronologyMaster(const RingSeries& chronology);

}  // namespace rwm
