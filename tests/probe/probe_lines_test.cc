/*
 * Tests the probe's text output. For each display model, a raw reply is parsed and turned into a
 * verdict, then laid out as a hex line and an escaped text line with the verdict. The tests also
 * cover the heading that describes the device and its line settings, and the wrapping of messages.
 * Every line is checked to fit 80 columns and to carry no control bytes, whatever the line sent.
 */
#include "probe/probe_lines.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "display/display_reply.h"
#include "display/serial_device.h"

namespace rwm {
namespace {

using namespace std::string_literals;

// The lines of a reply of `bytes` as the display model's reading takes it.
ScreenLines replyLines(double seconds, const std::string& bytes, const DisplayModel& model) {
  // Parses with the model's own rules first, so these lines show what measuring would take from
  // the same bytes.
  return probeReplyLines(seconds, parseDisplayReply(bytes, model), model);
}

// Type 1 and type 4 replies need an uppercase X first and read columns 3 to 12. Type 2 reads
// columns 1 to 9. A number with no point takes three implied decimals, so 001234 reads as 1.234. A
// reply shorter than the field is a read error that names the last column needed.
TEST(ProbeLines, WhatMeasuringTakesFromEachDisplaysReply) {
  struct Case {
    int type;
    std::string reply;
    std::string verdict;
  };
  const Case cases[] = {
      {1, "X      1.234\r", "position 1.234"},
      {1, "X     001234\r", "position 1.234"},  // no point: three decimals implied
      {1, "x      1.234\r", "no reading (no \"X\" first): measuring waits for the next reply"},
      {1, "X      1.2a4\r", "read error: columns 3 to 12 (\"     1.2a4\") hold no number"},
      {1, "X  1.5\r", "read error: the reply ends before column 12"},
      {2, "    1.234\r", "position 1.234"},
      {2, "12.34\r", "read error: the reply ends before column 9"},
      {2, "  12.3x4\r", "read error: columns 1 to 9 (\"  12.3x4\\r\") hold no number"},
      {3, "+00012.345\r", "position 12.340"},  // column 1 is passed over, 10 is beyond the field
      {3, "-00001.500\r", "position 1.500"},
      {4, "X     12.345\r", "position 12.345"},
      {4, "?#garbage&!\r", "no reading (no \"X\" first): measuring waits for the next reply"},
      // the 16th byte is never part of a reading
      {2, "               9\r", "position 0.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    const DisplayModel& model = *displayModel(c.type);
    EXPECT_EQ(c.verdict, probeVerdict(parseDisplayReply(c.reply, model), model));
  }
}

// The time is given to two decimals, right-aligned in eight columns, so 3.521 shows as 3.52. Every
// byte is shown in hex, and then the reply is shown escaped in quotes.
TEST(ProbeLines, EachReplyItsBytesThenItsTextAndVerdict) {
  const DisplayModel& metronics = *displayModel(1);
  EXPECT_EQ((ScreenLines{"    3.52 s  13 bytes: 58 20 20 20 20 20 20 31 2e 32 33 34 0d",
                         "            \"X      1.234\\r\"  -> position 1.234"}),
            replyLines(3.521, "X      1.234\r", metronics));
  // A verdict that does not fit beside the text goes under it.
  EXPECT_EQ((ScreenLines{"    5.07 s  11 bytes: 20 20 20 20 31 2e 32 33 34 0d 0a",
                         "            \"    1.234\\r\\n\"",
                         "            -> no reading (no \"X\" first): measuring waits for the next reply"}),
            replyLines(5.07, "    1.234\r\n", metronics));
  // Whatever the line sends, the terminal is not driven by it.
  const std::string hostile = "\x1b]0;x\a\x1b[2J\0\xff"s;
  // Control bytes come out as escapes such as \x1b, \0 and \xff, so no byte of the reply reaches
  // the terminal as it is.
  ScreenLines lines = replyLines(120.0, hostile, metronics);
  EXPECT_EQ((ScreenLines{"  120.00 s  12 bytes: 1b 5d 30 3b 78 07 1b 5b 32 4a 00 ff",
                         "            \"\\x1b]0;x\\x07\\x1b[2J\\0\\xff\"",
                         "            -> no reading (no \"X\" first): measuring waits for the next reply"}),
            lines);
  for (const std::string& line : lines)
    for (char c : line) EXPECT_FALSE(static_cast<unsigned char>(c) < 32 || c == 127) << int(c);
  // The first 12 columns hold the time, and a single byte is counted as "1 byte", not "1 bytes".
  EXPECT_EQ("1 byte: 41", replyLines(0, "A", metronics)[0].substr(12, 10));
  EXPECT_EQ("", hexBytes(""));
  EXPECT_EQ("Probe ended after 1 reply.", probeEnding(1));
  EXPECT_EQ("Probe ended after 0 replies.", probeEnding(0));
}

// The line settings and the byte limit come from the model and the caller. Metronics shows 8 data
// bits, 2 stop bits and no parity, where Acu-Rite III shows 7, 1 and even.
TEST(ProbeLines, HeadingNamesTheDeviceTheDisplayAndTheLine) {
  EXPECT_EQ((ScreenLines{"Listening on /dev/ttyUSB0",
                         "for display type 2 (Acu-Rite III)",
                         "at 9600 baud, 7 data bits, 1 stop bit, even parity, up to 18 bytes a reply.",
                         "Press the display's send key: each reply shows below. Ctrl-C ends the probe;",
                         "it writes no file.",
                         ""}),
            probeHeading("/dev/ttyUSB0", *displayModel(2), 18));
  ScreenLines metronics = probeHeading("/dev/ttyUSB0", *displayModel(1), 16);
  EXPECT_EQ("for display type 1 (Metronics QC-1000 / Quadra-Check 10)", metronics[1]);
  EXPECT_EQ("at 9600 baud, 8 data bits, 2 stop bits, no parity, up to 16 bytes a reply.", metronics[2]);
  // A control byte in the device path is shown as a question mark.
  EXPECT_EQ("Listening on /dev/?[2J", probeHeading("/dev/\x1b[2J", *displayModel(4), 16)[0]);
  // A device path from the command line may be of any length.
  const std::string longPath = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3D4-if00-port0" + std::string(30, 'x');
  // A path too long for one line goes below "Listening on" in pieces of 78 characters, each
  // indented two blanks, so each line is 80 columns.
  ScreenLines heading = probeHeading(longPath, *displayModel(4), 16);
  heading.resize(4);
  EXPECT_EQ((ScreenLines{"Listening on", "  " + longPath.substr(0, 78), "  " + longPath.substr(78),
                         "for display type 4 (Velmex VRO-1)"}),
            heading);
}

// Every kind of line the probe writes, at its widest, on a terminal of 80
// columns: a wrapped line would scatter the columns of the next reply.
TEST(ProbeLines, EveryKindOfLineFitsEightyColumns) {
  // Each input is the widest of its kind. A 30-character path, 18 escape bytes shown as
  // four-character escapes, and a time of 99999.99 seconds make the longest lines.
  const std::string path30 = "/dev/cu.usbserial-A1B2C3D4E5F6";
  const std::string every(18, '\x1b');
  struct Kind {
    const char* what;
    ScreenLines lines;
  };
  const DisplayModel& m = *displayModel(1);
  const DisplayModel& b = *displayModel(3);
  const Kind kinds[] = {
      {"heading", probeHeading(path30, m, 18)},
      {"18 control bytes", replyLines(99999.99, every, m)},
      {"a position", replyLines(1, "X     12.345\r", m)},
      {"no reading", replyLines(1, "   12.345\r\n", m)},
      {"cut short", replyLines(1, "X  1.5\r\n\x01\x02", m)},
      {"no number", replyLines(1, "\x1b\x1b\x1b\x1b\x1b\x1b\x1b\x1b\x1b\r", b)},
      {"no rights", probeMessage("rwm18 --probe: " + openFailureLine(path30, EACCES, "dialout"))},
      {"no rights, no group", probeMessage("rwm18 --probe: " + openFailureLine(path30, EPERM, ""))},
      {"missing", probeMessage("rwm18 --probe: " + openFailureLine(path30, ENOENT, ""))},
      {"in use", probeMessage("rwm18 --probe: " + openFailureLine(path30, EBUSY, ""))},
      {"no hardware", probeMessage("rwm18 --probe: " + openFailureLine(path30, ENXIO, ""))},
      {"not serial", probeMessage("rwm18 --probe: " + notSerialDeviceLine(path30))},
      {"read failed", probeMessage("cannot read " + path30 + ": Input/output error")},
      {"a type list", probeMessage("rwm18 --probe: the display type must be 1, 2, 3 or 4, not '" +
                                   std::string(90, '9') + "'\n" + displayTypeList("TYPE, the display: "))},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.what);
    ASSERT_FALSE(kind.lines.empty());
    for (const std::string& line : kind.lines) EXPECT_LE(line.size(), 80u) << line;
  }
}

// A long line is cut at a blank and goes on two blanks in. Lines already split by newlines are
// kept as they are, a trailing newline adds no empty line, and an empty message still gives one
// empty line.
TEST(ProbeLines, AMessageOfSeveralLinesWrapsEach) {
  EXPECT_EQ((ScreenLines{"rwm --probe: cannot open /dev/ttyUSB0: Permission denied (the user may need to",
                         "  be in the dialout group)"}),
            probeMessage("rwm --probe: " + openFailureLine("/dev/ttyUSB0", EACCES, "dialout")));
  EXPECT_EQ((ScreenLines{"first", "second", "  third"}), probeMessage("first\nsecond\n  third\n"));
  EXPECT_EQ((ScreenLines{""}), probeMessage(""));
}

}  // namespace
}  // namespace rwm
