#include "control/run_dating_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>
#include <vector>

#include "control/run_dating_watch.h"
#include "crossdate/series_reader.h"
#include "files/writeinc.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

// The widths of one core of a site: a signal all cores share and a little of
// its own, the same on every run.
std::vector<float> coreWidths(int first, int count, int core) {
  std::vector<float> w;
  for (int y = first; y < first + count; ++y)
    w.push_back(static_cast<float>(1 + 0.5 * std::sin(y * 1.7) + 0.3 * std::sin(y * 0.37 + 1) +
                                   0.1 * std::sin(y * 2.9 + core)));
  return w;
}

std::string decadal(const std::string& id, int first, const std::vector<float>& widths) {
  std::string text;
  writeinc(seriesCapacity, widths.data(), first, text, id, static_cast<int>(widths.size()), "", false, -9999);
  return text;
}

void load(SeriesBuffer& series, const std::string& id, int first, const std::vector<float>& widths) {
  series.seriesId = id + std::string(8 - id.size(), ' ');
  series.startYear = first;
  series.yearCount = static_cast<int>(widths.size());
  for (int i = 1; i <= series.yearCount; ++i) series.ringWidth(i) = widths[static_cast<size_t>(i - 1)];
}

struct RunFixture {
  RunCheckChoice choice;
  RunState run;
  OutputFiles files;
  TakenUpFile takenUp;
  SeriesBuffer series;
  RunDatingCheck check{choice, run, files, takenUp};
  RunDatingWatch watch{check, run, files, takenUp};

  RunFixture() {
    choice.on = true;
    files.fileNames(1) = "site.raw";
    check.shows(&watch);
  }

  // --master site.crn: a chronology of the site's signal from `first`.
  void chronologyGiven(int first, int years) {
    choice.master.kind = MasterFile::Kind::Chronology;
    choice.master.name = "site.crn";
    choice.master.chronology = {"SITE", {first, {}}};
    for (float w : coreWidths(first, years, 0)) choice.master.chronology.widths.values.push_back(w);
  }

  // Measuring begins on a series `id` of `first`: the rings `widths`, one by
  // one; what the watch shows after each, by its year.
  std::vector<std::pair<int, ScreenLines>> measure(const std::string& id, int first, const std::vector<float>& widths) {
    load(series, id, first, {});
    watch.measuringResumed(series);
    return measureOn(widths);
  }
  std::vector<std::pair<int, ScreenLines>> measureOn(const std::vector<float>& widths) {
    std::vector<std::pair<int, ScreenLines>> shown;
    for (float width : widths) {
      ++series.yearCount;
      // with earlywood and latewood the ring's total, its plain width unused
      const bool total = run.options.earlyLate;
      series.ringWidth(series.yearCount) = total ? 99.0f : width;
      series.totalWidth(series.yearCount) = total ? width : 99.0f;
      ScreenLines lines = watch.ringCompleted(series);
      if (!lines.empty()) shown.emplace_back(series.yearAt(series.yearCount, run.options.reverseDirection), lines);
    }
    return shown;
  }
};

// Core 4 of the site from 1850 with the ring of 1920 left out.
std::vector<float> withoutTheRingOf1920() {
  std::vector<float> widths = coreWidths(1850, 150, 4);
  widths.erase(widths.begin() + 70);
  return widths;
}

TEST(SeriesInHand, CalendarOrderTotalsAndNoNegativeWidths) {
  SeriesBuffer series;
  series.seriesId = "ABC01   ";
  series.startYear = 2000;
  series.yearCount = 3;
  series.ringWidth(1) = 1.5f;
  series.ringWidth(2) = -0.25f;
  series.ringWidth(3) = 0.0f;
  series.totalWidth(1) = 4.0f;
  series.totalWidth(2) = 5.0f;
  series.totalWidth(3) = 6.0f;
  ProgramOptions options;
  RingSeries ring = seriesInHand(series, options, -9999);
  EXPECT_EQ("ABC01", ring.id);
  EXPECT_EQ(2000, ring.widths.firstYear);
  ASSERT_EQ(3, ring.widths.size());
  EXPECT_EQ(1.5, ring.widths.values[0]);
  EXPECT_FALSE(hasValue(ring.widths.values[1]));
  EXPECT_EQ(0.0, ring.widths.values[2]);  // an absent ring is a measurement

  options.reverseDirection = true;  // measured from the bark: 2000 is the last year
  ring = seriesInHand(series, options, -9999);
  EXPECT_EQ(1998, ring.widths.firstYear);
  EXPECT_EQ(0.0, ring.widths.values[0]);
  EXPECT_EQ(1.5, ring.widths.values[2]);

  options.reverseDirection = false;
  options.earlyLate = true;
  ring = seriesInHand(series, options, -9999);
  EXPECT_EQ((std::vector<double>{4, 5, 6}), ring.widths.values);
}

