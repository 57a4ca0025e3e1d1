/*
 * Pins down the exact words the report gives to crossdating results: a verdict in its sentence,
 * column and advice forms, the strength of a suggestion and what weakens it, a break's two parts,
 * and the printing of every number. Each test builds the result structs by hand and compares whole
 * strings. Two small builders below make the DatesBetter and Break verdicts. Any change of
 * wording, sign, plural or rounding therefore fails a case.
 */
#include "crossdate/check_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace rwm {
namespace {

// Builds a DatesBetter verdict at a shift; with throughout set, the cases below expect the advice
// to check the first year typed, and without it the advice to look for a missed or doubled ring.
Verdict better(int shift, bool throughout = false) {
  Verdict v{VerdictKind::DatesBetter, shift};
  v.throughout = throughout;
  return v;
}

// Builds a Break verdict near a year, with the shifts before and after it. In the cases below the
// word is missed when the later shift is one above the earlier (0 to 1, -1 to 0) and doubled when
// it is one below (0 to -1, 1 to 0).
Verdict breakAt(int year, int before, int after) {
  Verdict v{VerdictKind::Break};
  v.breakYear = year;
  v.shiftBefore = before;
  v.shiftAfter = after;
  return v;
}

// Every form of the report words a verdict alike: the table's column, the
// CSV's and page's text, the text with where to look.
TEST(CheckWords, EachVerdictInItsWords) {
  // One verdict's three expected forms: the plain sentence, the short word for the table's column
  // (empty for TooShort) and the sentence with its advice, which differs only for DatesBetter.
  struct Case {
    Verdict verdict;
    std::string text, word, withAdvice;
  };
  const Case cases[] = {
      {{VerdictKind::AtItsYears, 0}, "dates at its years", "dated", "dates at its years"},
      {better(-3, true), "dates better at -3 years", "-3", "dates better at -3 years: check the first year typed"},
      {better(1), "dates better at +1 year", "+1", "dates better at +1 year: look for a missed or doubled ring"},
      {better(-1, true), "dates better at -1 year", "-1", "dates better at -1 year: check the first year typed"},
      {better(10), "dates better at +10 years", "+10", "dates better at +10 years: look for a missed or doubled ring"},
      {breakAt(1762, 0, 1), "a ring missed near 1762", "missed", "a ring missed near 1762"},
      {breakAt(1762, -1, 0), "a ring missed near 1762", "missed", "a ring missed near 1762"},
      {breakAt(-1954, 0, -1), "a ring counted twice near -1954", "doubled", "a ring counted twice near -1954"},
      {breakAt(5, 1, 0), "a ring counted twice near 5", "doubled", "a ring counted twice near 5"},
      {{VerdictKind::NoConvincingMatch, 0}, "no convincing match", "none", "no convincing match"},
      {{VerdictKind::TooShort, 0}, "too short to test", "", "too short to test"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.text, verdictText(c.verdict));
    EXPECT_EQ(c.word, verdictWord(c.verdict)) << c.text;
    // Checked for every case: a column word over seven characters would push the table past column
    // 80.
    EXPECT_LE(verdictWord(c.verdict).size(), 7u) << "the table's last column ends by column 80";
    EXPECT_EQ(c.withAdvice, verdictWithAdvice(c.verdict));
  }
  // breakText words a break from its kind and year alone, giving the same sentence as the Break
  // verdicts above, BC years with their minus sign.
  EXPECT_EQ("a ring missed near 1762", breakText(BreakKind::RingMissed, 1762));
  EXPECT_EQ("a ring counted twice near -12", breakText(BreakKind::RingCountedTwice, -12));
}

// How strong a suggestion is, and what makes it weak: Glk at p < 0.05 only,
// fewer than 50 years shared.
TEST(CheckWords, TheStrengthOfASuggestionAndWhatMakesItWeak) {
  // The correlation at the series' own years: a t of -0.04 that each text prints as 0.0, not as a
  // negative zero.
  Correlation atZero;
  atZero.defined = true;
  atZero.t = -0.04;
  struct Case {
    double t;
    Glk glk;
    int years;
    std::string text;
  };
  // Weak means a Glk of one star, fewer than 50 shared years or no Glk at all, with several
  // reasons joined by commas. Glk 61.25 prints as 61.2 and 63.75 as 63.8: exact binary ties going
  // to the even digit.
  const Case cases[] = {
      {51.84, {true, 759, 85.63, 3}, 760, "tBP 51.8 against 0.0 at its years, Glk 85.6 % *** over 760 years"},
      {4.46, {true, 120, 61.25, 1}, 121,
       "tBP 4.5 against 0.0 at its years, Glk 61.2 % * over 121 years; weak: Glk only *"},
      {6.2, {true, 44, 75.0, 2}, 45, "tBP 6.2 against 0.0 at its years, Glk 75.0 % ** over 45 years; weak: 45 years"},
      {4.3, {true, 40, 63.75, 1}, 41,
       "tBP 4.3 against 0.0 at its years, Glk 63.8 % * over 41 years; weak: Glk only *, 41 years"},
      {4.3, {}, 120, "tBP 4.3 against 0.0 at its years, Glk - over 120 years; weak: no Glk"},
  };
  for (const Case& c : cases) {
    const Suggestion s{true, c.t, c.glk, c.years};
    EXPECT_EQ(c.text, strengthText(s, atZero));
  }
  // A default Suggestion is not weak, and its weak text is empty, so nothing is appended after it.
  const Suggestion none;
  EXPECT_FALSE(none.weak());
  EXPECT_EQ("", weakText(none));
}

TEST(CheckWords, ABreaksTwoPartsWithTheirYearsAndR) {
  RingBreak b;
  b.found = true;
  b.year = 1762;
  b.before = {1650, 1761, 0, {true, 110, 0.554, 7.0}, {}, {}, {}};
  b.after = {1762, 1900, 1, {true, 137, 0.6149, 9.0}, {}, {}, {}};
  EXPECT_EQ("1650 to 1761 r 0.55 at 0, 1762 to 1900 r 0.61 at +1", partsText(b));
  b.after.fit.defined = false;
  EXPECT_EQ("1650 to 1761 r 0.55 at 0, 1762 to 1900 r - at +1", partsText(b));
}

// One rounding for every number: printf's, to the nearest on the exact
// binary value; no negative zero anywhere.
TEST(CheckWords, NumbersRoundedAsPrintfAndNeverANegativeZero) {
  struct Case {
    double value;
    int decimals;
    std::string text;
  };
  // Infinities show that decimalText prints them as printf does rather than as digits.
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {3.5, 1, "3.5"},        {86.25, 1, "86.2"},  // 86.25 is exact: the tie goes to the even digit
      {86.35, 1, "86.3"},     // 86.35 is a little under in binary
      {-0.04, 1, "0.0"},      {-0.00004, 4, "0.0000"}, {-0.29, 2, "-0.29"}, {1e20, 1, "100000000000000000000.0"},
      {inf, 1, "inf"},        {-inf, 3, "-inf"},    {2.0 / 3, 3, "0.667"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, decimalText(c.value, c.decimals)) << c.value;
  // numberField rounds first, then right-aligns in the width, so -0.04 fills six columns as 0.0.
  // An infinite value fills the whole field with asterisks instead.
  EXPECT_EQ("   0.0", numberField(-0.04, 6, 1));
  EXPECT_EQ("******", numberField(inf, 6, 1));
  // A value not defined gives an empty CSV cell, whatever number is passed with it.
  EXPECT_EQ("", csvNumber(false, 1.5, 2));
  EXPECT_EQ("-0.50", csvNumber(true, -0.5, 2));
  // compactNumber keeps a single decimal here, with the sign.
  EXPECT_EQ("-12.3", compactNumber(-12.34));
}

TEST(CheckWords, ShiftsYearsGlkAndMarks) {
  // Only a positive shift carries a plus sign; zero is written bare.
  EXPECT_EQ("+2", signedShift(2));
  EXPECT_EQ("0", signedShift(0));
  EXPECT_EQ("-3", signedShift(-3));
  // The singular only for exactly one year.
  EXPECT_EQ("1 year", yearsText(1));
  EXPECT_EQ("30 years", yearsText(30));
  EXPECT_EQ("-1954 to -1785", yearRange(-1954, -1785));
  EXPECT_EQ("", starsText(0));
  EXPECT_EQ("***", starsText(3));
  // Stars follow the percent after a space, and none are written for zero stars; an undefined Glk
  // is a dash.
  EXPECT_EQ("71.2 % ***", glkText({true, 159, 71.2, 3}));
  EXPECT_EQ("52.5 %", glkText({true, 159, 52.5, 0}));
  EXPECT_EQ("-", glkText(Glk()));
  // The best shift of +1 shows only in the flag of a BetterElsewhere mark.
  SegmentResult s;
  s.bestShift = 1;
  struct Case {
    SegmentMark mark;
    std::string cell, flag, meaning;
  };
  for (const Case& c : {Case{SegmentMark::BetterElsewhere, " !", "best at +1", ": dates better at another shift (!)"},
                        Case{SegmentMark::NoSignificantShift, " ?", "matches at no shift", ": matches at no shift (?)"},
                        Case{SegmentMark::None, "  ", "", ""}}) {
    s.mark = c.mark;
    // The cell is always two characters, blank for no mark, so the table's columns stay aligned.
    EXPECT_EQ(c.cell, markText(c.mark));
    EXPECT_EQ(c.flag, segmentFlag(s));
    EXPECT_EQ(c.meaning, markMeaning(c.mark));
  }
}

}  // namespace
}  // namespace rwm
