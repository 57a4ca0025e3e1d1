/*
 * Tests the measuring loop that `startMeasuring` and `resumeMeasuring` run: each display reply is
 * parsed into a position, and the width since the previous position is stored as a ring or a part
 * of a ring. It also checks how each width is echoed, journaled and passed to a dating watch.
 * Readings come from the fixture's scripted display, whose running out returns `readInterrupted`
 * and ends the loop. The tests cover the stops: a lower reading, an interrupt, and read errors
 * with their raw-reply screen. They also cover refused widths, a full series, the question about
 * an implausible width, and keys typed ahead being dropped. The last test checks the echo
 * formatters' overflow to asterisks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/formats.h"
#include "display/display_model.h"
#include "measure/measuring.h"
#include "measure/measuring_screens.h"
#include "measure_fixture.h"

namespace rwm {
namespace {

using namespace std::string_literals;

// The screen after the start screen's last line.
std::vector<std::string> afterStartScreen(const ScriptTerminal& terminal) {
  // Skips to the 45-dash line that closes the start screen, then past it and the two empty lines
  // below. `std::min` gives an empty result if the dash line is missing.
  std::vector<std::string> lines = terminal.lines();
  size_t k = 0;
  while (k < lines.size() && lines[k] != spaces(14) + std::string(45, '-')) ++k;
  return std::vector<std::string>(lines.begin() + std::min(lines.size(), k + 3), lines.end());
}

// Starting resets the counters whatever the series held. The first reading is taken from 0, not
// from the stored position 9, so 2.5 is both position and width.
TEST(MeasuringLoop, StartScreenAndFreshCounters) {
  MeasureFixture f;
  f.series->recordNumber = 3;
  f.series->startYear = 1998;
  f.series->yearCount = 7;
  f.series->readingCount = 7;
  f.series->woodPhase = 1;
  f.series->positions(7) = 9.0f;
  f.readings({2.5});
  MeasureContext context = f.context();
  startMeasuring(context);

  // Same value as the fixture's `s14`, which this shadows.
  const std::string s14 = spaces(14);
  std::vector<std::string> expected = {
      "<clear>",
      s14 + " ",
      s14 + " |*****************************************|",
      s14 + " |**  To EXIT from measuring at any time **|",
      s14 + " |**     send a value less than the      **|",
      s14 + " |**        current value in the         **|",
      s14 + " |**                display.             **|",
      s14 + " |*****************************************|",
      s14 + " ",
      s14 + "_____________________________________________",
      s14 + " rec# 3 Begin measurement with year >> 1998",
      s14 + "---------------------------------------------",
      "",
      "",
      // the first reading is measured from 0 whatever was stored before
      spaces(21) + "1998     2.500 rrw =  2.500",
  };
  EXPECT_EQ(expected, f.terminal.lines());
  EXPECT_EQ(1, f.series->yearCount);
  EXPECT_EQ(1, f.series->readingCount);
  EXPECT_EQ(0, f.series->woodPhase);
  EXPECT_FLOAT_EQ(2.5f, f.series->ringWidth(1));
  // The read goes to the configured device path with the configured display code.
  EXPECT_EQ("/dev/display", f.display.lastPath);
  EXPECT_EQ('m', f.display.lastCode);
}

// One direction's run: the start year and the echo lines expected after the start screen.
struct EchoCase {
  bool reverse;
  int startYear;
  std::vector<std::string> lines;
};

// Widths are position differences: 1.020-0.512=0.508, an equal reading gives 0, and
// 1.755-1.020=0.735. Years run up from the start, or down in reverse. Years that are multiples of
// ten (2000, 1990 and -10 in these tests) are echoed one column further left with a "+" and
// followed by an empty line.
TEST(MeasuringLoop, PlainReadingsForwardAndReverse) {
  const std::string s21 = spaces(21), s20 = spaces(20);
  const EchoCase cases[] = {
      {false, 1998,
       {s21 + "1998     0.512 rrw =  0.512", s21 + "1999     1.020 rrw =  0.508",
        s20 + "+2000     1.020 rrw =  0.000", "", s21 + "2001     1.755 rrw =  0.735"}},
      {true, 2001,
       {s21 + "2001     0.512 rrw =  0.512", s20 + "+2000     1.020 rrw =  0.508", "",
        s21 + "1999     1.020 rrw =  0.000", s21 + "1998     1.755 rrw =  0.735"}},
  };
  for (const EchoCase& c : cases) {
    SCOPED_TRACE(c.reverse ? "reverse" : "forward");
    MeasureFixture f;
    f.options.reverseDirection = c.reverse;
    f.series->startYear = c.startYear;
    f.readings({0.512, 1.020, 1.020, 1.755});
    MeasureContext context = f.context();
    startMeasuring(context);
    EXPECT_EQ(c.lines, afterStartScreen(f.terminal));
    EXPECT_EQ(4, f.series->yearCount);
    EXPECT_EQ(4, f.series->readingCount);
    EXPECT_FLOAT_EQ(0.508f, f.series->ringWidth(2));
    EXPECT_EQ(0.0f, f.series->ringWidth(3));  // an equal reading is a width of 0
    EXPECT_FLOAT_EQ(1.755f, f.series->positions(4));
    // The loop clears the reply buffer before every read.
    EXPECT_FALSE(f.display.bufferNotCleared);
  }
}

// 1.0 after 1.25 stops measuring with nothing stored, and the 2.0 reply is never read.
TEST(MeasuringLoop, ALowerReadingStoresNothingAndLeaves) {
  MeasureFixture f;
  f.series->startYear = 1900;
  f.readings({1.250, 1.000, 2.000});
  MeasureContext context = f.context();
  startMeasuring(context);
  EXPECT_EQ(2, f.display.calls);  // the reading after the lower one is not taken
  EXPECT_EQ(1, f.series->yearCount);
  EXPECT_EQ(1, f.series->readingCount);
  EXPECT_FLOAT_EQ(1.25f, f.series->positions(1));
  EXPECT_EQ(0.0f, f.series->ringWidth(2));
  EXPECT_EQ(0u, f.terminal.repliesLeft());
}

// Two readings make one year. The first is earlywood going forward and latewood in reverse. The
// year total (0.3+0.5=0.8) is echoed after the second part, and reverse years run down from 1991.
TEST(MeasuringLoop, EarlywoodAndLatewoodForwardAndReverse) {
  const std::string s23 = spaces(23);
  const EchoCase cases[] = {
      {false, 1990,
       {s23 + "    0.300 ew =  0.300", s23 + "    0.800 lw =  0.500",
        spaces(22) + "+  1990   rrw =  0.800", "", s23 + "    1.100 ew =  0.300",
        s23 + "    1.500 lw =  0.400", spaces(25) + "1991   rrw =  0.700"}},
      {true, 1991,
       {s23 + "    0.300 lw =  0.300", s23 + "    0.800 ew =  0.500",
        spaces(25) + "1991   rrw =  0.800", s23 + "    1.100 lw =  0.300",
        s23 + "    1.500 ew =  0.400", spaces(22) + "+  1990   rrw =  0.700", ""}},
  };
  for (const EchoCase& c : cases) {
    SCOPED_TRACE(c.reverse ? "reverse" : "forward");
    MeasureFixture f;
    f.options.earlyLate = true;
    f.options.reverseDirection = c.reverse;
    f.series->startYear = c.startYear;
    f.readings({0.300, 0.800, 1.100, 1.500});
    MeasureContext context = f.context();
    startMeasuring(context);
    EXPECT_EQ(c.lines, afterStartScreen(f.terminal));
    // Choosing the arrays by direction lets one set of expectations serve both runs.
    SeriesArray& first = c.reverse ? f.series->lateWidth : f.series->earlyWidth;
    SeriesArray& second = c.reverse ? f.series->earlyWidth : f.series->lateWidth;
    EXPECT_FLOAT_EQ(0.3f, first(1));
    EXPECT_FLOAT_EQ(0.5f, second(1));
    EXPECT_FLOAT_EQ(0.8f, f.series->totalWidth(1));
    EXPECT_FLOAT_EQ(0.3f, first(2));
    EXPECT_FLOAT_EQ(0.4f, second(2));
    EXPECT_FLOAT_EQ(0.7f, f.series->totalWidth(2));
    EXPECT_EQ(2, f.series->yearCount);
    EXPECT_EQ(4, f.series->readingCount);
    EXPECT_EQ(0, f.series->woodPhase);
  }
}

// Records what the loop tells it, and answers the ring of `warnAt` years
// with a line.
class RecordedWatch : public DatingWatch {
 public:
  // `warnAt_` is the year count at which `ringCompleted` answers with a line.
  explicit RecordedWatch(int warnAt) : warnAt_(warnAt) {}
  void measuringResumed(const SeriesBuffer& series) override {
    calls.push_back("resumed " + std::to_string(series.yearCount));
  }
  ScreenLines ringCompleted(const SeriesBuffer& series) override {
    calls.push_back("ring " + std::to_string(series.yearCount) + " phase " + std::to_string(series.woodPhase));
    // Any other ring gets no lines, so nothing is added to the screen.
    if (series.yearCount != warnAt_) return {};
    return {"\a! the watch"};
  }
  std::vector<std::string> calls;

 private:
  int warnAt_;
};

// The watch hears once that measuring resumed, with the series as it stands (0 years at a start).
// After that it hears of each completed ring, and with earlywood/latewood only after the latewood,
// so four readings give two rings. Its lines are printed right after that ring's echo. The phase
// it sees is already back to 0.
TEST(MeasuringLoop, TheWatchSeesEachRingCompletedAndItsLinesFollowTheEcho) {
  const std::string s21 = spaces(21), s23 = spaces(23);
  struct Case {
    bool earlyLate;
    std::vector<std::string> lines;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {false,
       {s21 + "1998     0.300 rrw =  0.300", s21 + "1999     0.800 rrw =  0.500", "\a! the watch",
        spaces(20) + "+2000     1.100 rrw =  0.300", "", s21 + "2001     1.500 rrw =  0.400"},
       {"resumed 0", "ring 1 phase 0", "ring 2 phase 0", "ring 3 phase 0", "ring 4 phase 0"}},
      // the ring's total, once its latewood is measured; nothing after its earlywood
      {true,
       {s23 + "    0.300 ew =  0.300", s23 + "    0.800 lw =  0.500", spaces(25) + "1998   rrw =  0.800",
        s23 + "    1.100 ew =  0.300", s23 + "    1.500 lw =  0.400", spaces(25) + "1999   rrw =  0.700",
        "\a! the watch"},
       {"resumed 0", "ring 1 phase 0", "ring 2 phase 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.earlyLate ? "earlywood and latewood" : "ring widths");
    MeasureFixture f;
    f.options.earlyLate = c.earlyLate;
    f.series->startYear = 1998;
    f.readings({0.300, 0.800, 1.100, 1.500});
    RecordedWatch watch(2);
    MeasureContext context = f.context();
    context.datingWatch = &watch;
    startMeasuring(context);
    EXPECT_EQ(c.lines, afterStartScreen(f.terminal));
    EXPECT_EQ(c.calls, watch.calls);
  }
  // Measuring resumed: the watch is handed the series as it stands first.
  MeasureFixture f;
  f.measured(1950, 3);
  f.readings({4.5});
  RecordedWatch watch(0);
  MeasureContext context = f.context();
  context.datingWatch = &watch;
  resumeMeasuring(context);
  EXPECT_EQ((std::vector<std::string>{"resumed 3", "ring 4 phase 0"}), watch.calls);
}

// A lower latewood-side stop keeps phase 1 with one reading and no finished year.
TEST(MeasuringLoop, ALowerReadingKeepsThePartOfTheRing) {
  MeasureFixture f;
  f.options.earlyLate = true;
  f.series->startYear = 1990;
  f.readings({0.300, 0.200});
  MeasureContext context = f.context();
  startMeasuring(context);
  EXPECT_EQ(1, f.series->woodPhase);
  EXPECT_EQ(1, f.series->readingCount);
  EXPECT_EQ(0, f.series->yearCount);
}

// Display type 1 gets no bell; types 2 to 4 ring one before the echo. Each reply is in its type's
// layout. The display code used comes from the type's model, not from the 'm' kept in the config.
TEST(MeasuringLoop, TheBellRingsForEveryDisplayButTheFirstType) {
  struct BellCase {
    int displayType;
    std::string reply;
    bool bell;
  };
  const BellCase cases[] = {
      {1, "X 000001.000\r", false},
      {2, "    1.000\r", true},
      {3, "+00001.000\r", true},
      {4, "X 000001.000\r", true},
  };
  for (const BellCase& c : cases) {
    SCOPED_TRACE(c.displayType);
    MeasureFixture f;
    f.config.displayType = c.displayType;
    f.series->startYear = 1991;
    f.display.replies = {ScriptedDisplay::sent(c.reply)};
    MeasureContext context = f.context();
    resumeMeasuring(context);
    std::string echo = spaces(21) + "1991     1.000 rrw =  1.000\n";
    EXPECT_EQ((c.bell ? "\a" : "") + echo, f.terminal.screen());
    // The line is set up for the display of the type, whatever code was kept.
    EXPECT_EQ(displayModel(c.displayType)->code, f.display.lastCode);
  }
}

// Replies with a lowercase mark or no mark are passed over without a message, and the loop reads
// on.
TEST(MeasuringLoop, RepliesWithoutTheXAreNoReading) {
  MeasureFixture f;
  f.series->startYear = 1991;
  f.display.replies = {ScriptedDisplay::sent(metronicsReply(5.0, 'x')),
                       ScriptedDisplay::sent("garbage\r"),
                       ScriptedDisplay::sent(metronicsReply(2.345))};
  MeasureContext context = f.context();
  resumeMeasuring(context);
  EXPECT_EQ(spaces(21) + "1991     2.345 rrw =  2.345\n", f.terminal.screen());
  EXPECT_EQ(1, f.series->readingCount);
}

// Up to nine marked-less replies in a row are skipped, and a good reading sets the count back to
// zero. The tenth in a row ends with the error screen, whose pause takes the one typed reply;
// without that screen, the reply is left unread.
TEST(MeasuringLoop, ALineThatSendsNoReadingsEndsInTheReadErrorScreen) {
  // A wrong device (or /dev/zero) answers at once and for ever without the X;
  // the loop must not read it silently without end.
  struct Case {
    const char* what;
    std::vector<int> garbageRuns;  // runs of replies without the X, a reading after each but the last
    int readingsStored;
    bool errorScreen;
  };
  const Case cases[] = {
      {"nine in a row are passed over", {9, 0}, 1, false},
      {"a reading starts the count again", {9, 9, 0}, 2, false},
      {"the tenth in a row gives up", {10}, 0, true},
      {"after a reading, ten more give up", {3, 10}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeasureFixture f({""});
    f.series->startYear = 1991;
    double position = 0.0;
    for (size_t run = 0; run < c.garbageRuns.size(); ++run) {
      for (int k = 0; k < c.garbageRuns[run]; ++k)
        f.display.replies.push_back(ScriptedDisplay::sent(std::string(16, '\0')));
      // Rising positions 1.0, 2.0 ... so each reading between runs is stored.
      if (run + 1 < c.garbageRuns.size()) f.readings({position += 1.0});
    }
    MeasureContext context = f.context();
    resumeMeasuring(context);
    EXPECT_EQ(c.readingsStored, f.series->readingCount);
    EXPECT_EQ(c.errorScreen, f.terminal.screen().find("ERROR READING MEASUREMENT") != std::string::npos);
    EXPECT_EQ(c.errorScreen ? 0u : 1u, f.terminal.repliesLeft());
    // Each scripted reply is read once; once the script has run out, the next read does not count
    // as a call.
    EXPECT_EQ(static_cast<int>(f.display.replies.size()), f.display.calls);
  }
}

// The error screen shows the reply as 17 characters: control bytes become '?', and NULs from the
// cleared buffer stay as they are. A failed read (-1) and end of file (0) both show all NULs and
// are not re-read. The screen's pause takes the typed reply, the 9.000 reply is never read, and
// the series keeps its two years.
TEST(MeasuringLoop, ReadErrorsShowTheRawReply) {
  struct ErrorCase {
    const char* what;
    int displayType;
    ScriptedDisplay::Reply reply;
    std::string raw;
  };
  const ErrorCase cases[] = {
      {"short reply", 2, ScriptedDisplay::sent("12.34"), "12.34"s + std::string(12, '\0')},
      // control bytes of the reply drive no terminal; a cleared buffer's NULs show as they stand
      {"letters", 3, ScriptedDisplay::sent("+0001.2ab\r"), "+0001.2ab?"s + std::string(7, '\0')},
      {"escape sequence", 2, ScriptedDisplay::sent("\x1b]0;x\a\x1b[2J\r"),
       "?]0;x??[2J?"s + std::string(6, '\0')},
      {"failed read", 2, ScriptedDisplay::failed(-1), std::string(17, '\0')},
      // a dead line must not be taken for "no X" and read again for ever
      {"end of file", 1, ScriptedDisplay::failed(0), std::string(17, '\0')},
      // the 16th byte is cleared as by every reading
      {"long reply", 2, ScriptedDisplay::sent("    1.2x4567890123456"), "    1.2x4567890\0"s + "2"},
  };
  const std::string s14 = spaces(14);
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    MeasureFixture f({"anything"});
    f.config.displayType = c.displayType;
    f.measured(1950, 2);
    f.display.replies = {c.reply, ScriptedDisplay::sent("    9.000\r")};
    MeasureContext context = f.context();
    resumeMeasuring(context);
    // The line before the error box is "+" and a bell at column 14.
    std::vector<std::string> expected = {
        s14 + "+\a",
        "",
        s14 + " ERROR READING MEASUREMENT FROM DISPLAY ~~~~~~~~~~~~~~~~~~~~~.",
        s14 + "Result = " + c.raw,
        s14 + " QUIT the program and check all port and cable connections.  ",
        s14 + " Check the program settings in the file rwmsetup.  Be sure  ",
        s14 + " the program is finding the proper setup file and knows which",
        s14 + " port and display you have connected. You may need to restart ",
        s14 + " your computer with the display on and plugged into the USB port. ",
        s14 + " ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "",
        spaces(13) + "Hit return to CONTINUE   ",
    };
    EXPECT_EQ(expected, f.terminal.lines());
    EXPECT_EQ(0u, f.terminal.repliesLeft());
    EXPECT_EQ(1, f.display.calls);
    EXPECT_EQ(2, f.series->readingCount);
    EXPECT_EQ(2, f.series->yearCount);
  }
}

// With stop marker -9999, a file holds at most 999.999 mm; with 999, it holds 9999.99. Examples:
// 1000 from 0 is refused, while 1000.999-1.0=999.999 is kept. In earlywood/latewood mode the year
// total counts, so parts 600 and 500 are refused because 1100 is too much. A refused width shows
// as a read error whose reason follows the raw reply.
TEST(MeasuringLoop, AReadingWhoseWidthNoFileHoldsIsAReadError) {
  struct WidthCase {
    const char* what;
    int stopMarker;
    bool earlyLate;
    bool reverse;
    std::initializer_list<double> readings;  // the last one is looked at
    bool refused;
  };
  const WidthCase cases[] = {
      {"1000 mm from position 0", -9999, false, false, {1000.0}, true},
      {"999.999 mm", -9999, false, false, {1.0, 1000.999}, false},
      {"1000 mm in hundredths", 999, false, false, {1000.0}, false},
      {"10000 mm in hundredths", 999, false, false, {10000.0}, true},
      {"a ring whose total is too wide", -9999, true, false, {600.0, 1100.0}, true},
      {"the same from the bark inwards", -9999, true, true, {600.0, 1100.0}, true},
      {"a ring just wide enough", -9999, true, false, {600.0, 999.999}, false},
  };
  for (const WidthCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Widths a file holds but no ring has are asked about, and kept here.
    MeasureFixture f({"t", "t", ""});
    f.stopMarker = c.stopMarker;
    f.options.earlyLate = c.earlyLate;
    f.options.reverseDirection = c.reverse;
    f.series->startYear = 1990;
    f.readings(c.readings);
    MeasureContext context = f.context();
    startMeasuring(context);
    // Each reading taken leaves one journal entry, whether "reading" or "kept".
    const int taken = static_cast<int>(c.readings.size()) - (c.refused ? 1 : 0);
    EXPECT_EQ(taken, f.series->readingCount);
    EXPECT_EQ(static_cast<size_t>(taken), f.journal.calls.size());
    const std::string reason = s14 + "Its width is more than a file holds (" +
                               (c.stopMarker == 999 ? "9999.99" : "999.999") + " mm at most).";
    std::vector<std::string> lines = f.terminal.lines();
    if (c.refused) {
      char reply[32];
      // The raw text is the Metronics layout with its carriage return shown as '?', padded with
      // four NULs.
      std::snprintf(reply, sizeof reply, "X %010.3f?", *(c.readings.end() - 1));
      EXPECT_TRUE(containsLines(lines, {s14 + "Result = " + reply + std::string(4, '\0'), reason,
                                        s14 + " QUIT the program and check all port and cable connections.  "}));
    } else {
      EXPECT_EQ(lines.end(), std::find(lines.begin(), lines.end(), reason));
    }
  }
}

// Before any screen that waits, `measuringStopped` is called. It comes after the last journaled
// reading's echo and before the error text, so what was measured is saved first. A lower reading
// also stops, but shows no waiting screen.
TEST(MeasuringLoop, WhatIsKeptGoesToTheDiskBeforeAScreenWaitsForTheOperator) {
  struct StopCase {
    const char* what;
    ScriptedDisplay::Reply last;
    const char* screen;  // what waits for the operator, or "" for none
  };
  const StopCase cases[] = {
      {"a read error", ScriptedDisplay::sent("X    junk\r"), "ERROR READING MEASUREMENT"},
      {"a failed read", ScriptedDisplay::failed(-1), "ERROR READING MEASUREMENT"},
      {"a lower reading", ScriptedDisplay::sent(metronicsReply(0.5)), ""},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.what);
    MeasureFixture f({""});
    f.series->startYear = 1990;
    f.readings({1.0, 2.0});
    f.display.replies.push_back(c.last);
    MeasureContext context = f.context();
    startMeasuring(context);
    EXPECT_EQ(2u, f.journal.calls.size());
    ASSERT_LE(1, f.journal.stops);
    EXPECT_GT(f.journal.screenAtFirstStop, f.journal.screenAt.back());
    if (*c.screen) {
      EXPECT_LT(f.journal.screenAtFirstStop, f.terminal.screen().find(c.screen));
    }
  }
}

// The display not set back to zero after the last series: its first ring
// comes out 21.942 mm. The operator is asked before it is stored; what was
// measured before is on the disk and keys typed ahead are dropped first.
TEST(MeasuringLoop, AnImplausibleWidthIsAskedAboutBeforeItIsStored) {
  // 21.942 is the first ring measured from 0. An empty line is passed over, "x" makes the question
  // come again, and any case of t or f answers it.
  const std::string question = s14 + "A width of 21.942 mm: is that right? (t)rue (f)alse ==> ";
  struct AnswerCase {
    std::vector<std::string> typed;
    bool kept;
  };
  const AnswerCase cases[] = {
      {{"t"}, true},
      {{"", ".T"}, true},   // an empty line passed over, as at every true/false question
      {{"x", "f"}, false},  // no answer: asked again
      {{"F"}, false},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.typed.back());
    MeasureFixture f(c.typed);
    f.series->startYear = 1985;
    // 22.5 adds 0.558, and 1.0 is lower and ends the run.
    f.readings({21.942, 22.5, 1.0});
    MeasureContext context = f.context();
    startMeasuring(context);
    const std::string& screen = f.terminal.screen();
    const size_t asked = screen.find(question);
    ASSERT_NE(std::string::npos, asked);
    ASSERT_LE(1, f.journal.stops);
    // The stop precedes the question, typed-ahead keys are dropped, and every scripted reply is
    // used.
    EXPECT_LE(f.journal.screenAtFirstStop, asked);
    EXPECT_LE(1, f.terminal.discards());
    EXPECT_EQ(0u, f.terminal.repliesLeft());
    const int timesAsked = c.typed.front() == "x" ? 2 : 1;
    EXPECT_EQ(screen.find(question, asked + 1) != std::string::npos, timesAsked == 2);
    // Kept: journaled as "kept", then the next reading, with three display reads. Refused: nothing
    // is stored and the loop leaves after its first read.
    if (c.kept) {
      // Stored and echoed as any reading, and measuring goes on.
      EXPECT_NE(std::string::npos, screen.find(spaces(21) + "1985    21.942 rrw = 21.942\n", asked));
      EXPECT_EQ((std::vector<std::string>{"kept 21.942", "reading 22.5"}), f.journal.calls);
      EXPECT_EQ(2, f.series->yearCount);
      EXPECT_FLOAT_EQ(21.942f, f.series->ringWidth(1));
      EXPECT_EQ(3, f.display.calls);
    } else {
      // Nothing stored: the interrupt menu is next, where rs sets the stage to 0.
      EXPECT_EQ((std::vector<std::string>{"refused 21.942"}), f.journal.calls);
      EXPECT_EQ(0, f.series->yearCount);
      EXPECT_EQ(0, f.series->readingCount);
      EXPECT_EQ(1, f.display.calls);
      EXPECT_EQ(std::string::npos, screen.find("rrw", asked));
    }
  }
}

// Plausible widths pass without a word, as before.
TEST(MeasuringLoop, PlausibleWidthsAreNotAskedAbout) {
  MeasureFixture f;
  f.series->startYear = 1985;
  // 26.0-18.0=8.0, eight times the usual 1.0, is still not asked about.
  f.readings({9.5, 10.0, 11.0, 12.0, 13.0, 14.0, 15.0, 16.0, 17.0, 18.0, 26.0});  // 8 times the usual ring
  MeasureContext context = f.context();
  startMeasuring(context);
  EXPECT_EQ(std::string::npos, f.terminal.screen().find("is that right?"));
  EXPECT_EQ(11, f.series->yearCount);
}

TEST(MeasuringLoop, EveryReadingIsJournaledBeforeItsEcho) {
  MeasureFixture f;
  f.options.earlyLate = true;
  f.series->startYear = 1990;
  f.readings({0.3, 0.8, 1.1, 1.0});
  MeasureContext context = f.context();
  startMeasuring(context);
  const std::vector<std::string> calls = {"reading 0.3", "reading 0.8", "reading 1.1"};
  EXPECT_EQ(calls, f.journal.calls);
  const std::string& screen = f.terminal.screen();
  const std::string echoes[] = {"0.300 ew", "0.800 lw", "1.100 ew"};
  for (size_t k = 0; k < 3; ++k) {
    size_t echo = screen.find(echoes[k]);
    ASSERT_NE(std::string::npos, echo);
    EXPECT_LT(f.journal.screenAt[k], echo) << echoes[k];
    if (k > 0) {
      EXPECT_GT(f.journal.screenAt[k], screen.find(echoes[k - 1])) << echoes[k];
    }
  }
}

// Every stop drops typed-ahead keys. After a lower reading or an interrupt, both typed replies are
// left. After a read error, its pause takes one, and the last discard comes with one left.
TEST(MeasuringLoop, KeysTypedWhileMeasuringAreDroppedWhenItStops) {
  struct StopCase {
    const char* what;
    std::vector<ScriptedDisplay::Reply> replies;
    size_t pauses;  // the stop's own screen ends in a pause
  };
  const StopCase cases[] = {
      {"lower reading", {ScriptedDisplay::sent(metronicsReply(0.5))}, 0},
      {"Ctrl-C", {ScriptedDisplay::failed(readInterrupted)}, 0},
      {"read error", {ScriptedDisplay::failed(-1)}, 1},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.what);
    // What is typed ahead stays unread by the stop's own screen.
    MeasureFixture f({"q", "f"});
    f.measured(1950, 2);
    f.display.replies = c.replies;
    MeasureContext context = f.context();
    resumeMeasuring(context);
    EXPECT_GE(f.terminal.discards(), 1);
    EXPECT_EQ(2 - c.pauses, f.terminal.repliesLeft());
    if (c.pauses) {
      EXPECT_EQ(2u, f.terminal.repliesLeftAtLastDiscard() + c.pauses);
    }
  }
}

// An interrupted read stops at once: nothing is shown, nothing is stored, and the second reply is
// never read.
TEST(MeasuringLoop, AnInterruptedReadLeavesTheSeriesAsItWas) {
  MeasureFixture f;
  f.measured(1950, 2);
  f.display.replies = {ScriptedDisplay::failed(readInterrupted), ScriptedDisplay::sent("")};
  MeasureContext context = f.context();
  resumeMeasuring(context);
  EXPECT_EQ(1, f.display.calls);
  EXPECT_EQ("", f.terminal.screen());
  EXPECT_EQ(2, f.series->readingCount);
  EXPECT_EQ(2, f.series->yearCount);
}

// A series holds 5000 readings and 5000 years. Rows one below the limit take one reading first.
// With 2499 years, 4999 readings and phase 1, that reading is latewood. A series at 5000 years but
// only 12 readings gets the years message. The message ends in a pause that takes the typed line.
TEST(MeasuringLoop, AFullSeriesRefusesTheNextReading) {
  struct FullCase {
    bool earlyLate;
    int years, readings, woodPhase;
    int accepted;  // readings taken before the refusal
    std::string message;
  };
  const std::string readingsFull = "The series is full: 5000 readings are the most it holds.";
  const std::string yearsFull = "The series is full: 5000 years are the most it holds.";
  const FullCase cases[] = {
      {false, 4999, 4999, 0, 1, readingsFull},
      {false, 5000, 5000, 0, 0, readingsFull},
      {false, 5000, 12, 0, 0, yearsFull},  // years typed in by editing
      {true, 2499, 4999, 1, 1, readingsFull},
      {true, 2500, 5000, 0, 0, readingsFull},
  };
  for (const FullCase& c : cases) {
    SCOPED_TRACE(c.years);
    MeasureFixture f({""});
    f.options.earlyLate = c.earlyLate;
    f.series->startYear = 1;
    f.series->yearCount = c.years;
    f.series->readingCount = c.readings;
    f.series->woodPhase = c.woodPhase;
    // The last stored position is 10, so 11 and 12 are rising readings.
    f.series->positions(c.readings) = 10.0f;
    f.readings({11.0, 12.0});
    MeasureContext context = f.context();
    resumeMeasuring(context);
    EXPECT_EQ(c.accepted, f.display.calls);
    EXPECT_EQ(c.readings + c.accepted, f.series->readingCount);
    std::vector<std::string> lines = f.terminal.lines();
    ASSERT_GE(lines.size(), 4u);
    std::vector<std::string> tail(lines.end() - 4, lines.end());
    EXPECT_EQ((std::vector<std::string>{"", spaces(14) + c.message, "",
                                        spaces(13) + "Hit return to CONTINUE   "}),
              tail);
    EXPECT_EQ(0u, f.terminal.repliesLeft());
  }
}

// Types 0 and 5 have no display model: nothing is read, and a message with a pause is shown.
TEST(MeasuringLoop, AnUnknownDisplayTypeIsNotRead) {
  for (int displayType : {0, 5}) {
    MeasureFixture f({""});
    f.config.displayType = displayType;
    f.readings({1.0});
    MeasureContext context = f.context();
    startMeasuring(context);
    EXPECT_EQ(0, f.display.calls);
    EXPECT_NE(std::string::npos,
              f.terminal.screen().find("Display type " + std::to_string(displayType) +
                                       " is unknown: check the file rwmsetup.\n"));
    EXPECT_EQ(0u, f.terminal.repliesLeft());
  }
}

// Fields too narrow show asterisks: 150.000 fits the 9-wide position field but not the 6-wide
// width. Year 12340 fills its 4-wide field with asterisks while keeping the "+" and empty line for
// a multiple of ten. -10 shows as it is.
TEST(MeasuringScreens, NumbersTooWideForTheirFieldsShowAsAsterisks) {
  EXPECT_EQ((std::vector<std::string>{spaces(21) + "1995   150.000 rrw = ******"}),
            ringEcho(1995, 150.0f, 150.0f));
  EXPECT_EQ((std::vector<std::string>{spaces(20) + "+**** ********* rrw = 99.999", ""}),
            ringEcho(12340, 123456.789f, 99.999f));
  EXPECT_EQ(spaces(23) + "********* ew = ******", woodEcho(1.0e7f, 1.0e7f, true));
  EXPECT_EQ((std::vector<std::string>{spaces(22) + "+   -10   rrw =  1.000", ""}),
            yearTotalEcho(-10, 1.0f));
}

}  // namespace
}  // namespace rwm
