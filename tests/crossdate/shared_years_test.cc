#include "crossdate/shared_years.h"

#include <gtest/gtest.h>

#include <vector>

namespace rwm {
namespace {

// Every run at every shift counts the years usable in the series and covered
// in the master, as one by one; gaps on either side, on both, and at the ends.
TEST(SharedYears, EveryRunAtEveryShiftCountsTheYearsBothHave) {
  std::vector<char> usable, covered;
  for (int i = 0; i < 40; ++i) usable.push_back(!(i % 7 == 3 || i == 0));
  for (int j = 0; j < 50; ++j) covered.push_back(!(j % 5 == 1 || j < 2 || j > 46));
  const SharedYears shared(usable, covered);
  for (long toMaster : {-5L, 0L, 3L, 10L})
    for (long begin = std::max(0L, -toMaster); begin <= 40; begin += 3)
      for (long end = begin; end <= 40 && end + toMaster <= 50; end += 4) {
        int expected = 0;
        for (long i = begin; i < end; ++i) expected += usable[i] && covered[i + toMaster];
        EXPECT_EQ(expected, shared.count(toMaster, begin, end)) << toMaster << " " << begin << ".." << end;
      }
}

}  // namespace
}  // namespace rwm
