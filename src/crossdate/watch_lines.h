#pragma once
// What the watch while measuring shows: its warning after a ring's echo,
// and its finding among the check's lines at x when the check does not name
// it itself.
#include <string>

#include "common/screen_lines.h"
#include "crossdate/ring_watch.h"
#include "crossdate/verdict.h"

namespace rwm {

// At the measuring screen's indent, in as few lines of 80 columns as hold
// it, the bell as the first byte:
//   "\a" + 14 blanks + "! Rings since about 1762 fit the master 1 year later:"
//   14 blanks + "  a ring missed near 1762? (x at the menu shows the check)"
// or, when the rings fit a year off from about the first one on,
//   "\a" + 14 blanks + "! Rings since the first fit the master 1 year later:"
//   14 blanks + "  check the first year typed (x at the menu shows the check)"
ScreenLines watchWarningLines(const WatchedBreak& seen);

// The check names what the watch saw: a break of its kind within
// breakNamedWithin years of its year, or, for rings that fit a year off
// from the first on, that whole shift.
inline constexpr int breakNamedWithin = 10;
bool watchFindingNamed(const Verdict& verdict, const WatchedBreak& seen);

// One line at the check's indent: "told while measuring: a ring missed near
// 1762?", "told while measuring: rings since the first fit the master 1 year
// later".
std::string watchFindingLine(const WatchedBreak& seen);

}  // namespace rwm
