#include "probe/probe_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "display/display_port.h"
#include "measure/series_buffer.h"

namespace rwm {
namespace {

using namespace std::string_literals;

// The reply buffer as the measuring loop holds it after a reading of `reply`.
std::string readingOf(const std::string& reply) {
  char buffer[displayReplySize] = {};
  reply.copy(buffer, sizeof buffer);
  keepReadingText(buffer);
  return std::string(buffer, sizeof buffer);
}

TEST(ProbeLines, WhatMeasuringTakesFromEachDisplaysReply) {
  struct Case {
    int type;
    std::string reply;
    std::string verdict;
  };
  const Case cases[] = {
      {1, "X      1.234\r", "position 1.234"},
      {1, "X     001234\r", "position 1.234"},  // no point: three decimals implied
      {1, "x      1.234\r", "no reading: it does not begin with \"X\"; measuring waits for the next reply"},
      {1, "X      1.2a4\r", "read error: columns 3 to 12 (\"     1.2a4\") hold no number"},
      {1, "X  1.5\r", "read error: the reply ends before column 12"},
      {2, "    1.234\r", "position 1.234"},
      {2, "12.34\r", "read error: the reply ends before column 9"},
      {2, "  12.3x4\r", "read error: columns 1 to 9 (\"  12.3x4\\r\") hold no number"},
      {3, "+00012.345\r", "position 12.340"},  // column 1 is passed over, 10 is beyond the field
      {3, "-00001.500\r", "position 1.500"},
      {4, "X     12.345\r", "position 12.345"},
      {4, "?#garbage&!\r", "no reading: it does not begin with \"X\"; measuring waits for the next reply"},
      // the 16th byte is never part of a reading
      {2, "               9\r", "position 0.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(c.verdict, probeVerdict(readingOf(c.reply), *displayModel(c.type)));
  }
}

TEST(ProbeLines, EachReplyOnOneLine) {
  const DisplayModel& metronics = *displayModel(1);
  EXPECT_EQ("    3.52 s  13 bytes: 58 20 20 20 20 20 20 31 2e 32 33 34 0d  \"X      1.234\\r\"  -> position 1.234",
            probeReplyLine(3.521, "X      1.234\r", readingOf("X      1.234\r"), metronics));
  // Whatever the line sends, the terminal is not driven by it.
  const std::string hostile = "\x1b]0;x\a\x1b[2J\0\xff"s;
  std::string line = probeReplyLine(120.0, hostile, readingOf(hostile), metronics);
  EXPECT_EQ("  120.00 s  12 bytes: 1b 5d 30 3b 78 07 1b 5b 32 4a 00 ff  \"\\x1b]0;x\\x07\\x1b[2J\\0\\xff\"  -> "
            "no reading: it does not begin with \"X\"; measuring waits for the next reply",
            line);
  for (char c : line) EXPECT_FALSE(static_cast<unsigned char>(c) < 32 || c == 127) << int(c);
  EXPECT_EQ("1 byte: 41", probeReplyLine(0, "A", readingOf("A"), metronics).substr(12, 10));
  EXPECT_EQ("", hexBytes(""));
  EXPECT_EQ("Probe ended after 1 reply.", probeEnding(1));
  EXPECT_EQ("Probe ended after 0 replies.", probeEnding(0));
}

TEST(ProbeLines, HeadingNamesTheDeviceAndTheLine) {
  ScreenLines heading = probeHeading("/dev/ttyUSB0", *displayModel(2), 18);
  ASSERT_EQ(5u, heading.size());
  EXPECT_EQ("Listening on /dev/ttyUSB0 for display type 2 (acurite iii)", heading[0]);
  EXPECT_EQ("at 9600 baud, 7 data bits, 1 stop bit, even parity, up to 18 bytes a reply.", heading[1]);
  EXPECT_EQ("at 9600 baud, 8 data bits, 2 stop bits, no parity, up to 16 bytes a reply.",
            probeHeading("/dev/ttyUSB0", *displayModel(1), 16)[1]);
  EXPECT_EQ("Listening on /dev/?[2J for display type 4 (Velmex VRO-1)",
            probeHeading("/dev/\x1b[2J", *displayModel(4), 16)[0]);
}

}  // namespace
}  // namespace rwm
