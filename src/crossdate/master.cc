/*
 * Builds the master a series is compared with. seriesIndices turns a series' widths into its two
 * index series and per-year usable flags. MasterSums adds every series' indices, counts and usable
 * flags per calendar year once. leaveOneOut and leaveOut then get each master as the file's mean
 * less the left-out series' share, without summing the others again. chronologyMaster indexes one
 * chronology instead.
 */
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
  // The span runs from the earliest first year to the latest last year of the series that have
  // indices; the long start values lie beyond any int year.
  long first = LONG_MAX, last = LONG_MIN;
  for (const SeriesIndices& s : all) {
    if (s.logBp.size() == 0) continue;
    first = std::min<long>(first, s.logBp.firstYear);
    last = std::max<long>(last, s.logBp.lastYear());
  }
  // No series has an index: the sums stay empty, and every master made from them has no years.
  if (first > last) return;
  firstYear_ = static_cast<int>(first);
  const size_t span = static_cast<size_t>(last - first + 1);
  bpSum_.assign(span, 0);
  hoSum_.assign(span, 0);
  bpCount_.assign(span, 0);
  hoCount_.assign(span, 0);
  usableCount_.assign(span, 0);
  // A series with no values has no usable entries, so the inner loop adds nothing for it and its
  // offset goes unused.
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

void MasterSums::leaveOneOut(const SeriesIndices& own, Master* master) const {
  const size_t span = bpSum_.size();
  master->logBp.firstYear = master->hollstein.firstYear = firstYear_;
  master->logBp.values.resize(span);
  master->hollstein.values.resize(span);
  master->covered.resize(span);
  double* bp = master->logBp.values.data();
  double* ho = master->hollstein.values.data();
  char* covered = master->covered.data();
  // A year where no remaining series has a value gets noValue rather than 0/0.
  auto mean = [](double sum, int count) { return count > 0 ? sum / count : noValue; };
  // The builder takes the values in year order, so each year is appended once, from first to last.
  IndexSide::Builder side(&master->logBpSide, static_cast<long>(span));
  auto everySeries = [&](size_t from, size_t to) {
    for (size_t k = from; k < to; ++k) {
      bp[k] = mean(bpSum_[k], bpCount_[k]);
      side.append(bp[k]);
      ho[k] = mean(hoSum_[k], hoCount_[k]);
      covered[k] = usableCount_[k] > 0;
    }
  };
  // A series without a width set no bound of the span and takes nothing
  // from it; the years of any other lie within the span: before and after
  // them every series counts, within them all but `own`. In order, for the side.
  if (own.usable.empty()) {
    everySeries(0, span);
    return;
  }
  const size_t ownFirst = static_cast<size_t>(own.logBp.firstYear - firstYear_);
  const size_t ownEnd = ownFirst + own.usable.size();
  everySeries(0, ownFirst);
  for (size_t k = ownFirst; k < ownEnd; ++k) {
    const size_t i = k - ownFirst;
    const double ownBp = own.logBp.values[i], ownHo = own.hollstein.values[i];
    const bool hasBp = hasValue(ownBp), hasHo = hasValue(ownHo);
    // The bool counts as 1. Sum 4.2 over 3 series with own 1.2 gives (4.2 - 1.2) / 2 = 1.5.
    bp[k] = mean(bpSum_[k] - (hasBp ? ownBp : 0), bpCount_[k] - hasBp);
    side.append(bp[k]);
    ho[k] = mean(hoSum_[k] - (hasHo ? ownHo : 0), hoCount_[k] - hasHo);
    // The year stays covered where another series has a usable width in it.
    covered[k] = usableCount_[k] - own.usable[i] > 0;
  }
  everySeries(ownEnd, span);
}

void MasterSums::leaveOut(const std::vector<const SeriesIndices*>& out, Master* master) const {
  // One series left out takes leaveOneOut, which needs no extra per-year arrays.
  if (out.size() == 1) {
    leaveOneOut(*out.front(), master);
    return;
  }
  const size_t span = bpSum_.size();
  // Per year, what the left-out series add, summed from their own indices just as the constructor
  // built the totals.
  std::vector<double> bpOut(span, 0), hoOut(span, 0);
  std::vector<int> bpCountOut(span, 0), hoCountOut(span, 0), usableOut(span, 0);
  for (const SeriesIndices* s : out) {
    if (s->usable.empty()) continue;  // it set no bound of the span
    const size_t offset = static_cast<size_t>(s->logBp.firstYear - firstYear_);
    for (size_t i = 0; i < s->usable.size(); ++i) {
      const size_t k = offset + i;
      usableOut[k] += s->usable[i];
      if (hasValue(s->logBp.values[i])) {
        bpOut[k] += s->logBp.values[i];
        ++bpCountOut[k];
      }
      if (hasValue(s->hollstein.values[i])) {
        hoOut[k] += s->hollstein.values[i];
        ++hoCountOut[k];
      }
    }
  }
  master->logBp.firstYear = master->hollstein.firstYear = firstYear_;
  master->logBp.values.resize(span);
  master->hollstein.values.resize(span);
  master->covered.resize(span);
  auto mean = [](double sum, int count) { return count > 0 ? sum / count : noValue; };
  IndexSide::Builder side(&master->logBpSide, static_cast<long>(span));
  for (size_t k = 0; k < span; ++k) {
    // nothing taken out: the sum as it stands, as leaveOneOut keeps it
    master->logBp.values[k] = bpCountOut[k] ? mean(bpSum_[k] - bpOut[k], bpCount_[k] - bpCountOut[k])
                                            : mean(bpSum_[k], bpCount_[k]);
    side.append(master->logBp.values[k]);
    master->hollstein.values[k] = hoCountOut[k] ? mean(hoSum_[k] - hoOut[k], hoCount_[k] - hoCountOut[k])
                                                : mean(hoSum_[k], hoCount_[k]);
    // A year is covered only where some series outside `out` has a usable width.
    master->covered[k] = usableCount_[k] - usableOut[k] > 0;
  }
}

// The chronology's values go through the same index functions as widths; its usable flags serve as
// covered.
Master chronologyMaster(const RingSeries& chronology) {
  SeriesIndices indices = seriesIndices(chronology);
  const IndexSide side(indices.logBp.values);
  return {std::move(indices.logBp), side, std::move(indices.hollstein), std::move(indices.usable)};
}

}  // namespace rwm
