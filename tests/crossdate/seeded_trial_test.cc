// The check against errors put into the real site files of the test data,
// one series at a time: the whole series moved by 1, 2, 3 or 5 years either
// way, one ring left out, or one ring split in two. It must name every moved
// series with the exact shift that mends it, mark a segment at the right sign
// for almost every ring left out or split, and mark few segments of the
// files as they are. The errors' places come from a fixed seed, so every run
// finds the same figures; they are printed for the README.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "crossdate/file_check.h"
#include "crossdate/series_reader.h"

namespace rwm {
namespace {

const char* const siteFiles[] = {"wa082.rwl", "co021.rwl", "brit039.rwl", "turk044.rwl", "TTHH_raw.txt"};

std::vector<RingSeries> readSite(const std::string& name) {
  const std::string path = std::string(RWM_SOURCE_DIR) + "/tests/data/" + name;
  FileLayout layout;
  SeriesFile file;
  std::string error;
  EXPECT_TRUE(readTreeRingFile(path, &layout, &file, &error)) << error;
  EXPECT_EQ(FileLayout::RingWidths, layout);
  return file.series;
}

struct Rate {
  int found = 0, trials = 0;
  double share() const { return trials ? static_cast<double>(found) / trials : 0; }
};

struct Figures {
  Rate shifted;      // verdict "dates better" by exactly the shift that mends it
  Rate shiftedClear; // the same, of series whose tBP at their years leaves room for the margin
  Rate ringLeftOut;  // a segment reaching the error marked "!" at +1
  Rate ringSplit;    // ... at -1
  Rate marks;        // "!" segments of the files as they are, among all their segments
  std::vector<std::string> missedShifts;  // of series whose dating leaves room for the margin
  std::vector<std::string> wronglyNamed;  // "dates at its years", or a shift that does not mend it
};

// A ring left out: every later value is dated a year early and fits the
// master one year later (+1). A ring split in two: every later value is dated
// a year late (-1). The error's year is that of the first value misdated.
bool markedFromTheError(const SeriesCheck& check, int errorYear, int shift) {
  for (const SegmentResult& s : check.lags.segments)
    if (s.lastYear >= errorYear && s.flagged() && s.bestShift == shift) return true;
  return false;
}

Figures runTrial(const LagOptions& options) {
  Figures figures;
  std::mt19937 random(20240518);  // the same places on every run and every platform
  auto below = [&](long bound) { return static_cast<long>(random() % static_cast<unsigned long>(bound)); };
  for (const char* name : siteFiles) {
    const std::vector<RingSeries> site = readSite(name);
    const MasterFile none;
    for (const SeriesCheck& c : checkFile(site, none, options))
      for (const SegmentResult& s : c.lags.segments) {
        ++figures.marks.trials;
        figures.marks.found += s.flagged();
      }
    const FileMasters masters(site);
    Master master;
    for (size_t k = 0; k < site.size(); ++k) {
      // Only a series that dates at its years can show an error put into
      // it; one that is the same as another would keep its twin out of its
      // master only while the two stay the same.
      masters.masterFor(k, &master);
      const RingSeries& series = site[k];
      const SeriesCheck asItIs = checkSeries(series, masters.indices(k), master, options);
      if (asItIs.verdict.kind != VerdictKind::AtItsYears || !masters.same(k).empty()) continue;
      // A moved series is named only when its tBP at its true years beats by
      // flagMargin the tBP that chance gives its wrong ones. A series with
      // room for that must be named every time; any other may instead have
      // no convincing match, but never pass, nor be sent elsewhere.
      const bool clear = asItIs.tbp.t >= options.minimumT + flagMargin;
      for (int moved : {-5, -3, -2, -1, 1, 2, 3, 5}) {
        RingSeries later = series;
        later.widths.firstYear += moved;
        const Verdict v = checkSeries(later, seriesIndices(later), master, options).verdict;
        const bool named = v.kind == VerdictKind::DatesBetter && v.shift == -moved;
        const std::string trial = std::string(name) + " " + series.id + " moved " + std::to_string(moved);
        ++figures.shifted.trials;
        figures.shifted.found += named;
        if (clear) {
          ++figures.shiftedClear.trials;
          figures.shiftedClear.found += named;
          if (!named) figures.missedShifts.push_back(trial);
        }
        if (!named && v.kind != VerdictKind::NoConvincingMatch) figures.wronglyNamed.push_back(trial);
      }
      // Errors with at least a segment's length of the series after them,
      // so that a segment can lie wholly after the error.
      const long n = series.widths.size();
      const long room = n - 1 - options.segmentLength;
      if (room < 1) continue;
      for (int trial = 0; trial < 5; ++trial) {
        const long at = 1 + below(room);
        RingSeries leftOut = series;
        leftOut.widths.values.erase(leftOut.widths.values.begin() + at);
        ++figures.ringLeftOut.trials;
        figures.ringLeftOut.found += markedFromTheError(checkSeries(leftOut, seriesIndices(leftOut), master, options),
                                                        series.widths.firstYear + static_cast<int>(at), 1);

        RingSeries split = series;
        std::vector<double>& w = split.widths.values;
        const double part = (300 + below(401)) / 1000.0;  // the first part: 30 % to 70 % of the ring
        const double whole = w[static_cast<size_t>(at)];
        w[static_cast<size_t>(at)] = whole * part;
        w.insert(w.begin() + at + 1, whole * (1 - part));
        ++figures.ringSplit.trials;
        figures.ringSplit.found += markedFromTheError(checkSeries(split, seriesIndices(split), master, options),
                                                      series.widths.firstYear + static_cast<int>(at) + 1, -1);
      }
    }
  }
  return figures;
}

void print(const char* what, const Rate& rate) {
  std::printf("%-44s %5d of %5d  %6.2f %%\n", what, rate.found, rate.trials, 100 * rate.share());
}

// Marks of the files as they are before segments needed significance and a
// margin: 16 of the 1694 segments of these five files (0.94 %), counted in
// the reports that check recorded.
constexpr double marksBefore = 16.0 / 1694;

TEST(SeededTrial, EveryMovedSeriesNamedMissedAndSplitRingsMarkedFewFalseMarks) {
  const Figures f = runTrial(LagOptions());
  print("series moved, named with the exact shift", f.shifted);
  print("... of those with tBP 4.5 or more at their years", f.shiftedClear);
  print("ring left out, marked +1 from the error on", f.ringLeftOut);
  print("ring split in two, marked -1 from the error on", f.ringSplit);
  print("segments of the files as they are marked !", f.marks);
  EXPECT_EQ(std::vector<std::string>(), f.missedShifts);
  EXPECT_EQ(std::vector<std::string>(), f.wronglyNamed) << "a moved series passed or sent elsewhere";
  EXPECT_GE(f.shiftedClear.trials, 1500);
  EXPECT_GE(f.shifted.share(), 0.99);
  EXPECT_GE(f.ringLeftOut.trials, 1000);
  EXPECT_GE(f.ringLeftOut.share(), 0.95);
  EXPECT_EQ(f.ringLeftOut.trials, f.ringSplit.trials);
  EXPECT_GE(f.ringSplit.share(), 0.95);
  EXPECT_GT(f.marks.trials, 1694);  // with the closing segments
  EXPECT_LE(f.marks.share(), marksBefore / 2);
}

}  // namespace
}  // namespace rwm
