/*
 * Checks the exact screen text that journal recovery shows: the recovery question built from a
 * series buffer, its prompt, and single messages that wrap within 80 columns. Each expectation is
 * compared whole, so any change of wording, indent or wrap point fails a test.
 */
#include "journal/journal_screens.h"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_indent.h"

namespace rwm {
namespace {

// Sets only the ID, start year and year count; the rest of the buffer stays as a default
// SeriesBuffer has it.
SeriesBuffer series(const std::string& id, int startYear, int years) {
  SeriesBuffer s;
  s.seriesId = id;
  s.startYear = startYear;
  s.yearCount = years;
  return s;
}

// With reverse set, startYear is taken as the last year: 2016 with 30 years names 1987 to 2016, as
// the forward case from 1987 does.
TEST(JournalScreens, TheRecoveryQuestion) {
  struct Case {
    SeriesBuffer series;
    bool reverse;
    std::string file;
    std::string named;
  };
  // Trailing blanks of the ID are dropped but inner ones kept; one year is singular; zero years
  // leave out the span; -1001 with 3 years ends at -1001 + 3 - 1 = -999.
  const Case cases[] = {
      {series("ABC01   ", 1987, 30), false, "test.raw", "series ABC01, 30 years, 1987 to 2016, for file test.raw"},
      {series("ABC01   ", 2016, 30), true, "test.raw", "series ABC01, 30 years, 1987 to 2016, for file test.raw"},
      {series("A B 1   ", 1990, 1), false, "x.raw_new", "series A B 1, 1 year, 1990 to 1990, for file x.raw_new"},
      {series("Q7      ", -5, 0), true, "site.raw", "series Q7, 0 years, for file site.raw"},
      {series("BC      ", -1001, 3), false, "bc.raw", "series BC, 3 years, -1001 to -999, for file bc.raw"},
  };
  for (const Case& c : cases) {
    // A blank line comes first, then the two lines at the i14 indent.
    const ScreenLines expected = {"", i14 + "Unsaved measurements from an earlier run were found:", i14 + c.named};
    EXPECT_EQ(expected, recoveryQuestion(c.series, c.reverse, c.file));
  }
  // The prompt has no line end, so the operator's reply follows it on the same line.
  EXPECT_EQ("(r)ecover them  (d)iscard them ==> ", recoveryPrompt);
}

// Each message within 80 columns: one that needs more goes on at the same
// indent (the lines of a text joined by line ends).
TEST(JournalScreens, Messages) {
  // Singular only for 1: both 0 and 30 take "years".
  EXPECT_EQ(i14 + "The 30 unsaved years are kept in rwm.journal:\n" + i14 + "start rwm here again to recover them.",
            keptInJournalLine(30));
  EXPECT_EQ(i14 + "The 1 unsaved year is kept in rwm.journal:\n" + i14 + "start rwm here again to recover them.",
            keptInJournalLine(1));
  EXPECT_EQ(i14 + "The 0 unsaved years are kept in rwm.journal:\n" + i14 + "start rwm here again to recover them.",
            keptInJournalLine(0));
  // This message has no indent, neither on its first line nor where it wraps.
  EXPECT_EQ("Another run of rwm is measuring in this directory (it holds rwm.journal):\n"
            "start this one in another directory.",
            journalInUseLine());
  EXPECT_EQ(i14 + "rwm.journal cannot be read (line 1: not an rwm journal): renamed\n" + i14 + "rwm.journal.damaged",
            damagedJournalLine("line 1: not an rwm journal"));
  EXPECT_EQ(i14 + "rwm.journal cannot be read (line 1: not an rwm journal); cannot\n" + i14 +
                "rename rwm.journal to rwm.journal.damaged: Permission denied",
            damagedJournalKeptLine("line 1: not an rwm journal",
                                   "cannot rename rwm.journal to rwm.journal.damaged: Permission denied"));
  // With the first argument true, the error text passed is not shown; the wording about another
  // run stands in its place.
  EXPECT_EQ(i14 + "rwm.journal of another run is in this directory: this series is\n" + i14 +
                "kept only in memory until it is written.",
            journalNotKeptLine(true, "cannot create rwm.journal: File exists"));
  EXPECT_EQ(i14 + "cannot create rwm.journal: No space left on device: the series is\n" + i14 +
                "kept only in memory until it is written.",
            journalNotKeptLine(false, "cannot create rwm.journal: No space left on device"));
  EXPECT_EQ(i14 + "cannot write rwm.journal: Input/output error: the series is kept\n" + i14 +
                "only in memory until it is written.",
            journalFailureLine("cannot write rwm.journal: Input/output error"));
  // The ID is shown with its trailing blanks dropped.
  EXPECT_EQ(i14 + "site.raw holds more than unfinished series ABC01: left as it is",
            notCutBackLine("site.raw", "ABC01   "));
  EXPECT_EQ(i14 + "site.rec is shorter than before the unfinished save: left as it is",
            shorterThanBeforeLine("site.rec"));
  EXPECT_EQ(i14 + "Undone first: series ABC01, half-written by a run that ended; its\n" + i14 + "journal keeps it.",
            deadWriteOutUndoneLine("ABC01   "));
}

}  // namespace
}  // namespace rwm
