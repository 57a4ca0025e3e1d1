#include "crossdate/file_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crossdate/check_in_run.h"
#include "crossdate/series_reader.h"
#include "crossdate/ring_series_fixture.h"

namespace rwm {
namespace {

std::string testDataPath(const std::string& name) { return std::string(RWM_SOURCE_DIR) + "/tests/data/" + name; }

MasterFile readMaster(const std::string& name) {
  MasterFile master;
  std::string why;
  std::vector<std::string> notes;
  EXPECT_TRUE(readMasterFile(testDataPath(name), &master, &why, &notes)) << why;
  return master;
}

// One series of a file checked alone is checked to the last bit as the
// check of the whole file checks it: a run's check of the series it writes
// equals the check of the file it writes.
TEST(FileCheck, OneSeriesOfAFileAsTheWholeFileChecksIt) {
  std::vector<RingSeries> site = testDataSeries("co021.rwl");
  site.push_back(site[3]);  // a series the same as another, left out of each other's master
  site.back().id = "COPY";
  const std::vector<SeriesCheck> all = checkFile(site, MasterFile(), LagOptions());
  for (size_t k : {size_t{0}, size_t{3}, size_t{6}, site.size() - 1}) {
    SCOPED_TRACE(site[k].id);
    const SeriesCheck one = checkOneOfFile(site, k, LagOptions());
    EXPECT_EQ(all[k].tbp.t, one.tbp.t);
    EXPECT_EQ(all[k].tho.t, one.tho.t);
    EXPECT_EQ(all[k].glk.percent, one.glk.percent);
    EXPECT_EQ(all[k].lags.bestT, one.lags.bestT);
    ASSERT_EQ(all[k].lags.segments.size(), one.lags.segments.size());
    for (size_t s = 0; s < one.lags.segments.size(); ++s)
      EXPECT_EQ(all[k].lags.segments[s].atZero.r, one.lags.segments[s].atZero.r);
    EXPECT_EQ(all[k].sameAs.size(), one.sameAs.size());
  }
  EXPECT_EQ(1u, checkOneOfFile(site, 3, LagOptions()).sameAs.size());
}

TEST(FileCheck, AMasterFitsFewWhenItMatchesUnderAQuarterOfFiveOrMore) {
  struct Case {
    int tested, matched;
    bool few;
  };
  for (const Case& c : {Case{4, 0, false}, Case{5, 1, true}, Case{5, 2, false}, Case{8, 1, true}, Case{8, 2, false},
                        Case{100, 24, true}, Case{100, 25, false}}) {
    MasterFit fit;
    fit.tested = c.tested;
    fit.matched = c.matched;
    EXPECT_EQ(c.few, fit.fitsFew()) << c.tested << " " << c.matched;
  }
}

// Against a master of another region each series may still find a chance
// dating; in a file none is suggested, and no segment is marked "!".
TEST(FileCheck, AgainstAMasterThatFitsFewNothingIsSuggested) {
  const std::vector<RingSeries> site = testDataSeries("wa082.rwl");
  const MasterFile master = readMaster("TTHH_raw.txt");
  int suggestedAlone = 0;
  for (const RingSeries& series : site) {
    const VerdictKind kind = checkFile({series}, master, LagOptions()).front().verdict.kind;
    suggestedAlone += kind == VerdictKind::DatesBetter || kind == VerdictKind::Break;
  }
  EXPECT_LE(1, suggestedAlone) << "the case needs a chance suggestion";
  const std::vector<SeriesCheck> checks = checkFile(site, master, LagOptions());
  EXPECT_TRUE(masterFitOf(checks, defaultMinimumT).fitsFew());
  int withheld = 0;
  for (const SeriesCheck& c : checks) {
    EXPECT_EQ(VerdictKind::NoConvincingMatch, c.verdict.kind) << c.id;
    EXPECT_EQ(0, c.markedSegments(SegmentMark::BetterElsewhere)) << c.id;
    withheld += c.suggestionWithheld;
  }
  EXPECT_EQ(suggestedAlone, withheld);
}

// A series that matches the master nowhere, neither whole nor in two parts,
// has no segment marked "!" even checked alone.
TEST(FileCheck, ASeriesThatMatchesNowhereHasNoSegmentMarked) {
  const std::vector<RingSeries> site = testDataSeries("TTHH_raw.txt");
  const MasterFile master = readMaster("tn013.crn");
  int nowhere = 0;
  for (const RingSeries& series : site) {
    const SeriesCheck c = checkFile({series}, master, LagOptions()).front();
    if (matchesSomewhere(c, defaultMinimumT)) continue;
    ++nowhere;
    EXPECT_EQ(0, c.markedSegments(SegmentMark::BetterElsewhere)) << c.id;
  }
  EXPECT_GE(nowhere, 30);
}

}  // namespace
}  // namespace rwm
