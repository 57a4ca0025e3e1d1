/*
 * These tests check undoUnfinishedWriteOut, which gets a RecoveredRun describing a series
 * write-out that stopped part way, along with each file's length before it began. It must cut a
 * file back to that length when everything past it is the start of what the write-out was writing.
 * Otherwise it leaves the file as it is and says why. dying builds that run, and targetsOf works
 * out the exact text the write-out aimed at. Each case then puts a partial, whole or altered tail
 * after the old contents and checks both files and every terminal line. The files are judged one
 * by one: in one case site.rec is cut back while site.raw is kept.
 */
#include "control/unfinished_write_out.h"

#include <gtest/gtest.h>

#include <string>

#include "control/write_out_targets.h"
#include "support/script_terminal.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

// Every expected message line starts with these fourteen spaces.
const std::string i14(14, ' ');
// site.raw before the write-out: 25 bytes, one line of an earlier series.
const std::string before = "EARLIER 1990  1000 -9999\n";
// site.rec before the write-out: 31 bytes.
const std::string recordBefore = "   Increment file =>> site.raw\n";

// A plain series of three years, in the middle of its write-out to site.raw
// and site.rec, which held `before` and `recordBefore` when it began.
RecoveredRun dying() {
  RecoveredRun run;
  run.files.fileNames(1) = "site.raw";
  run.files.recordFileName = "site.rec";
  SeriesBuffer& s = *run.series;
  s.seriesId = "ABC01   ";
  s.startYear = 1987;
  s.yearCount = 3;
  s.readingCount = 3;
  // Widths 0.5, 1.0 and 1.5 for 1987 to 1989, written as 500, 1000 and 1500 (see the ASSERT
  // below).
  for (int k = 1; k <= 3; ++k) s.ringWidth(k) = 0.5f * k;
  run.writeOutBegun = true;
  // Each file is paired with its size before the write-out, 25 and 31 bytes here. These are the
  // lengths a cut must return to.
  run.writeOutFiles = {{"site.raw", static_cast<off_t>(before.size())},
                       {"site.rec", static_cast<off_t>(recordBefore.size())}};
  return run;
}

// prepareOutArrays gets a copy, with false for reverseDirection, so the recovered run stays as
// dying left it.
WriteOutTargets targetsOf(const RecoveredRun& run) {
  SeriesBuffer copy = *run.series;
  prepareOutArrays(copy, false);
  return writeOutTargets(copy, run.run, run.files, run.takenUp);
}

TEST(UnfinishedWriteOut, WhatTheDeadWriteOutLeftIsRemovedAndNothingElse) {
  const RecoveredRun run = dying();
  const WriteOutTargets targets = targetsOf(run);
  const std::string series = targets.files.front().text;
  const std::string line = targets.recordLine;
  // Pinning the exact text makes the cuts below land as intended: substr(0, 11) is "ABC01   198",
  // part of the first line.
  ASSERT_EQ("ABC01   1987   500  1000  1500\nABC01   1990 -9999\n", series);
  struct Case {
    const char* what;
    std::string raw, rec;        // as the death left them
    std::string rawAfter, recAfter;
    std::vector<std::string> messages;
  };
  const std::string other = "OTHER01 2000  2000 -9999\n";
  // The first five rows leave only a prefix of the series and of its record line, so both files go
  // back to their old contents with nothing said. The last three keep site.raw and report it.
  const Case cases[] = {
      {"nothing written yet", before, recordBefore, before, recordBefore, {}},
      {"part of the series", before + series.substr(0, 11), recordBefore, before, recordBefore, {}},
      {"the series, not its line", before + series, recordBefore, before, recordBefore, {}},
      {"the series and part of its line", before + series, recordBefore + line.substr(0, 5), before,
       recordBefore, {}},
      {"all of it", before + series, recordBefore + line, before, recordBefore, {}},
      {"another run's series after it", before + series + other, recordBefore + line,
       before + series + other, recordBefore, {i14 + "site.raw holds more than the unfinished series ABC01: left as it is"}},
      {"something else in its place", before + other, recordBefore, before + other, recordBefore,
       {i14 + "site.raw holds more than the unfinished series ABC01: left as it is"}},
      {"shorter than before", before.substr(0, 5), recordBefore, before.substr(0, 5), recordBefore,
       {i14 + "site.raw is shorter than before the unfinished write-out: left as it is"}},
  };
  // Each case writes the files under their bare names in a fresh directory. The terminal has no
  // replies, so the undo must not ask anything.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedTempDir dir;
    dir.write("site.raw", c.raw);
    dir.write("site.rec", c.rec);
    ScriptTerminal terminal;
    Dialogue dialogue(terminal);
    undoUnfinishedWriteOut(dialogue, run);
    EXPECT_EQ(c.rawAfter, dir.read("site.raw"));
    EXPECT_EQ(c.recAfter, dir.read("site.rec"));
    EXPECT_EQ(c.messages, terminal.lines());
  }
}

// A site.raw the write-out never made is not created, and nothing is said. With writeOutBegun
// false, site.rec keeps its extra bytes: that flag alone decides whether anything is undone.
TEST(UnfinishedWriteOut, AFileTheWriteOutNeverMadeAndAJournalWithoutAWriteOut) {
  ScopedTempDir dir;
  dir.write("site.rec", recordBefore);
  ScriptTerminal terminal;
  Dialogue dialogue(terminal);
  RecoveredRun run = dying();
  undoUnfinishedWriteOut(dialogue, run);  // no site.raw
  EXPECT_FALSE(dir.exists("site.raw"));
  EXPECT_EQ("", terminal.screen());
  dir.write("site.rec", recordBefore + "garbage");
  run.writeOutBegun = false;
  undoUnfinishedWriteOut(dialogue, run);
  EXPECT_EQ(recordBefore + "garbage", dir.read("site.rec"));
}

}  // namespace
}  // namespace rwm
