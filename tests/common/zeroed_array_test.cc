/*
 * Tests that ZeroedArray elements start at zero and that indices run from 1 to the size, with any
 * index outside that range throwing IndexOutOfRange, through the const accessor as well.
 */
#include "common/zeroed_array.h"

#include <gtest/gtest.h>

#include "common/fixed_array.h"

namespace rwm {
namespace {

TEST(ZeroedArray, StartsZeroedKeepsWhatIsWrittenAndChecksEveryIndex) {
  ZeroedArray<FixedArray<float, 50>, 4> rows;
  EXPECT_EQ(0.0f, rows(1)(1));
  EXPECT_EQ(0.0f, rows(4)(50));
  rows(2)(3) = 1.5f;
  EXPECT_EQ(1.5f, rows(2)(3));
  EXPECT_EQ(0.0f, rows(3)(3));
  EXPECT_THROW(rows(0), IndexOutOfRange);
  EXPECT_THROW(rows(5), IndexOutOfRange);
  const ZeroedArray<FixedArray<float, 50>, 4>& constant = rows;
  EXPECT_EQ(1.5f, constant(2)(3));
  EXPECT_THROW(constant(-1), IndexOutOfRange);
}

}  // namespace
}  // namespace rwm
