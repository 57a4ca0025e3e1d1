#pragma once
// What the crossdating tests build their series from. One definition for
// every test file: a folder's test files are compiled as one unit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "crossdate/ring_series.h"
#include "crossdate/series_reader.h"

namespace rwm {

// A year without a value.
inline const double none = std::nan("");

// A series of `widths` from `firstYear`, as a file holds it.
inline RingSeries series(const char* id, int firstYear, std::vector<double> widths) {
  return {id, {firstYear, std::move(widths)}};
}

// The series of a ring-width file of the test data, tests/data/NAME.
inline std::vector<RingSeries> testDataSeries(const std::string& name) {
  const std::string path = std::string(RWM_SOURCE_DIR) + "/tests/data/" + name;
  FileLayout layout;
  SeriesFile file;
  std::string error;
  EXPECT_TRUE(readTreeRingFile(path, &layout, &file, &error)) << error;
  EXPECT_EQ(FileLayout::RingWidths, layout) << name;
  return file.series;
}

}  // namespace rwm
