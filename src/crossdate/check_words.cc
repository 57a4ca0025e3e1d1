/*
 * Turns numbers, shifts, years and verdicts into the texts of the crossdating reports. Numbers get
 * fixed decimals and no negative zero, and shifts get a sign. The functions build on one another:
 * for instance, verdictWithAdvice uses verdictText, and glkText uses compactNumber and starsText.
 */
#include "crossdate/check_words.h"

#include <cmath>
#include <cstdlib>

#include "common/formats.h"

namespace rwm {

// Finds the first '-' at or after `from` and scans what follows up to a blank or comma. Only when
// that holds nothing but zeros and dots, as in "-0.0", is the sign blanked (keepWidth, so a fixed
// field keeps its columns) or erased.
void dropNegativeZero(std::string& text, size_t from, bool keepWidth) {
  const size_t minus = text.find('-', from);
  if (minus == std::string::npos) return;
  bool zero = false;
  for (size_t i = minus + 1; i < text.size() && text[i] != ' ' && text[i] != ','; ++i) {
    if (text[i] == '0')
      zero = true;
    else if (text[i] != '.')
      return;  // a digit that is not 0, or no number ("-inf", asterisks)
  }
  // A '-' followed by no zero, such as a lone "-", is kept.
  if (!zero) return;
  if (keepWidth)
    text[minus] = ' ';
  else
    text.erase(minus, 1);
}

std::string decimalText(double value, int decimals) {
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  if (std::isnan(value)) return "-";
  // in a field wide enough, its blanks dropped
  std::string text;
  appendFixed(text, value, 24, decimals);
  // A leading '*' is taken as the value not fitting 24 columns, so it is formatted again in 400.
  if (text[0] == '*') {
    text.clear();
    appendFixed(text, value, 400, decimals);
  }
  text.erase(0, text.find_first_not_of(' '));
  // Example: -0.04 at one decimal becomes "-0.0" here and "0.0" after this call.
  dropNegativeZero(text, 0, false);
  return text;
}

std::string compactNumber(double value) { return decimalText(value, 1); }

std::string numberField(double value, int width, int decimals) {
  std::string text = formatFixed(value, width, decimals);
  // Example: "  -0.0" becomes "   0.0", keeping the field's width.
  dropNegativeZero(text, 0, true);
  return text;
}

std::string csvNumber(bool defined, double value, int decimals) {
  return defined ? decimalText(value, decimals) : "";
}

// Only positive shifts get a '+': 3 gives "+3", 0 gives "0", and -2 gives "-2".
std::string signedShift(int shift) { return shift > 0 ? "+" + std::to_string(shift) : std::to_string(shift); }

std::string yearsText(int years) { return std::to_string(years) + (years == 1 ? " year" : " years"); }

std::string yearRange(int first, int last) { return std::to_string(first) + " to " + std::to_string(last); }

// A zero or negative count gives an empty text.
std::string starsText(int stars) { return std::string(static_cast<size_t>(stars > 0 ? stars : 0), '*'); }

std::string glkText(const Glk& glk) {
  if (!glk.defined) return "-";
  // Example: percent 71.23 with 3 stars gives "71.2 % ***". With no stars, nothing follows the
  // "%".
  return compactNumber(glk.percent) + " %" + (glk.stars > 0 ? " " + starsText(glk.stars) : "");
}

std::string datesBetterText(int shift) {
  // Only shifts of +1 and -1 take "year", as in "dates better at +1 year" against "at -3 years".
  return "dates better at " + signedShift(shift) + (shift == 1 || shift == -1 ? " year" : " years");
}

std::string breakText(BreakKind kind, int year) {
  return std::string(kind == BreakKind::RingMissed ? "a ring missed" : "a ring counted twice") + " near " +
         std::to_string(year);
}

std::string verdictText(const Verdict& verdict) {
  switch (verdict.kind) {
    case VerdictKind::AtItsYears:
      return "dates at its years";
    case VerdictKind::DatesBetter:
      return datesBetterText(verdict.shift);
    case VerdictKind::Break:
      return breakText(breakKind(verdict.shiftBefore, verdict.shiftAfter), verdict.breakYear);
    case VerdictKind::NoConvincingMatch:
      return "no convincing match";
    // TooShort breaks out to the text after the switch, as does any value no case names.
    case VerdictKind::TooShort:
      break;
  }
  return "too short to test";
}

std::string verdictWord(const Verdict& verdict) {
  switch (verdict.kind) {
    case VerdictKind::AtItsYears:
      return "dated";
    case VerdictKind::DatesBetter:
      return signedShift(verdict.shift);
    case VerdictKind::Break:
      return breakKind(verdict.shiftBefore, verdict.shiftAfter) == BreakKind::RingMissed ? "missed" : "doubled";
    case VerdictKind::NoConvincingMatch:
      return "none";
    case VerdictKind::TooShort:
      break;
  }
  // TooShort has no word and gives an empty text.
  return "";
}

std::string shiftAdvice(const Verdict& verdict) {
  // A shift holding throughout the series points to a wrong first year. A shift in only part of it
  // points to a ring break.
  return verdict.throughout ? "check the first year typed" : "look for a missed or doubled ring";
}

std::string verdictWithAdvice(const Verdict& verdict) {
  if (verdict.kind != VerdictKind::DatesBetter) return verdictText(verdict);
  return verdictText(verdict) + ": " + shiftAdvice(verdict);
}

std::string weakText(const Suggestion& s) {
  if (!s.weak()) return "";
  std::string why;
  if (s.glkWeak()) why = s.glk.defined ? "Glk only *" : "no Glk";
  // Both reasons are joined with a comma, e.g. "weak: no Glk, 12 years".
  if (s.fewYears()) why += (why.empty() ? "" : ", ") + yearsText(s.years);
  return "weak: " + why;
}

std::string strengthText(const Suggestion& s, const Correlation& atItsYears) {
  std::string text = "tBP " + compactNumber(s.t) + " against " +
                     (atItsYears.defined ? compactNumber(atItsYears.t) : std::string("-")) +
                     " at its years, Glk " + glkText(s.glk) + " over " + yearsText(s.years);
  if (s.weak()) text += "; " + weakText(s);
  return text;
}

std::string partsText(const RingBreak& b) {
  auto part = [](const SeriesPart& p) {
    return yearRange(p.firstYear, p.lastYear) + " r " + (p.fit.defined ? decimalText(p.fit.r, 2) : "-") + " at " +
           signedShift(p.shift);
  };
  return part(b.before) + ", " + part(b.after);
}

std::string ringsSinceText(int year, int shift, bool sinceTheFirstRing) {
  // yearsText gets the shift's absolute value, and its sign picks later or earlier. Example: year
  // 1900 and shift -2 give "Rings since about 1900 fit the master 2 years earlier".
  return std::string("Rings since ") + (sinceTheFirstRing ? "the first" : "about " + std::to_string(year)) +
         " fit the master " + yearsText(std::abs(shift)) + (shift > 0 ? " later" : " earlier");
}

std::string markText(SegmentMark mark) {
  switch (mark) {
    case SegmentMark::BetterElsewhere:
      return " !";
    case SegmentMark::NoSignificantShift:
      return " ?";
    case SegmentMark::None:
      break;
  }
  // None gives two blanks, the width of " !" and " ?", so marked and unmarked rows line up.
  return "  ";
}

std::string segmentFlag(const SegmentResult& s) {
  switch (s.mark) {
    case SegmentMark::BetterElsewhere:
      return "best at " + signedShift(s.bestShift);
    case SegmentMark::NoSignificantShift:
      return "matches at no shift";
    case SegmentMark::None:
      break;
  }
  return "";
}

std::string markMeaning(SegmentMark mark) {
  switch (mark) {
    case SegmentMark::BetterElsewhere:
      return ": dates better at another shift (!)";
    case SegmentMark::NoSignificantShift:
      return ": matches at no shift (?)";
    case SegmentMark::None:
      break;
  }
  return "";
}

}  // namespace rwm
