#pragma once
// The crossdating check's words and numbers, built in one place for every
// form it takes: the table, the CSV, the page to look at and the lines of a
// measuring run. A verdict, a mark, a Glk or a year range reads the same in
// each, and a new verdict is worded once.
#include <cstddef>
#include <string>

#include "crossdate/glk.h"
#include "crossdate/lag_search.h"
#include "crossdate/ring_break.h"
#include "crossdate/series_check.h"
#include "crossdate/verdict.h"

namespace rwm {

// Numbers. Every one is rounded as printf rounds (to the nearest on the
// exact binary value, a tie to the even digit), and none is a negative zero.

// `value` with `decimals` places: "3.5", "-0.29", "inf".
std::string decimalText(double value, int decimals);
// A number as short as sentences want it: one decimal.
std::string compactNumber(double value);
// Right-justified in `width` columns; asterisks where it does not fit.
std::string numberField(double value, int width, int decimals);
// A CSV field: empty when there is no value.
std::string csvNumber(bool defined, double value, int decimals);
// A number's text without the sign of a negative zero: "-0.00" becomes
// " 0.00" (the field keeps its width), "-0.0000" in CSV "0.0000".
void dropNegativeZero(std::string& text, size_t from, bool keepWidth);

// A shift with its sign: "+2", "0", "-3".
std::string signedShift(int shift);
// "1 year", "3 years".
std::string yearsText(int years);
// "1850 to 1899".
std::string yearRange(int first, int last);
// Glk's significance: "", "*", "**", "***".
std::string starsText(int stars);
// "71.2 % ***", "52.5 %", "-".
std::string glkText(const Glk& glk);

// Verdicts.

// "dates at its years", "dates better at -3 years", "a ring missed near
// 1762", "a ring counted twice near 1762", "no convincing match", "too short
// to test".
std::string verdictText(const Verdict& verdict);
// The table's last column: "dated", "-3", "missed", "doubled", "none", "".
std::string verdictWord(const Verdict& verdict);
// "dates better at -3 years", "dates better at +1 year".
std::string datesBetterText(int shift);
// "a ring missed near 1762", "a ring counted twice near 1762": the year is
// the first of the part that fits one year off.
std::string breakText(BreakKind kind, int year);
// Where to look, after a whole shift: "check the first year typed" when each
// segment that matches agrees on it, else "look for a missed or doubled
// ring".
std::string shiftAdvice(const Verdict& verdict);
// The verdict with where to look: "dates better at -3 years: check the
// first year typed", or verdictText.
std::string verdictWithAdvice(const Verdict& verdict);

// How strong a suggestion is: "tBP 8.1 against 3.2 at its years, Glk 70.1 %
// ** over 250 years", and "; weak: Glk only *, 44 years" where it is weak.
// `atItsYears` is tBP at shift 0.
std::string strengthText(const Suggestion& suggestion, const Correlation& atItsYears);
// "weak: Glk only *, 44 years": what makes a suggestion weak (Glk
// significant at p < 0.05 only, fewer than 50 years shared); empty when it is
// not.
std::string weakText(const Suggestion& suggestion);
// The two parts of a break: "1650 to 1761 r 0.55 at 0, 1762 to 1900 r 0.61
// at +1".
std::string partsText(const RingBreak& ringBreak);
// What the watch while measuring saw: "Rings since about 1762 fit the
// master 1 year later" (`shift` +1) or "... 1 year earlier" (-1); "Rings
// since the first fit ..." when they do from about the first ring measured.
std::string ringsSinceText(int year, int shift, bool sinceTheFirstRing);

// Segments.

// After a segment's cell in the table: " !", " ?" or two blanks.
std::string markText(SegmentMark mark);
// A segment's CSV flag: "best at +1", "matches at no shift" or "".
std::string segmentFlag(const SegmentResult& segment);
// What a segment's mark means, for a tooltip: ": dates better at another
// shift (!)".
std::string markMeaning(SegmentMark mark);

}  // namespace rwm
