#pragma once
// What the check says of a series' dating. A shift is a match when its tBP
// reaches the threshold and Glk is significant (p < 0.05) there. A series
// dates at its years when shift 0 is a match and nothing else is suggested.
// Another dating is suggested only on evidence beyond what chance gives one
// of the many datings tried (suggestionBar): it dates better at +k years
// when shift k is a match at least flagMargin above shift 0 and reaches the
// bar (the best such shift, the nearer to 0 on a tie); it has a ring missed
// or counted twice when the series mended at a break is such a match, more
// than breakMargin above its years and above any whole shift, and each part
// fits at its own shift (see breakConvinces). Otherwise there is no
// convincing match, and nothing is suggested.
#include "crossdate/glk.h"
#include "crossdate/lag_search.h"
#include "crossdate/ring_break.h"

namespace rwm {

enum class VerdictKind { AtItsYears, DatesBetter, Break, NoConvincingMatch, TooShort };

struct Verdict {
  VerdictKind kind = VerdictKind::TooShort;
  int shift = 0;            // DatesBetter: the years to add to the series' dating
  bool throughout = false;  // DatesBetter: each segment that matches anywhere matches best at `shift`
  int breakYear = 0;        // Break: the later part's first year, as dated now
  int shiftBefore = 0;      // Break: the shifts of the two parts
  int shiftAfter = 0;
};

// The tBP the series mended at a break must stand above its tBP at its years
// and at its best whole shift: the margin a shift needs over shift 0. Chosen
// by the seeded trial of the tests (see doc/crossdating.md) with the rule for its
// parts below: it keeps false breaks on series that date cleanly under 2 %.
inline constexpr double breakMargin = flagMargin;
// A part of a break must fit at its shift by this much more r than at the
// other part's.
inline constexpr double partMargin = 0.1;
// ... or, where the series mended stands less than breakMargin above a whole
// shift, by this much more Glk (in percent).
inline constexpr double partGlkMargin = 5;

// The bar of a suggestion for the shifts a search tried: every shift but 0.
double suggestionBarFor(const LagSearch& search, double minimumT);

// From the whole series at each shift; the Glk of each shift whose tBP
// reaches `minimumT` must be in `search`. AtItsYears, DatesBetter (with
// `throughout` from the segments) or NoConvincingMatch.
Verdict verdictOf(const LagSearch& search, double minimumT);

// A part of a break fits at its own shift: its r is significant for its
// pairs (one-tailed p < 0.05) and partMargin above its r at the other part's.
bool partFits(const SeriesPart& part);

// Whether `ringBreak`, with `glk` of its two parts at their shifts, is to be
// suggested over `whole`, the verdict from the whole series: the series
// mended there is a match (Glk significant), reaches the bar of a suggestion
// and stands breakMargin above its years; and either it stands breakMargin
// above every whole shift too and each part fits, or it stands above every
// whole shift and each part's r is significant and its Glk partGlkMargin
// above its Glk at the other part's shift.
bool breakConvinces(const RingBreak& ringBreak, const Glk& glk, const LagSearch& search, const Verdict& whole,
                    double minimumT);

// Each segment that matches anywhere (its r significant at some shift)
// matches best at `shift`, and one does.
bool segmentsAgreeOn(const std::vector<SegmentResult>& segments, int shift);

}  // namespace rwm
