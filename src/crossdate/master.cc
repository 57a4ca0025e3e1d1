#include "crossdate/master.h"

#include <algorithm>
#include <climits>

#include "crossdate/indices.h"

namespace rwm {

SeriesIndices seriesIndices(const RingSeries& series) {
  const YearValues& w = series.widths;
  SeriesIndices indices;
  indices.logBp = {w.firstYear, baillieLogIndices(w.values)};
  indices.hollstein = {w.firstYear, hollsteinIndices(w.values)};
  indices.usable.reserve(w.values.size());
  for (double width : w.values) indices.usable.push_back(usableWidth(width));
  return indices;
}

MasterSums::MasterSums(const std::vector<SeriesIndices>& all) {
  long first = LONG_MAX, last = LONG_MIN;
  for (const SeriesIndices& s : all) {
    if (s.logBp.size() == 0) continue;
    first = std::min<long>(first, s.logBp.firstYear);
    last = std::max<long>(last, s.logBp.lastYear());
  }
  if (first > last) return;
  firstYear_ = static_cast<int>(first);
  const size_t span = static_cast<size_t>(last - first + 1);
  bpSum_.assign(span, 0);
  hoSum_.assign(span, 0);
  bpCount_.assign(span, 0);
  hoCount_.assign(span, 0);
  usableCount_.assign(span, 0);
  for (const SeriesIndices& s : all) {
    const size_t offset = static_cast<size_t>(s.logBp.firstYear - first);
    for (size_t i = 0; i < s.usable.size(); ++i) {
      const size_t k = offset + i;
      usableCount_[k] += s.usable[i];
      if (hasValue(s.logBp.values[i])) {
        bpSum_[k] += s.logBp.values[i];
        ++bpCount_[k];
      }
      if (hasValue(s.hollstein.values[i])) {
        hoSum_[k] += s.hollstein.values[i];
        ++hoCount_[k];
      }
    }
  }
}

Master MasterSums::leaveOneOut(const SeriesIndices& own) const {
  const size_t span = bpSum_.size();
  Master master;
  master.logBp = {firstYear_, std::vector<double>(span, noValue)};
  master.hollstein = {firstYear_, std::vector<double>(span, noValue)};
  master.covered.assign(span, 0);
  for (size_t k = 0; k < span; ++k) {
    const int year = firstYear_ + static_cast<int>(k);
    const double ownBp = own.logBp.at(year), ownHo = own.hollstein.at(year);
    const long i = static_cast<long>(year) - own.logBp.firstYear;
    const bool ownUsable = i >= 0 && i < static_cast<long>(own.usable.size()) && own.usable[i];
    const int bpCount = bpCount_[k] - hasValue(ownBp);
    const int hoCount = hoCount_[k] - hasValue(ownHo);
    if (bpCount > 0) master.logBp.values[k] = (bpSum_[k] - (hasValue(ownBp) ? ownBp : 0)) / bpCount;
    if (hoCount > 0)
      master.hollstein.values[k] = (hoSum_[k] - (hasValue(ownHo) ? ownHo : 0)) / hoCount;
    master.covered[k] = usableCount_[k] - ownUsable > 0;
  }
  return master;
}

Master chronologyMaster(const RingSeries& chronology) {
  SeriesIndices indices = seriesIndices(chronology);
  return {std::move(indices.logBp), std::move(indices.hollstein), std::move(indices.usable)};
}

}  // namespace rwm
