#pragma once
// Which series a lab should look at first. A named break or shift is the
// most a check can tell, so it comes first, a weak one after the firm ones;
// then the series that match nowhere; then those with marked segments only.
#include <cstddef>
#include <vector>

#include "crossdate/series_check.h"

namespace rwm {

enum class LookRank { Suggested, WeaklySuggested, NoMatch, MarkedOnly, None };

// None for a series that dates at its years with no segment marked, and for
// one not tested.
LookRank lookRank(const SeriesCheck& check);

inline bool needsALook(const SeriesCheck& check) { return lookRank(check) != LookRank::None; }

// The positions of the series that need a look, strongest first: by rank,
// suggestions by their tBP (the highest first), the rest in file order.
std::vector<size_t> lookOrder(const std::vector<SeriesCheck>& checks);

}  // namespace rwm
