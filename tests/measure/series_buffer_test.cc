/*
 * Checks SeriesBuffer's year arithmetic in both directions, its running positions built from ring
 * widths, which arrays clearWidths empties, and that its 1-based arrays refuse indexes outside
 * them.
 */
#include "measure/series_buffer.h"

#include <gtest/gtest.h>

#include <memory>

namespace rwm {
namespace {

TEST(SeriesBuffer, YearsRunWithTheDirection) {
  auto series = std::make_unique<SeriesBuffer>();
  series->startYear = 1950;
  // Forward years count up from startYear, so index 10 gives 1950 + 9 = 1959. Reverse years count
  // down, so index 10 gives 2005 - 9 = 1996.
  EXPECT_EQ(1950, series->yearAt(1, false));
  EXPECT_EQ(1959, series->yearAt(10, false));
  series->startYear = 2005;
  EXPECT_EQ(2005, series->yearAt(1, true));
  EXPECT_EQ(1996, series->yearAt(10, true));
  series->yearCount = 12;
  // nextYear is the year after the yearCount years held: 2005 + 12 = 2017 forward, and 2005 - 12 =
  // 1993 in reverse.
  EXPECT_EQ(2017, series->nextYear(false));
  EXPECT_EQ(1993, series->nextYear(true));
}

TEST(SeriesBuffer, PreviousPositionAndRebuild) {
  auto series = std::make_unique<SeriesBuffer>();
  EXPECT_EQ(0.0f, series->previousPosition());
  series->ringWidth(1) = 1.0f;
  series->ringWidth(2) = 0.5f;
  series->ringWidth(3) = 0.25f;
  series->yearCount = 3;
  // Positions are running sums of the ring widths: 1.0, then 1.0 + 0.5 = 1.5, then 1.5 + 0.25 =
  // 1.75. The last sum is what previousPosition reports, and readingCount follows yearCount.
  series->rebuildPositions();
  EXPECT_EQ(3, series->readingCount);
  EXPECT_FLOAT_EQ(1.0f, series->positions(1));
  EXPECT_FLOAT_EQ(1.5f, series->positions(2));
  EXPECT_FLOAT_EQ(1.75f, series->positions(3));
  EXPECT_FLOAT_EQ(1.75f, series->previousPosition());
}

TEST(SeriesBuffer, ClearWidthsKeepsRingWidthsOnRequest) {
  auto series = std::make_unique<SeriesBuffer>();
  series->ringWidth(5000) = 2.0f;
  series->earlyWidth(1) = 1.0f;
  series->totalWidth(7) = 1.0f;
  series->outWidth(3) = 1.0f;
  series->positions(2) = 4.0f;
  // With true, the early, total and out widths are zeroed while ring widths and positions stay, so
  // index 5000, the last one, keeps 2.0.
  series->clearWidths(true);
  EXPECT_EQ(2.0f, series->ringWidth(5000));
  EXPECT_EQ(0.0f, series->earlyWidth(1));
  EXPECT_EQ(0.0f, series->totalWidth(7));
  EXPECT_EQ(0.0f, series->outWidth(3));
  EXPECT_EQ(4.0f, series->positions(2));
  series->clearWidths(false);
  EXPECT_EQ(0.0f, series->ringWidth(5000));
}

TEST(SeriesBuffer, IndexesOutsideTheArraysAreRefused) {
  auto series = std::make_unique<SeriesBuffer>();
  // Valid indexes run 1 to 5000; 0 and 5001 both throw.
  EXPECT_THROW(series->ringWidth(0), IndexOutOfRange);
  EXPECT_THROW(series->ringWidth(5001), IndexOutOfRange);
}

}  // namespace
}  // namespace rwm
