// Every line the program adds to the screens it has always shown fits 80
// columns, whatever the names in it: devices of the 30 characters rwmsetup
// holds, file names of 20, paths of other directories longer than a line,
// series IDs of 8, the largest counts. A long name is shortened from the front.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "common/formats.h"
#include "common/screen_lines.h"
#include "config/setup_file.h"
#include "control/control_screens.h"
#include "display/serial_device.h"
#include "edit/edit_screens.h"
#include "files/cut_back.h"
#include "files/file_flows_screens.h"
#include "files/file_locks.h"
#include "journal/journal_screens.h"
#include "measure/init_screens.h"
#include "measure/measuring_screens.h"
#include "measure/menu_screens.h"
#include "measure/resume_messages.h"

namespace rwm {
namespace {

// Passed unpadded as the port path, so completeConfig takes all 30 characters as the device path.
const std::string device30 = "/dev/serial/by-id/usb-FTDI_A1B";       // rwmsetup's 30 characters
const std::string file20 = "abcdefghijkl.raw_new";                    // a screen's 20 columns
// 70 characters long, ending in the 20-character file name.
const std::string farPath = "/home/laboratory/dendro/stations/north-slope/2024/" + file20;
const std::string id8 = "ABCDEFGH";

// The lines of a text, at its line ends.
ScreenLines split(const std::string& text) {
  // Each piece leaves out its '\n'. A trailing line end gives a final empty line, an empty text
  // gives one empty line, and "a\nb" gives {"a", "b"}.
  ScreenLines lines;
  size_t begin = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', begin)) {
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  lines.push_back(text.substr(begin));
  return lines;
}

// Both overloads flatten one text, or a list of texts that may hold line ends, into single lines
// so that each is measured on its own.
ScreenLines lines(const std::string& text) { return split(text); }
ScreenLines lines(const ScreenLines& texts) {
  ScreenLines all;
  for (const std::string& text : texts) append(all, split(text));
  return all;
}

TEST(AddedLines, FitEightyColumnsWithLongNames) {
  InstrumentConfig config;
  config.displayType = 1;
  config.portPath = device30;
  completeConfig(config);
  SeriesBuffer series;
  series.seriesId = id8;
  // A six-digit negative start year and a four-digit count make the widest year numbers a series
  // can put into a line.
  series.startYear = -99999;
  series.yearCount = 5000;
  const UncutFiles uncut = {{farPath, 0, "", id8, EIO}};
  // A six-digit line number inside a reason that is then quoted in the journal messages.
  const std::string reason = "line 123456: a reading lower than the one before it";

  // Each case pairs a name, printed on failure, with every line its screen function returns.
  const std::vector<std::pair<std::string, ScreenLines>> added = {
      {"missing device", lines(configurationSummaryLines(config, DeviceStatus::Missing))},
      {"no serial device", lines(configurationSummaryLines(config, DeviceStatus::NotSerial))},
      {"device refused", lines(messageLines(openFailureLine(device30, EACCES, "dialout"), 0, 2))},
      {"device missing", lines(messageLines(openFailureLine(device30, ENOENT, ""), 0, 2))},
      {"no serial line", lines(messageLines(notSerialDeviceLine(device30), 0, 2))},
      {"lock wait", lines(lockWaitLine(farPath))},
      {"new file exists", lines(newFileExistsMessage(farPath))},
      {"not cut back, journal", lines(uncutLines(uncut, true))},
      {"not cut back", lines(uncutLines(uncut, false))},
      {"changed since", lines(changedSinceUncutLines(uncut.front()))},
      {"not saved", lines(notSavedLines("cannot write " + farPath + ": No space left on device", {}))},
      {"recovery", lines(recoveryQuestion(series, true, farPath))},
      {"kept", lines(keptInJournalLine(5000))},
      {"in use", lines(journalInUseLine())},
      {"damaged", lines(damagedJournalLine(reason))},
      {"damaged, kept", lines(damagedJournalKeptLine(reason, "cannot rename rwm.journal to rwm.journal.damaged: "
                                                             "Permission denied"))},
      {"another journal", lines(journalNotKeptLine(true, ""))},
      {"no journal", lines(journalNotKeptLine(false, "cannot create " + farPath + ": No space left on device"))},
      {"journal failed", lines(journalFailureLine("cannot write rwm.journal: Input/output error"))},
      {"not its text", lines(notCutBackLine(farPath, id8))},
      {"whole then more", lines(wholeThenMoreLine(farPath, id8))},
      {"undone", lines(deadWriteOutUndoneLine(id8))},
      {"shorter", lines(shorterThanBeforeLine(farPath))},
      {"implausible width", lines(indentText(implausibleWidthPrompt(999.999f)))},
      {"unwritable reading", lines(indentText(unwritableWidthReason(-9999)))},
      {"series full", lines(seriesFullMessage(true))},
      {"unknown display", lines(unknownDisplayMessage(2147483647))},
      {"id with a dash", lines(seriesIdDashMessage())},
      {"remeasure", lines(remeasureRefusal(5000))},
      {"crossdate command", lines(menuScreen(true, true))},
      {"insert, series full", lines(messageLines(seriesFullNotice(5000)))},
      {"insert, value", lines(unwritableValueLine(999))},
      {"insert, total", lines(unwritableTotalLine(999))},
      {"shift", lines(messageLines(shiftRefusal()))},
      {"help unreadable", lines(messageLines("Cannot read " + farPath + "/rwm.doc: Permission denied"))},
      {"files full", lines(fileTableFullMessage())},
      {"values cut", lines(seriesShortenedNote(id8))},
      {"series cut", lines(seriesDroppedNote())},
  };
  // Every line of every case must be at most screenColumns wide; a failure names the case and
  // shows the line.
  for (const auto& [what, shown] : added) {
    for (const std::string& line : shown) EXPECT_LE(line.size(), screenColumns) << what << ": " << line;
  }
}

}  // namespace
}  // namespace rwm
