#pragma once
// How large a Pearson r must be before it counts as more than chance: the
// one-tailed bound at p < 0.01 for a number of pairs, from Student's t with
// pairs - 2 degrees of freedom.
#include <cstddef>
#include <vector>

namespace rwm {

// t with `degrees` degrees of freedom that is exceeded with probability
// 0.01, by the Cornish-Fisher expansion of the normal quantile in powers of
// 1 / degrees: within 0.001 from 8 degrees of freedom on, closer with more.
double studentT99(int degrees);
// The same for probability 0.05.
double studentT95(int degrees);

// The r that a correlation of `pairs` pairs must reach to be significant at
// one-tailed p < 0.01: r = t / sqrt(pairs - 2 + t*t). 0.33 at 50 pairs. For
// fewer than 3 pairs no r is significant: 2 (above any r).
double criticalR99(int pairs);

// The chance that a standard normal value exceeds `z`.
double normalUpperTail(double z);

// The tBP a dating other than the series' own must reach when `tries` such
// datings are tried: the value that chance exceeds as often, over all the
// tries together, as it exceeds `minimumT` at the series' own years alone,
// on the normal curve (tBP of 30 or more years is close to normal). 4.23 for
// a threshold of 3.5 and 20 other shifts; `minimumT` itself for one try.
double suggestionBar(double minimumT, int tries);

// The same at one-tailed p < 0.05: 0.23 at 50 pairs.
double criticalR95(int pairs);

// criticalR99 for 0 to `maxPairs` pairs, looked up as a lag search asks for
// it at every segment and shift.
class CriticalR {
 public:
  explicit CriticalR(int maxPairs);
  double operator()(int pairs) const {
    return pairs >= 0 && pairs < static_cast<int>(bound_.size()) ? bound_[static_cast<size_t>(pairs)]
                                                                   : criticalR99(pairs);
  }

 private:
  std::vector<double> bound_;
};

}  // namespace rwm
