/*
 * Ranks each checked series by how much it needs a look, then lists those that do. lookRank takes
 * the rank from the verdict, falling back to the segment marks only for AtItsYears and TooShort.
 * lookOrder stable-sorts the positions by rank, then by the suggestion's tBP.
 */
#include "crossdate/look_order.h"

#include <algorithm>

namespace rwm {

LookRank lookRank(const SeriesCheck& c) {
  if (!c.tested) return LookRank::None;
  switch (c.verdict.kind) {
    case VerdictKind::DatesBetter:
    case VerdictKind::Break:
      return suggestionOf(c).weak() ? LookRank::WeaklySuggested : LookRank::Suggested;
    case VerdictKind::NoConvincingMatch:
      return LookRank::NoMatch;
    case VerdictKind::AtItsYears:
    case VerdictKind::TooShort:
      break;
  }
  // Either kind of segment mark makes such a series MarkedOnly.
  const bool marked =
      c.markedSegments(SegmentMark::BetterElsewhere) > 0 || c.markedSegments(SegmentMark::NoSignificantShift) > 0;
  return marked ? LookRank::MarkedOnly : LookRank::None;
}

std::vector<size_t> lookOrder(const std::vector<SeriesCheck>& checks) {
  std::vector<size_t> order;
  for (size_t k = 0; k < checks.size(); ++k)
    if (needsALook(checks[k])) order.push_back(k);
  // a suggestion's strength is its tBP; the series without one keep file order
  auto strength = [&](size_t k) {
    const Suggestion s = suggestionOf(checks[k]);
    return s.made ? s.t : 0.0;
  };
  // Ties of rank and strength keep file order: two NoMatch series both have strength 0.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const LookRank ra = lookRank(checks[a]), rb = lookRank(checks[b]);
    if (ra != rb) return ra < rb;
    return strength(a) > strength(b);
  });
  return order;
}

}  // namespace rwm
