#include "crossdate/verdict.h"

#include "crossdate/check_words.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace rwm {
namespace {

// Shifts -3 to +3 over 100 years; those not given have tBP 0.5 and no
// significant Glk.
LagSearch shifts(const std::map<int, std::pair<double, int>>& tAndStars, int overlapAtZero = 100) {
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
  };
  for (const Case& c : cases) {
    const Verdict v = verdictOf(shifts(c.tAndStars), c.minimumT);
    EXPECT_EQ(c.verdict.kind, v.kind) << c.what;
    EXPECT_EQ(c.verdict.shift, v.shift) << c.what;
  }
  // shift 0 not tried (too few years there): nothing to be better than
  const Verdict v = verdictOf(shifts({{0, {2.0, 0}}, {1, {9.0, 3}}}, 29), 3.5);
  EXPECT_EQ(VerdictKind::NoConvincingMatch, v.kind);
}

TEST(Verdict, Texts) {
  struct Case {
    Verdict verdict;
    std::string text;
  };
  for (const Case& c : {Case{{VerdictKind::AtItsYears, 0}, "dates at its years"},
                        Case{{VerdictKind::DatesBetter, -3}, "dates better at -3 years"},
                        Case{{VerdictKind::DatesBetter, 1}, "dates better at +1 year"},
                        Case{{VerdictKind::DatesBetter, -1}, "dates better at -1 year"},
                        Case{{VerdictKind::DatesBetter, 10}, "dates better at +10 years"},
                        Case{{VerdictKind::NoConvincingMatch, 0}, "no convincing match"},
                        Case{{VerdictKind::TooShort, 0}, "too short to test"}})
    EXPECT_EQ(c.text, verdictText(c.verdict));
}

}  // namespace
}  // namespace rwm
