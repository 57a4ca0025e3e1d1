/*
 * Checks writeOutTargets, which takes a series in hand, the run's options, the output file names
 * and the file taken up. It returns the record line and the name and text of each file to write,
 * and leaves the series unchanged. prepareOutArrays must come first: it lays out the arrays in
 * forward year order, so a series measured in reverse gives the same targets as a forward one.
 */
#include "files/write_out_targets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rwm {
namespace {

// Four years, 1998 to 2001, in measuring order: forward from 1998, or in
// reverse from 2001 with the widths of the outermost year first.
std::unique_ptr<SeriesBuffer> fourYears(bool reverse) {
  auto series = std::make_unique<SeriesBuffer>();
  series->seriesId = "TAB01   ";
  series->startYear = reverse ? 2001 : 1998;
  series->yearCount = 4;
  series->readingCount = 4;
  // Widths in year order, 1998 to 2001. Early plus late gives the total, so 2000 has a total of
  // 0.10 though its ring width is 0.
  const float ring[] = {0.51f, 0.50f, 0.0f, 0.73f};
  const float early[] = {0.30f, 0.25f, 0.10f, 0.40f};
  const float late[] = {0.21f, 0.25f, 0.0f, 0.33f};
  for (int year = 1; year <= 4; ++year) {
    // Reverse stores 2001 at index 1; forward stores 1998 there.
    int index = reverse ? 5 - year : year;
    series->ringWidth(index) = ring[year - 1];
    series->earlyWidth(index) = early[year - 1];
    series->lateWidth(index) = late[year - 1];
    series->totalWidth(index) = early[year - 1] + late[year - 1];
  }
  return series;
}

// Plain, EarlyLate, Edit and Append show as 0 to 3 in the trace.
enum class Mode { Plain, EarlyLate, Edit, Append };

TEST(WriteOutTargets, EachModeForwardAndInReverse) {
  // The ring widths in both precisions: 0.51 is 510 thousandths or 51 hundredths, and the 2000
  // line ends with the stop marker.
  const std::string thousandths = "TAB01   1998   510   500\nTAB01   2000     0   730 -9999\n";
  const std::string hundredths = "TAB01   1998    51    50\nTAB01   2000     0    73   999\n";
  struct Case {
    Mode mode;
    std::vector<FileText> files;
  };
  // In EarlyLate the raw file takes early plus late, so 2000 is written as 100 there, not as the
  // ring width 0.
  const Case cases[] = {
      // The precision option holds for new files ...
      {Mode::Plain, {{"site.raw", hundredths}}},
      {Mode::EarlyLate,
       {{"site.raw", "TAB01   1998   510   500\nTAB01   2000   100   730 -9999\n"},
        {"site.ewr", "TAB01   1998   300   250\nTAB01   2000   100   400 -9999\n"},
        {"site.lwr", "TAB01   1998   210   250\nTAB01   2000     0   330 -9999\n"}}},
      // ... a file taken up keeps the stop marker of its series, the new file
      // of an edit takes the current entry, and a file appended to its own
      // line ends, after the line end its last line lacked.
      {Mode::Edit, {{"old.raw_new", thousandths}}},
      {Mode::Append,
       {{"site.raw", "\r\nTAB01   1998   510   500\r\nTAB01   2000     0   730 -9999\r\n"}}},
  };
  for (bool reverse : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(reverse ? "reverse " : "forward ") + std::to_string(static_cast<int>(c.mode)));
      RunState run;
      run.options.reverseDirection = reverse;
      run.options.earlyLate = c.mode == Mode::EarlyLate;
      run.options.editExisting = c.mode == Mode::Edit;
      run.options.appendToFile = c.mode == Mode::Append;
      // Coarse precision, with stop marker 999, is off only for EarlyLate, whose files come out in
      // thousandths.
      run.options.coarsePrecision = c.mode != Mode::EarlyLate;
      run.options.stopMarker = run.options.coarsePrecision ? 999 : -9999;
      OutputFiles files;
      files.fileNames(1) = "site.raw";
      files.earlywoodFileName = "site.ewr";
      files.latewoodFileName = "site.lwr";
      // An edit moves the file counter on and writes to the second name.
      if (c.mode == Mode::Edit) {
        run.fileCounter.next();
        files.fileNames(2) = "old.raw_new";
      }
      TakenUpFile takenUp;
      // Edit and Append write -9999 although coarse precision asks for 999. Only Append uses the
      // CR LF line ends, and it starts with one.
      takenUp.stopMarker = -9999;
      takenUp.lineEnd = "\r\n";
      takenUp.lineEndFirst = c.mode == Mode::Append;

      std::unique_ptr<SeriesBuffer> series = fourYears(reverse);
      prepareOutArrays(*series, reverse);
      EXPECT_EQ(1998, series->outStartYear);
      EXPECT_EQ(4, series->outYearCount);
      WriteOutTargets targets = writeOutTargets(*series, run, files, takenUp);
      // The record line shows the ID without its blanks, 4 years, and 1998 to 2001 in either
      // direction.
      EXPECT_EQ("    TAB01          4    1998    2001\n", targets.recordLine);
      ASSERT_EQ(c.files.size(), targets.files.size());
      for (size_t k = 0; k < c.files.size(); ++k) {
        EXPECT_EQ(c.files[k].name, targets.files[k].name);
        EXPECT_EQ(c.files[k].text, targets.files[k].text);
      }
      // The series in hand is what it was.
      EXPECT_EQ(reverse ? 2001 : 1998, series->startYear);
      EXPECT_EQ(4, series->yearCount);
    }
  }
}

TEST(WriteOutTargets, ASeriesWithoutYearsIsStillWritten) {
  auto series = std::make_unique<SeriesBuffer>();
  series->seriesId = "EMPTY   ";
  series->startYear = 1950;
  RunState run;
  OutputFiles files;
  files.fileNames(1) = "site.raw";
  prepareOutArrays(*series, false);
  WriteOutTargets targets = writeOutTargets(*series, run, files, TakenUpFile());
  // With no years the last year is one before the first, 1950 - 1 = 1949, and site.raw is still
  // among the targets.
  EXPECT_EQ("    EMPTY          0    1950    1949\n", targets.recordLine);
  ASSERT_EQ(1u, targets.files.size());
  EXPECT_EQ("site.raw", targets.files[0].name);
}

}  // namespace
}  // namespace rwm
