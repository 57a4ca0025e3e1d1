#include "crossdate/index_side.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace rwm {
namespace {

// Every run at every shift gives the sums of the pairs present, counted
// one by one; gaps on either side, on both, and at the ends. One walk per
// shift takes the runs as a lag search does: begins and ends ascending, runs
// overlapping and empty; a fresh walk takes each run alone.
TEST(IndexSide, SumsOfAnyRunAtAnyShiftEqualThePairsCountedOneByOne) {
  const double none = std::nan("");
  std::vector<double> x, m;
  for (int i = 0; i < 40; ++i) x.push_back(i % 7 == 3 || i == 0 ? none : std::sin(i * 1.3) + 4.6);
  for (int j = 0; j < 50; ++j) m.push_back(j % 5 == 1 || j > 46 ? none : std::cos(j * 0.7) + 4.6);
  const IndexSide xs(x), ms(m);
  auto expectPairs = [&](PairWalk& walk, long toMaster, long begin, long end) {
    PairSums expected;
    for (long i = begin; i < end; ++i)
      if (!std::isnan(x[i]) && !std::isnan(m[i + toMaster])) expected.add(x[i], m[i + toMaster]);
    const PairSums got = walk.sums(begin, end, crossProducts(xs, ms, toMaster, begin, end));
    SCOPED_TRACE(testing::Message() << "shift " << toMaster << " run " << begin << ".." << end);
    EXPECT_EQ(expected.n, got.n);
    EXPECT_NEAR(expected.x, got.x, 1e-9);
    EXPECT_NEAR(expected.xx, got.xx, 1e-9);
    EXPECT_NEAR(expected.y, got.y, 1e-9);
    EXPECT_NEAR(expected.yy, got.yy, 1e-9);
    EXPECT_NEAR(expected.xy, got.xy, 1e-9);
  };
  for (long toMaster : {-5L, 0L, 3L, 10L}) {
    const long first = std::max(0L, -toMaster), last = std::min(40L, 50 - toMaster);
    for (long begin = first; begin < last; begin += 7)
      for (long end = begin; end <= last; end += 5) {
        PairWalk alone(xs, ms, toMaster);
        expectPairs(alone, toMaster, begin, end);
      }
    for (long length : {0L, 4L, 9L, 20L}) {
      PairWalk walk(xs, ms, toMaster);
      for (long begin = first; begin + length <= last; begin += 3) expectPairs(walk, toMaster, begin, begin + length);
    }
  }
}

}  // namespace
}  // namespace rwm
