/*
 * Builds the text the watch shows while measuring, and the line the check adds for it.
 * watchWarningLines joins the rings-since text, advice and a pointer to the check, wrapping them
 * to the screen width. watchFindingNamed tells whether the check's verdict already names what the
 * watch saw; watchFindingLine supplies the line for when it does not.
 */
#include "crossdate/watch_lines.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "crossdate/check_words.h"

namespace rwm {
namespace {

// "a ring missed near 1762?", or for rings a year off from the first on
// the check's advice for a whole shift.
std::string whatToLookFor(const WatchedBreak& seen) {
  if (!seen.sinceTheFirstRing) return breakText(seen.kind, seen.year) + "?";
  // The advice reuses the check's own words for a DatesBetter verdict at the watched shift, with
  // every segment agreeing.
  Verdict wholeShift{VerdictKind::DatesBetter, seen.shift};
  wholeShift.throughout = true;
  return shiftAdvice(wholeShift);
}

}  // namespace

ScreenLines watchWarningLines(const WatchedBreak& seen) {
  // The width leaves room for the indent that indentText adds afterwards.
  const size_t width = screenColumns - textIndent;
  const std::string hang = "  ";  // under the words after "! "
  ScreenLines lines{"! " + ringsSinceText(seen.year, seen.shift, seen.sinceTheFirstRing) + ":"};
  for (const std::string& part : {whatToLookFor(seen), std::string("(x at the menu shows the check)")}) {
    // Each part joins the current line after a blank if it fits, or else starts a new line hung
    // under the words after "! ".
    if (lines.back().size() + 1 + part.size() <= width)
      lines.back() += " " + part;
    else
      lines.push_back(hang + part);
  }
  for (std::string& line : lines) line = indentText(line);
  // The bell goes in last, at the very front, so it counts in neither the wrap width nor the
  // indent.
  lines.front().insert(0, "\a");
  return lines;
}

bool watchFindingNamed(const Verdict& verdict, const WatchedBreak& seen) {
  if (seen.sinceTheFirstRing) return verdict.kind == VerdictKind::DatesBetter && verdict.shift == seen.shift;
  return verdict.kind == VerdictKind::Break && breakKind(verdict.shiftBefore, verdict.shiftAfter) == seen.kind &&
         std::abs(verdict.breakYear - seen.year) <= breakNamedWithin;
}

std::string watchFindingLine(const WatchedBreak& seen) {
  std::string finding = seen.sinceTheFirstRing ? ringsSinceText(seen.year, seen.shift, true) : whatToLookFor(seen);
  // ringsSinceText opens with a capital for the warning; inside this sentence its first byte is
  // lowered.
  if (seen.sinceTheFirstRing) finding[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(finding[0])));
  return indentText("told while measuring: " + finding);
}

}  // namespace rwm
