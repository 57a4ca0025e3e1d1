/*
 * Checks the fixed text of the control screens. These are the set-up menu, whose stars follow the
 * options that are on, and the configuration summary for each display type with one extra warning
 * line when the device cannot answer. Also covered are the abort and normal ending summaries and
 * baseName's cutting of a reply.
 */
#include "control/control_screens.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "config/setup_file.h"
#include "control/output_setup.h"
#include "support/screen_indent.h"

namespace rwm {
namespace {

// Default options give 20 lines with a blank, not a star, before every code.
TEST(SetupMenuScreen, FreshRunShowsEveryOptionWithoutAStar) {
  ScreenLines lines = setupMenuLines(ProgramOptions());
  const ScreenLines expected = {
      "",
      "",
      std::string(15, ' '),
      i14 + "  <-------------------------------------------->",
      i14 + "  |****************** rwm11v1 *****************|",
      i14 + "  |               Initial Program              |",
      i14 + "  |                 Set-up Menu                |",
      i14 + "  |~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~|",
      i14 + "  |        Use Expanded ID Field          (ex) |",
      i14 + "  |    Reverse Measurement Direction      (rv) |",
      i14 + "  |   Edit an Existing Measurment File    (ip) |",
      i14 + "  | Append Measurements to Existing File  (ap) |",
      i14 + "  |   Create Individual Raw Data Files    (if) |",
      i14 + "  |    Earlywood/Latewood Measurement     (el) |",
      i14 + "  |     Change Measurement Precision      (cp) |",
      i14 + "  |           EXIT Set-up Menu     -->>>>  (n) |",
      i14 + "  |~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~|",
      i14 + "  |     {To exit the program enter (q)uit.}    |",
      i14 + "  |                                            |",
      i14 + "  |********************************************|",
      i14 + "  <--------------------------------------------->",
      std::string(15, ' '),
  };
  EXPECT_EQ(expected, lines);
}

// A star takes the place of the blank before the code, so the line width is unchanged. With
// earlyLate the menu has 19 lines, and el and cp move from indexes 13 and 14 to 10 and 11.
TEST(SetupMenuScreen, StarsFollowTheOptionsAndEarlyLateHidesTheFileOptions) {
  ProgramOptions options;
  options.expandedId = options.reverseDirection = options.coarsePrecision = true;
  options.individualFiles = true;
  ScreenLines lines = setupMenuLines(options);
  EXPECT_EQ(i14 + "  |        Use Expanded ID Field         *(ex) |", lines[8]);
  EXPECT_EQ(i14 + "  |    Reverse Measurement Direction     *(rv) |", lines[9]);
  EXPECT_EQ(i14 + "  |   Create Individual Raw Data Files   *(if) |", lines[12]);
  EXPECT_EQ(i14 + "  |     Change Measurement Precision     *(cp) |", lines[14]);
  options.earlyLate = true;
  lines = setupMenuLines(options);
  ASSERT_EQ(19u, lines.size());
  EXPECT_EQ(i14 + "  |    Earlywood/Latewood Measurement    *(el) |", lines[10]);
  EXPECT_EQ(i14 + "  |     Change Measurement Precision     *(cp) |", lines[11]);
}

// Type 3 shows its model, the padded port and the serial settings; type 2 differs only in parity
// even. Type 0 keeps only the heading, a blank and the closing rule, 4 lines in all.
TEST(ConfigurationSummary, EachDisplayTypeAndAnUnknownOne) {
  InstrumentConfig config;
  config.portPath = "/dev/ttyUSB0" + std::string(18, ' ');
  config.displayType = 3;
  ScreenLines lines = configurationSummaryLines(config, DeviceStatus::Usable);
  const ScreenLines expected = {
      "",
      i14 + "Program Configured for..__________________",
      "",
      i14 + "Display type: Boeckeler microcode II",
      "",
      i14 + "Port address:  /dev/ttyUSB0                  ",
      "",
      std::string(15, ' ') + "baud= 9600; databits= 7; stopbits= 2; ",
      std::string(16, ' ') + "flowcontrol= no; parity= none",
      i14 + std::string(42, '_'),
  };
  EXPECT_EQ(expected, lines);
  config.displayType = 2;
  EXPECT_EQ(std::string(16, ' ') + "flowcontrol= no; parity= even", configurationSummaryLines(config, DeviceStatus::Usable)[8]);
  config.displayType = 0;
  EXPECT_EQ((ScreenLines{"", i14 + "Program Configured for..__________________", "", i14 + std::string(42, '_')}),
            configurationSummaryLines(config, DeviceStatus::Usable));
}

// The warning is one line added after an otherwise unchanged summary. Control characters show as
// '?', an empty path names rwmsetup, and a long name is cut from the front behind "...".
// "...by-id/usb-FTDI_A1B" gives 14 + 9 + 21 + 36 = 80 columns; the longer not-serial words leave
// room for only "...-A1B2C3D4E5F6", again 80.
TEST(ConfigurationSummary, OneLineWarnsOfADeviceThatCannotAnswer) {
  InstrumentConfig config;
  config.displayType = 1;
  struct Case {
    std::string path;
    DeviceStatus status;
    std::string warning;
  };
  const Case cases[] = {
      {"/dev/ttyUSB0", DeviceStatus::Missing, "Warning: /dev/ttyUSB0 does not exist; readings will fail."},
      {"ttyS0", DeviceStatus::Missing, "Warning: ttyS0 does not exist; readings will fail."},
      {"/dev/null", DeviceStatus::NotSerial, "Warning: /dev/null is no serial device; readings will fail."},
      {"", DeviceStatus::Missing, "Warning: rwmsetup names no device; readings will fail."},
      {"/tmp/\x1b[2Jx", DeviceStatus::Missing, "Warning: /tmp/?[2Jx does not exist; readings will fail."},
      // Within 80 columns: the port address above shows a long name whole.
      {"/dev/serial/by-id/usb-FTDI_A1B", DeviceStatus::Missing,
       "Warning: ...by-id/usb-FTDI_A1B does not exist; readings will fail."},
      {"/dev/cu.usbserial-A1B2C3D4E5F6", DeviceStatus::NotSerial,
       "Warning: ...-A1B2C3D4E5F6 is no serial device; readings will fail."},
  };
  for (const Case& c : cases) {
    config.portPath = c.path;
    // Derives the device path from the port path; the warning names that device path.
    completeConfig(config);
    ScreenLines usable = configurationSummaryLines(config, DeviceStatus::Usable);
    ScreenLines warned = configurationSummaryLines(config, c.status);
    ASSERT_EQ(usable.size() + 1, warned.size()) << c.path;
    EXPECT_TRUE(std::equal(usable.begin(), usable.end(), warned.begin())) << c.path;
    EXPECT_EQ(i14 + c.warning, warned.back());
  }
}

// File names are padded to 20 columns, e.g. "a.raw" plus 15 blanks. With one file the earlywood
// and latewood names line up beneath it; with three, each further file gets its own line indented
// 29 columns.
TEST(Endings, AbortAndNormalSummaries) {
  EXPECT_EQ(i14 + "   2 Cores measured and saved ", abortSummaryLines(2)[3]);
  OutputFiles files;
  files.fileNames(1) = "a.raw";
  files.fileNames(2) = "b.raw";
  files.fileNames(3) = "c.raw";
  files.earlywoodFileName = "a.ewr";
  files.latewoodFileName = "a.lwr";
  ScreenLines one = normalEndingLines(files, 1, 1, true);
  EXPECT_EQ(i14 + " Saved in file(s)      >> a.raw               ", one[3]);
  EXPECT_EQ(i14 + "                       >> a.ewr               ", one[4]);
  EXPECT_EQ(i14 + "                       >> a.lwr               ", one[5]);
  ScreenLines three = normalEndingLines(files, 3, 3, false);
  EXPECT_EQ(i14 + " Total series measured ==>    3", three[2]);
  EXPECT_EQ(i14 + " Saved in files >> a.raw               ", three[3]);
  EXPECT_EQ(std::string(29, ' ') + " >> b.raw               ", three[4]);
  EXPECT_EQ(std::string(29, ' ') + " >> c.raw               ", three[5]);
}

// The reply is kept up to its first blank and to at most length characters, so a leading blank
// gives an empty base.
TEST(FileNames, BaseNameStopsAtTheFirstBlank) {
  struct Case { const char* reply; size_t length; const char* base; };
  const Case cases[] = {
      {"abcdefghij", 8, "abcdefgh"}, {"ab cd", 8, "ab"}, {"", 8, ""},     {" ab", 8, ""},
      {"abcdefgh", 6, "abcdef"},     {"abc", 6, "abc"},  {"abcdef gh", 6, "abcdef"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.base, baseName(c.reply, c.length)) << c.reply;
}

}  // namespace
}  // namespace rwm