// The widths the check takes are those the ring-width file gives back once
// the series is written to it: rounded to thousandths, or hundredths with
// `cp` or a file taken up in hundredths, bit for bit.
TEST(SeriesInHand, WidthsAsTheFileWrittenWithThemReadsThemBack) {
  const std::vector<float> widths{1.2345f, 0.0004f, 0.0006f, 0.999f, 9.99f, 1.0f / 3, 2.5f, 0.005f,
                                  0.0049f, 12.3456f, 0.9995f, 7.77777f, 0.0f, 999.994f};
  SeriesBuffer series;
  load(series, "R1", 1900, widths);
  for (int stopMarker : {-9999, 999}) {
    ScopedTempDir dir;
    std::string text;
    writeinc(seriesCapacity, widths.data(), 1900, text, "R1", static_cast<int>(widths.size()), "", false,
             stopMarker);
    dir.write("site.raw", text);
    FileLayout layout;
    SeriesFile file;
    std::string error;
    ASSERT_TRUE(readTreeRingFile("site.raw", &layout, &file, &error)) << error;
    ASSERT_EQ(1u, file.series.size());
    const RingSeries ring = seriesInHand(series, ProgramOptions(), stopMarker);
    ASSERT_EQ(file.series[0].widths.size(), ring.widths.size());
    int rounded = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
      EXPECT_EQ(file.series[0].widths.values[i], ring.widths.values[i]) << stopMarker << " " << widths[i];
      rounded += ring.widths.values[i] != static_cast<double>(widths[i]);
    }
    EXPECT_GE(rounded, 8) << stopMarker;
  }
}

// The series' check before its write-out and right after it are the same:
// the series just written, the last of its file, is never its own master.
TEST(RunDatingCheck, TheSameBeforeAndAfterTheWriteOut) {
  ScopedTempDir dir;
  RunFixture f;
  const std::vector<float> late = coreWidths(1903, 97, 4);  // three rings short at its start
  load(f.series, "C4", 1900, late);
  const std::string s14(14, ' ');
  EXPECT_EQ(ScreenLines({s14 + "Crossdating C4, 1900 to 1996 (97 years),",
                         s14 + "against site.raw (no other series):",
                         s14 + "nothing to compare with yet"}),
            f.check.linesFor(f.series))
      << "no file yet";

  std::string site;
  for (int core = 1; core <= 3; ++core)
    site += decadal("C" + std::to_string(core), 1850, coreWidths(1850, 150, core));
  dir.write("site.raw", site);
  const ScreenLines before = f.check.linesFor(f.series);
  dir.write("site.raw", site + decadal("C4", 1900, late));
  EXPECT_EQ(before, f.check.afterWriteOut(f.series));
  ASSERT_LE(5u, before.size());
  EXPECT_EQ(s14 + "against site.raw (3 series):", before[1]);
  // a core three rings short at its start is dated three years early throughout
  EXPECT_EQ(s14 + "dates better at +3 years: check the first year typed", before[3]);
  EXPECT_EQ(0u, before[4].find(s14 + "tBP ")) << before[4];

  // Another run in the directory saved C5 right after C4: C4 is still left
  // out of its own master, and C5 is in it.
  const std::string c5 = decadal("C5", 1850, coreWidths(1850, 150, 5));
  dir.write("site.raw", site + c5);
  const ScreenLines withC5 = f.check.linesFor(f.series);
  dir.write("site.raw", site + decadal("C4", 1900, late) + c5);
  EXPECT_EQ(withC5, f.check.afterWriteOut(f.series));
  EXPECT_NE(before, withC5) << "C5 changes the master";
}

// In edit mode the master is the file taken up without the series taken up,
// and the new file, whose series stand for their originals.
TEST(RunDatingCheck, InEditModeTheFileTakenUpAndItsNewFile) {
  ScopedTempDir dir;
  RunFixture f;
  f.run.options.editExisting = true;
  f.takenUp.name = "site.rwl";
  f.files.fileNames(1) = "site.rwl_new";
  std::string site;
  for (int core = 1; core <= 4; ++core)
    site += decadal("C" + std::to_string(core), 1850, coreWidths(1850, 150, core));
  dir.write("site.rwl", site);
  load(f.series, "C2", 1850, coreWidths(1850, 160, 2));
  EXPECT_EQ(std::string(14, ' ') + "against site.rwl (3 series):", f.check.linesFor(f.series)[1]);
  // C1 measured on and written: the master still has one C1, and C2 is not in it.
  dir.write("site.rwl_new", decadal("C1", 1850, coreWidths(1850, 155, 1)));
  EXPECT_EQ(std::string(14, ' ') + "against site.rwl (3 series):", f.check.linesFor(f.series)[1]);
  dir.write("site.rwl_new",
            decadal("C1", 1850, coreWidths(1850, 155, 1)) + decadal("C2", 1850, coreWidths(1850, 160, 2)));
  EXPECT_EQ(f.check.linesFor(f.series).size(), f.check.afterWriteOut(f.series).size());
  EXPECT_EQ(std::string(14, ' ') + "against site.rwl (3 series):", f.check.afterWriteOut(f.series)[1]);
}

