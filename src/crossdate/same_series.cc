#include "crossdate/same_series.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "crossdate/indices.h"

namespace rwm {
namespace {

// The years where the years two series share can begin or end: each
// series' first year and the year after its last, ascending.
std::vector<int> boundaryYears(std::initializer_list<const std::vector<RingSeries>*> files) {
  std::vector<int> years;
  for (const std::vector<RingSeries>* file : files)
    for (const RingSeries& s : *file) {
      years.push_back(s.widths.firstYear);
      years.push_back(s.widths.lastYear() + 1);
    }
  std::sort(years.begin(), years.end());
  years.erase(std::unique(years.begin(), years.end()), years.end());
  return years;
}

// A series' widths with the sums of its usable widths up to each boundary
// year within it, which give its mean and spread over any run of years that
// two series share, at once and in little memory.
struct Prepared {
  int firstYear = 0;
  const std::vector<double>* widths = nullptr;
  const std::vector<int>* boundaries = nullptr;
  size_t firstBoundary = 0;  // the index of firstYear among the boundaries
  std::vector<double> sum, sumSquares;  // from firstYear to each boundary year from it on
  std::vector<long> unusable;  // positions, ascending

  Prepared(const RingSeries& series, const std::vector<int>& years)
      : firstYear(series.widths.firstYear), widths(&series.widths.values), boundaries(&years) {
    const size_t n = widths->size();
    const double* w = widths->data();
    firstBoundary = static_cast<size_t>(std::lower_bound(years.begin(), years.end(), firstYear) - years.begin());
    double running = 0, runningSquares = 0;
    bool gaps = false;
    size_t i = 0;
    const long lastBoundary = static_cast<long>(firstYear) + static_cast<long>(n);  // the year after its last
    for (size_t k = firstBoundary; k < years.size() && years[k] <= lastBoundary; ++k) {
      // up to the boundary with nothing in the loop that could make the sums leave the registers
      for (const size_t to = static_cast<size_t>(years[k] - firstYear); i < to; ++i) {
        const bool usable = usableWidth(w[i]);
        gaps |= !usable;
        const double v = usable ? w[i] : 0;
        running += v;
        runningSquares += v * v;
      }
      sum.push_back(running);
      sumSquares.push_back(runningSquares);
    }
    if (gaps)
      for (size_t i = 0; i < n; ++i)
        if (!usableWidth(w[i])) unusable.push_back(static_cast<long>(i));
  }
  int lastYear() const { return firstYear + static_cast<int>(widths->size()) - 1; }
  bool gapIn(long begin, long end) const {
    auto gap = std::lower_bound(unusable.begin(), unusable.end(), begin);
    return gap != unusable.end() && *gap < end;
  }
  // Over the years from..to-1, both boundary years within the series.
  void sums(int from, int to, double* s, double* ss) const {
    const auto at = [&](int year) {
      return static_cast<size_t>(std::lower_bound(boundaries->begin(), boundaries->end(), year) - boundaries->begin()) -
             firstBoundary;
    };
    const size_t f = at(from), t = at(to);
    *s = sum[t] - sum[f];
    *ss = sumSquares[t] - sumSquares[f];
  }
};

// The two series over the years both have, or nothing when they are not the
// same. The test of r stops as soon as the years seen rule it out: with both
// sides standardised over the shared years, sum((za - zb)^2) = 2n(1 - r), so
// r >= sameSeriesR leaves at most 2n(1 - sameSeriesR) for all the years.
bool compare(const Prepared& a, const Prepared& b, SameSeries* same) {
  const int first = std::max(a.firstYear, b.firstYear);
  const int last = std::min(a.lastYear(), b.lastYear());
  if (last - first + 1 < sameSeriesMinimumYears) return false;
  const double* x = a.widths->data() + (first - a.firstYear);
  const double* y = b.widths->data() + (first - b.firstYear);
  const long length = last - first + 1;
  const long ax = first - a.firstYear, by = first - b.firstYear;
  double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0;
  const bool gaps = a.gapIn(ax, ax + length) || b.gapIn(by, by + length);
  if (!gaps) {
    n = static_cast<double>(length);
    a.sums(first, last + 1, &sx, &sxx);
    b.sums(first, last + 1, &sy, &syy);
  } else {
    for (long i = 0; i < length; ++i)
      if (usableWidth(x[i]) && usableWidth(y[i])) {
        n += 1;
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        syy += y[i] * y[i];
      }
  }
  if (n < sameSeriesMinimumYears) return false;
  const double varX = sxx - sx * sx / n, varY = syy - sy * sy / n;
  const bool spread = varX > 0 && varY > 0;
  const double mx = sx / n, my = sy / n;
  const double ix = spread ? std::sqrt(n / varX) : 0, iy = spread ? std::sqrt(n / varY) : 0;
  const double allowed = 2 * n * (1 - sameSeriesR) * (1 + 1e-9);
  auto usable = [&](long i) { return !gaps || (usableWidth(x[i]) && usableWidth(y[i])); };
  // Most pairs differ in their first shared year.
  bool identical = true;
  for (long i = 0; i < length && identical; ++i) identical = !usable(i) || std::fabs(x[i] - y[i]) < sameWidth;
  if (!identical && !spread) return false;
  double apart = 0, sxy = 0;
  constexpr long run = 8;  // years added up between two looks at the bound
  for (long from = 0; from < length; from += run) {
    const long to = std::min(length, from + run);
    for (long i = from; i < to; ++i) {
      if (!usable(i)) continue;
      const double d = (x[i] - mx) * ix - (y[i] - my) * iy;
      apart += d * d;
      sxy += x[i] * y[i];
    }
    if (!identical && apart > allowed) return false;
  }
  same->sharedYears = static_cast<int>(n);
  same->identical = identical;
  same->r = identical ? 1 : (sxy - sx * sy / n) / std::sqrt(varX * varY);
  return identical || same->r >= sameSeriesR;
}

}  // namespace

std::vector<std::vector<SameSeries>> sameSeriesWithin(const std::vector<RingSeries>& file) {
  const std::vector<int> years = boundaryYears({&file});
  std::vector<Prepared> prepared;
  prepared.reserve(file.size());
  for (const RingSeries& s : file) prepared.emplace_back(s, years);
  std::vector<std::vector<SameSeries>> same(file.size());
  for (size_t i = 0; i < file.size(); ++i)
    for (size_t j = i + 1; j < file.size(); ++j) {
      SameSeries found;
      if (!compare(prepared[i], prepared[j], &found)) continue;
      found.other = j;
      same[i].push_back(found);
      found.other = i;
      same[j].push_back(found);
    }
  return same;  // each list in file order: those before a series were found first
}

std::vector<SameSeries> sameSeriesAs(const std::vector<RingSeries>& file, size_t k) {
  const std::vector<int> years = boundaryYears({&file});
  const Prepared own(file.at(k), years);
  std::vector<SameSeries> same;
  for (size_t j = 0; j < file.size(); ++j) {
    if (j == k) continue;
    // compared in the order sameSeriesWithin compares them, the earlier first
    const Prepared other(file[j], years);
    SameSeries found;
    if (!(j < k ? compare(other, own, &found) : compare(own, other, &found))) continue;
    found.other = j;
    same.push_back(found);
  }
  return same;
}

std::vector<std::vector<SameSeries>> sameSeriesIn(const std::vector<RingSeries>& file,
                                                  const std::vector<RingSeries>& other) {
  const std::vector<int> years = boundaryYears({&file, &other});
  std::vector<Prepared> theirs;
  theirs.reserve(other.size());
  for (const RingSeries& s : other) theirs.emplace_back(s, years);
  std::vector<std::vector<SameSeries>> same(file.size());
  for (size_t i = 0; i < file.size(); ++i) {
    const Prepared mine(file[i], years);
    for (size_t j = 0; j < other.size(); ++j) {
      SameSeries found;
      if (!compare(mine, theirs[j], &found)) continue;
      found.other = j;
      same[i].push_back(found);
    }
  }
  return same;
}

}  // namespace rwm
