/*
 * Tests lookOrder, lookRank and lookText, which choose, rank and describe the series shown in the
 * summary's look list. checkedAs sets a verdict and 21 shifts -10..+10. shifted puts tBP and Glk
 * at the verdict's shift, broken gives a mended break with its Glk, and marked gives one segment
 * mark. The test expects an untested series and one simply at its years to be left out. It also
 * expects the weak ranks to follow the firm ones, then no match, then the series with marks only.
 */
#include "crossdate/look_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crossdate/report.h"

namespace rwm {
namespace {

SeriesCheck checkedAs(const std::string& id, VerdictKind kind) {
  SeriesCheck c;
  c.id = id;
  c.tested = true;
  c.verdict.kind = kind;
  c.lags.shifts.resize(21);
  for (int k = 0; k < 21; ++k) c.lags.shifts[static_cast<size_t>(k)].shift = k - 10;
  return c;
}

// A shift of `shift` with tBP `t` there, Glk of `stars` over `years`.
SeriesCheck shifted(const std::string& id, int shift, double t, int stars, int years) {
  SeriesCheck c = checkedAs(id, VerdictKind::DatesBetter);
  c.verdict.shift = shift;
  ShiftResult& s = c.lags.shifts[static_cast<size_t>(shift + 10)];
  s.tbp = {true, years, 0.5, t};
  s.glk = {true, years - 1, 65, stars};
  s.overlap = years;
  return c;
}

// The mended series shares 200 years, with tBP t and the given stars of Glk. The later part is
// moved one year.
SeriesCheck broken(const std::string& id, int year, double t, int stars) {
  SeriesCheck c = checkedAs(id, VerdictKind::Break);
  c.verdict.breakYear = year;
  c.verdict.shiftAfter = 1;
  c.ringBreak.found = true;
  c.ringBreak.mended = {true, 200, 0.6, t};
  c.breakGlk = {true, 199, 70, stars};
  c.breakOverlap = 200;
  return c;
}

SeriesCheck marked(const std::string& id, SegmentMark mark) {
  SeriesCheck c = checkedAs(id, VerdictKind::AtItsYears);
  c.lags.segments.resize(1);
  c.lags.segments[0].mark = mark;
  return c;
}

// Breaks and shifts first, the strongest first and the weak after the firm;
// then no match; then segment marks only; each of those in file order.
TEST(LookOrder, TheStrongestSuggestionFirst) {
  SeriesCheck untested;
  untested.id = "SHORT";
  const std::vector<SeriesCheck> checks{
      checkedAs("DATED", VerdictKind::AtItsYears),   // 0: nothing to look at
      marked("MARKS", SegmentMark::NoSignificantShift),  // 1
      shifted("WEAK", -2, 9.5, 1, 300),           // 2: Glk at p < 0.05 only
      checkedAs("NONE", VerdictKind::NoConvincingMatch),    // 3
      broken("BREAK", 1762, 12.5, 3),             // 4
      shifted("SHIFT", 3, 25.7, 3, 250),          // 5
      untested,                                   // 6
      shifted("SHORTER", 1, 30.1, 3, 44),         // 7: weak, 44 years
      marked("BANG", SegmentMark::BetterElsewhere),      // 8
      checkedAs("NONE2", VerdictKind::NoConvincingMatch),   // 9
      broken("BREAK2", 1850, 8.0, 2),             // 10
  };
  // SHIFT (tBP 25.7), BREAK (12.5) and BREAK2 (8.0) form the firm group in that order. SHORTER
  // (30.1) comes before WEAK (9.5) although WEAK is listed earlier. The no-match and marked series
  // follow in file order, and indices 0 and 6 are absent.
  EXPECT_EQ((std::vector<size_t>{5, 4, 10, 7, 2, 3, 9, 1, 8}), lookOrder(checks));
  // BREAK2 stays Suggested with 2 stars. WEAK, with 1 star, and SHORTER, with only 44 years
  // despite 3 stars, are weak.
  const std::vector<LookRank> ranks{LookRank::None,     LookRank::MarkedOnly, LookRank::WeaklySuggested,
                                    LookRank::NoMatch,  LookRank::Suggested,  LookRank::Suggested,
                                    LookRank::None,     LookRank::WeaklySuggested, LookRank::MarkedOnly,
                                    LookRank::NoMatch,  LookRank::Suggested};
  for (size_t k = 0; k < checks.size(); ++k) EXPECT_EQ(ranks[k], lookRank(checks[k])) << checks[k].id;
  // what the summary's list tells of each
  EXPECT_EQ("dates better at +3 years (tBP 25.7): look for a missed or doubled ring", lookText(checks[5]));
  EXPECT_EQ("a ring missed near 1762 (tBP 12.5)", lookText(checks[4]));
  // A shift of 1 takes the singular "year", and a weak rank adds "weak" after the tBP.
  EXPECT_EQ("dates better at +1 year (tBP 30.1, weak): look for a missed or doubled ring", lookText(checks[7]));
  EXPECT_EQ("no convincing match", lookText(checks[3]));
  // NoSignificantShift is shown as "?" and BetterElsewhere as "!".
  EXPECT_EQ("1 segment marked ?", lookText(checks[1]));
  EXPECT_EQ("1 segment marked !", lookText(checks[8]));
}

}  // namespace
}  // namespace rwm