TEST(RunDatingCheck, AMasterGivenIsUsedWhateverTheRunsFileHolds) {
  ScopedTempDir dir;
  RunFixture f;
  f.chronologyGiven(1850, 150);
  dir.write("site.raw", decadal("C1", 1850, coreWidths(1850, 150, 1)));
  load(f.series, "C2", 1900, coreWidths(1900, 80, 2));
  const ScreenLines lines = f.check.linesFor(f.series);
  ASSERT_EQ(4u, lines.size());
  EXPECT_EQ(std::string(14, ' ') + "against site.crn (chronology):", lines[1]);
  EXPECT_EQ(std::string(14, ' ') + "dates at its years", lines[3]);
}

TEST(RunDatingWatch, TheRunsFileIsItsMasterAsItStoodWhenTheSeriesBegan) {
  ScopedTempDir dir;
  RunFixture f;
  // Nothing to compare with: nothing is told.
  EXPECT_TRUE(f.measure("C4", 1850, withoutTheRingOf1920()).empty());

  std::string site;
  for (int core = 1; core <= 3; ++core)
    site += decadal("C" + std::to_string(core), 1850, coreWidths(1850, 150, core));
  dir.write("site.raw", site);
  f.series.recordNumber = 2;  // the next series
  load(f.series, "C4", 1850, {});
  f.watch.measuringResumed(f.series);
  // The file is read once, when the series begins: its going meanwhile
  // changes nothing.
  dir.write("site.raw", "");
  const auto shown = f.measureOn(withoutTheRingOf1920());
  ASSERT_EQ(1u, shown.size());
  EXPECT_GT(shown[0].first, 1920);
  EXPECT_LE(shown[0].first, 1920 + 24);
  const ScreenLines& lines = shown[0].second;
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(0u, lines[0].find("\a" + std::string(14, ' ') + "! Rings since about 19")) << lines[0];
  EXPECT_NE(std::string::npos, lines[0].find(" fit the master 1 year later:")) << lines[0];
  EXPECT_EQ(0u, lines[1].find(std::string(14, ' ') + "  a ring missed near 19")) << lines[1];

  // The next series reads the file as it then stands: empty, nothing to
  // compare with.
  f.series.recordNumber = 3;
  EXPECT_TRUE(f.measure("C4", 1850, withoutTheRingOf1920()).empty());
}

TEST(RunDatingWatch, AMasterGivenFromTheBarkInwardsAndWithEarlywoodAndLatewood) {
  ScopedTempDir dir;
  for (bool earlyLate : {false, true}) {
    SCOPED_TRACE(earlyLate ? "earlywood and latewood" : "ring widths");
    RunFixture f;
    f.chronologyGiven(1800, 200);
    f.run.options.reverseDirection = true;
    f.run.options.earlyLate = earlyLate;
    std::vector<float> fromTheBark = withoutTheRingOf1920();
    std::reverse(fromTheBark.begin(), fromTheBark.end());
    const auto shown = f.measure("C4", 1999, fromTheBark);
    ASSERT_EQ(1u, shown.size());
    EXPECT_LT(shown[0].first, 1920);
    EXPECT_GE(shown[0].first, 1920 - 24);
    EXPECT_NE(std::string::npos, shown[0].second[0].find(" fit the master 1 year earlier:"));
    EXPECT_NE(std::string::npos, shown[0].second[1].find("a ring missed near 19"));
  }
}

// x shows what the watch told, in a line of its own, when the check does not
// name it.
TEST(RunDatingWatch, XShowsWhatTheWatchToldThatTheCheckDoesNotName) {
  ScopedTempDir dir;
  RunFixture f;
  f.chronologyGiven(1800, 200);
  const std::string s14(14, ' ');
  // One ring left out: the check names the break as the watch did.
  ASSERT_EQ(1u, f.measure("C4", 1850, withoutTheRingOf1920()).size());
  const ScreenLines named = f.check.linesFor(f.series);
  EXPECT_EQ(0u, named[3].find(s14 + "a ring missed near 19")) << named[3];
  for (const std::string& line : named) EXPECT_EQ(std::string::npos, line.find("told while measuring"));
  EXPECT_EQ(named, f.check.afterWriteOut(f.series));

  // And one counted twice later on: the check names one break at most, and
  // the watch's last is shown.
  std::vector<float> twice = withoutTheRingOf1920();
  twice.insert(twice.begin() + 100, {0.4f * twice[100], 0.6f * twice[100]});
  twice.erase(twice.begin() + 102);
  f.series.recordNumber = 2;
  const auto shown = f.measure("C5", 1850, twice);
  ASSERT_EQ(2u, shown.size());
  const ScreenLines lines = f.check.linesFor(f.series);
  // the ring of 1951 split: placed two years off
  EXPECT_EQ(s14 + "  a ring counted twice near 1949? (x at the menu shows the check)", shown[1].second[1]);
  EXPECT_EQ(s14 + "told while measuring: a ring counted twice near 1949?", lines.back());
  EXPECT_EQ(lines.size(), f.check.afterWriteOut(f.series).size() + 1) << "the write-out's check shows the file's";

  // An edit that changes the series forgets what the watch told.
  f.series.ringWidth(3) *= 2;
  EXPECT_EQ(lines.size() - 1, f.check.linesFor(f.series).size());
}

}  // namespace
}  // namespace rwm
