#include "crossdate/watch_lines.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "crossdate/check_words.h"

namespace rwm {
namespace {

std::string breakQuestion(const WatchedBreak& seen) { return breakText(seen.kind, seen.year) + "?"; }

}  // namespace

ScreenLines watchWarningLines(const WatchedBreak& seen) {
  const size_t width = screenColumns - textIndent;
  const std::string hang = "  ";  // under the words after "! "
  ScreenLines lines{"! " + ringsSinceText(seen.year, seen.shift) + ":"};
  for (const std::string& part : {breakQuestion(seen), std::string("(x at the menu shows the check)")}) {
    if (lines.back().size() + 1 + part.size() <= width)
      lines.back() += " " + part;
    else
      lines.push_back(hang + part);
  }
  for (std::string& line : lines) line = indentText(line);
  lines.front().insert(0, "\a");
  return lines;
}

bool breakNamed(const Verdict& verdict, const WatchedBreak& seen) {
  return verdict.kind == VerdictKind::Break && breakKind(verdict.shiftBefore, verdict.shiftAfter) == seen.kind &&
         std::abs(verdict.breakYear - seen.year) <= breakNamedWithin;
}

std::string watchFindingLine(const WatchedBreak& seen) {
  return indentText("told while measuring: " + breakQuestion(seen));
}

}  // namespace rwm
