#pragma once
// What the watch while measuring shows: its warning after a ring's echo,
// and its finding among the check's lines at x when the check does not name
// that break itself.
#include "common/screen_lines.h"
#include "crossdate/ring_watch.h"
#include "crossdate/verdict.h"

namespace rwm {

// At the measuring screen's indent, in as few lines of 80 columns as hold
// it, the bell as the first byte:
//   "\a" + 14 blanks + "! Rings since about 1762 fit the master 1 year later:"
//   14 blanks + "  a ring missed near 1762? (x at the menu shows the check)"
ScreenLines watchWarningLines(const WatchedBreak& seen);

// The check names the break the watch saw: a break of its kind within
// breakNamedWithin years of its year.
inline constexpr int breakNamedWithin = 10;
bool breakNamed(const Verdict& verdict, const WatchedBreak& seen);

// One line at the check's indent: "told while measuring: a ring missed near
// 1762?".
std::string watchFindingLine(const WatchedBreak& seen);

}  // namespace rwm
