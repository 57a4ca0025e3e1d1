/*
 * Tests how a lag search becomes a verdict. A helper builds synthetic searches over shifts -3 to
 * +3, each with a chosen tBP and number of Glk stars, and verdictOf must pick no match, the
 * series' own years, or a better shift, using the threshold, the 1.0 margin over shift 0, the bar
 * that grows with the shifts tried, and tie rules. Further tests cover segmentsAgreeOn, which
 * decides whether a whole shift holds throughout, and breakConvinces, which judges a break in the
 * series from its two parts, the series mended at the break and the whole-series verdict.
 */
#include "crossdate/verdict.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace rwm {
namespace {

// Shifts -3 to +3 over 100 years; those not given have tBP 0.5 and no
// significant Glk.
LagSearch shifts(const std::map<int, std::pair<double, int>>& tAndStars, int overlapAtZero = 100) {
  // The bestShift and hasBest fields stay unset here, so verdictOf must find its answer from the
  // shifts list alone. Each shift's tbp.n equals its overlap, which lets overlapAtZero shorten
  // shift 0 by itself.
  LagSearch search;
  for (int shift = -3; shift <= 3; ++shift) {
    ShiftResult s;
    s.shift = shift;
    s.overlap = shift == 0 ? overlapAtZero : 100;
    s.tbp.defined = true;
    s.tbp.n = s.overlap;
    const auto given = tAndStars.find(shift);
    s.tbp.t = given == tAndStars.end() ? 0.5 : given->second.first;
    s.glk.defined = true;
    s.glk.stars = given == tAndStars.end() ? 0 : given->second.second;
    search.shifts.push_back(s);
  }
  return search;
}

// Traces with the default threshold of 3.5: shift 0 at 4.0 and -3 at 9.0 with one star gives
// better(-3), since 9.0 is at least 1.0 above 4.0 and above the bar. +1 at 3.7 over an unmatched 0
// at 3.2 is only 0.5 above, so there is no match. Among shifts -1 and +1, both at 9.0, the earlier
// one in the list wins. A difference of 1e-12 counts as a tie, but 1e-4 does not.
TEST(Verdict, FromTheMatchesAndTheMarginOverShift0) {
  const Verdict at{VerdictKind::AtItsYears, 0};
  const Verdict none{VerdictKind::NoConvincingMatch, 0};
  auto better = [](int shift) { return Verdict{VerdictKind::DatesBetter, shift}; };
  struct Case {
    const char* what;
    std::map<int, std::pair<double, int>> tAndStars;  // shift: (tBP, Glk stars)
    Verdict verdict;
    double minimumT = 3.5;
  };
  const Case cases[] = {
      {"a match at 0, nothing better", {{0, {6.0, 3}}, {2, {5.5, 3}}}, at},
      {"the threshold itself", {{0, {3.5, 1}}}, at},
      {"just below it", {{0, {3.49, 3}}}, none},
      {"a higher threshold", {{0, {3.7, 3}}}, none, 4.0},
      {"better at +2", {{0, {2.0, 0}}, {2, {8.0, 3}}}, better(2)},
      {"better at -3, though 0 matches", {{0, {4.0, 2}}, {-3, {9.0, 1}}}, better(-3)},
      {"the margin's edge: 1.0 above", {{0, {4.0, 3}}, {1, {5.0, 2}}}, better(1)},
      {"the margin's edge: just under 1.0", {{0, {4.0, 3}}, {1, {4.99, 2}}}, at},
      {"no shift reaches the threshold", {{0, {2.0, 1}}, {1, {3.4, 3}}, {-2, {2.9, 3}}}, none},
      {"t above the threshold, Glk not significant", {{0, {2.0, 0}}, {1, {7.0, 0}}}, none},
      {"at 0 too", {{0, {7.0, 0}}}, none},
      {"the best tBP does not match, another shift does", {{0, {2.0, 0}}, {3, {9.0, 0}}, {-2, {6.0, 2}}}, better(-2)},
      {"a match not 1.0 above an unmatched 0", {{0, {3.2, 3}}, {1, {3.7, 1}}}, none},
      {"equal matches: the first of the nearer", {{0, {2.0, 0}}, {1, {9.0, 3}}, {-1, {9.0, 3}}}, better(-1)},
      {"nearer wins a tie with a farther one", {{0, {2.0, 0}}, {-3, {9.0, 3}}, {2, {9.0, 3}}}, better(2)},
      {"a tie within rounding", {{0, {2.0, 0}}, {-3, {9.000000000001, 3}}, {2, {9.0, 3}}}, better(2)},
      {"more than rounding above", {{0, {2.0, 0}}, {-3, {9.0001, 3}}, {2, {9.0, 3}}}, better(-3)},
      // with the 6 shifts of -3 to +3 besides 0 the bar is 3.95
      {"1.0 above 0 but under the bar", {{0, {1.0, 0}}, {2, {3.9, 3}}}, none},
      {"at the bar", {{0, {1.0, 0}}, {2, {4.0, 3}}}, better(2)},
  };
  for (const Case& c : cases) {
    const Verdict v = verdictOf(shifts(c.tAndStars), c.minimumT);
    EXPECT_EQ(c.verdict.kind, v.kind) << c.what;
    EXPECT_EQ(c.verdict.shift, v.shift) << c.what;
  }
  // Six shifts are tried besides 0, so the bar rises from 3.5 to about 3.95. That is why 3.9 fails
  // and 4.0 passes in the last two cases above.
  EXPECT_NEAR(3.95, suggestionBarFor(shifts({}), 3.5), 0.005);
  // shift 0 not tried (too few years there): nothing to be better than
  const Verdict v = verdictOf(shifts({{0, {2.0, 0}}, {1, {9.0, 3}}}, 29), 3.5);
  // An overlap of 29 at shift 0 leaves that shift untried. With no result at the series' own years
  // to beat, even +1 at 9.0 with three stars gives no convincing match.
  EXPECT_EQ(VerdictKind::NoConvincingMatch, v.kind);
}

SegmentResult segmentBestAt(int shift, bool significant) {
  SegmentResult s;
  s.hasBest = true;
  s.bestShift = shift;
  s.significant = significant;
  return s;
}

// A whole shift is "throughout" when every segment that matches anywhere
// matches best there: the first year was typed wrong.
TEST(Verdict, EverySegmentThatMatchesAgreesOnTheShift) {
  // A segment that is not significant does not count for or against the shift, but a single
  // significant segment best at another shift spoils the agreement. An empty list, or one with no
  // significant segment, never agrees.
  EXPECT_TRUE(segmentsAgreeOn({segmentBestAt(-3, true), segmentBestAt(-3, true), segmentBestAt(5, false)}, -3));
  EXPECT_FALSE(segmentsAgreeOn({segmentBestAt(-3, true), segmentBestAt(0, true)}, -3)) << "a part at its years";
  EXPECT_FALSE(segmentsAgreeOn({segmentBestAt(2, false)}, -3)) << "none matches";
  EXPECT_FALSE(segmentsAgreeOn({}, 1));
  LagSearch search = shifts({{0, {2.0, 0}}, {-3, {9.0, 3}}});
  search.segments = {segmentBestAt(-3, true), segmentBestAt(-3, true)};
  EXPECT_TRUE(verdictOf(search, 3.5).throughout);
  search.segments.push_back(segmentBestAt(0, true));
  EXPECT_FALSE(verdictOf(search, 3.5).throughout);
}

// fit holds the part's result at its own shift and atOther its result at the other part's shift.
// The Glk values span pairs - 1 intervals, with 3 stars at the part's own shift and none at the
// other.
SeriesPart part(int shift, int pairs, double r, double rAtOther, double glk = 70, double glkAtOther = 50) {
  SeriesPart p;
  p.shift = shift;
  p.fit = {true, pairs, r, 5};
  p.atOther = {true, pairs, rAtOther, 0};
  p.glk = {true, pairs - 1, glk, 3};
  p.glkAtOther = {true, pairs - 1, glkAtOther, 0};
  return p;
}

TEST(Verdict, ABreakOnlyOnEvidenceBeyondEveryWholeDatingWithBothPartsFitting) {
  const Glk mendedGlk{true, 150, 72, 3};
  struct Case {
    const char* what;
    double mended;
    SeriesPart before, after;
    std::map<int, std::pair<double, int>> whole;  // shift: (tBP, Glk stars)
    bool convinces;
    Glk glk;
  };
  const Case cases[] = {
      {"both parts fit, well above every whole dating", 9.0, part(0, 70, 0.6, 0.1), part(1, 80, 0.55, 0.0),
       {{0, {5.0, 2}}, {1, {6.5, 3}}}, true, mendedGlk},
      {"under the bar of a suggestion", 3.9, part(0, 70, 0.6, 0.1), part(1, 80, 0.55, 0.0), {{0, {1.0, 0}}}, false,
       mendedGlk},
      {"Glk of the series mended not significant", 9.0, part(0, 70, 0.6, 0.1), part(1, 80, 0.55, 0.0),
       {{0, {5.0, 2}}}, false, Glk{true, 150, 52, 0}},
      {"less than the margin above its years", 9.0, part(0, 70, 0.6, 0.1), part(1, 80, 0.55, 0.0),
       {{0, {8.5, 3}}}, false, mendedGlk},
      {"a part not significant", 9.0, part(0, 30, 0.2, -0.1), part(1, 80, 0.55, 0.0), {{0, {5.0, 2}}}, false,
       mendedGlk},
      {"a part nearly as good at the other shift, by r and Glk", 9.0, part(0, 70, 0.6, 0.55, 62, 60),
       part(1, 80, 0.55, 0.0),
       {{0, {5.0, 2}}, {1, {6.5, 3}}}, false, mendedGlk},
      {"near a whole shift, the parts' changes telling", 7.0, part(0, 30, 0.5, 0.45, 72, 55),
       part(1, 80, 0.55, 0.5, 80, 50), {{0, {1.0, 0}}, {1, {6.5, 3}}}, true, mendedGlk},
      {"near a whole shift, one part's changes as good a year off", 7.0, part(0, 30, 0.5, 0.45, 62, 60),
       part(1, 80, 0.55, 0.5, 80, 50), {{0, {1.0, 0}}, {1, {6.5, 3}}}, false, mendedGlk},
      {"not above the whole shift", 6.5, part(0, 30, 0.5, 0.45, 72, 55), part(1, 80, 0.55, 0.5, 80, 50),
       {{0, {1.0, 0}}, {1, {6.5, 3}}}, false, mendedGlk},
  };
  for (const Case& c : cases) {
    RingBreak b;
    b.found = true;
    b.year = 1762;
    b.before = c.before;
    b.after = c.after;
    b.mended = {true, 150, 0.6, c.mended};
    const LagSearch search = shifts(c.whole);
    LagSearch best = search;
    // The strict > keeps the first of equal tBP, and since shifts run from -3 upwards, the lowest
    // such shift becomes best.
    for (const ShiftResult& s : search.shifts)
      if (!best.hasBest || s.tbp.t > best.bestT) {
        best.hasBest = true;
        best.bestShift = s.shift;
        best.bestT = s.tbp.t;
      }
    const Verdict whole = verdictOf(best, 3.5);
    EXPECT_EQ(c.convinces, breakConvinces(b, c.glk, best, whole, 3.5)) << c.what;
  }
  RingBreak none;
  // A default RingBreak was never found, so it cannot convince whatever the rest of the evidence
  // says.
  EXPECT_FALSE(breakConvinces(none, mendedGlk, shifts({}), Verdict{VerdictKind::AtItsYears}, 3.5));
}

}  // namespace
}  // namespace rwm
