#include "common/file_counter.h"

#include <gtest/gtest.h>

namespace rwm {
namespace {

TEST(FileCounter, NextSameAgainAndFull) {
  FileCounter counter;
  EXPECT_EQ(1, counter.current());
  counter.sameAgain();  // never below the first entry
  EXPECT_EQ(1, counter.current());
  counter.next();
  EXPECT_EQ(2, counter.current());
  counter.sameAgain();
  EXPECT_EQ(1, counter.current());
  EXPECT_FALSE(counter.full());
}

TEST(FileCounter, NeverPointsPastTheTable) {
  FileCounter counter;
  for (int k = 1; k < maxOutputFiles; ++k) counter.next();
  EXPECT_EQ(maxOutputFiles, counter.current());
  EXPECT_FALSE(counter.full());
  counter.next();  // a fifty-first file
  EXPECT_TRUE(counter.full());
  EXPECT_EQ(maxOutputFiles, counter.current());
  counter.next();
  EXPECT_EQ(maxOutputFiles, counter.current());
  // Going on with the last file is still possible.
  counter.sameAgain();
  EXPECT_FALSE(counter.full());
  EXPECT_EQ(maxOutputFiles, counter.current());
  counter.sameAgain();
  EXPECT_EQ(maxOutputFiles - 1, counter.current());
}

}  // namespace
}  // namespace rwm
