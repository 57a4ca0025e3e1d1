#pragma once
// A data file in a temporary directory read series by series with trrw, the
// screen kept by a scripted terminal.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/dialogue.h"
#include "files/data_file.h"
#include "files/trrw.h"
#include "support/script_terminal.h"
#include "support/temp_dir.h"

namespace rwm {

// trrw's arrays, 40 kB: kept on the heap.
struct TrrwArrays {
  SeriesArray values;
  DepthArray depths;
};

class SeriesFileFixture {
 public:
  explicit SeriesFileFixture(const std::string& content, const std::string& mode = "mr")
      : dir_(false), arrays_(std::make_unique<TrrwArrays>()) {
    dir_.write("data", content);
    std::string error;
    opened_ = file_.open(dir_.file("data"), DataFile::Access::Read, &error);
    params.mode = mode;
  }

  bool opened() const { return opened_; }
  TrrwResult next() { return trrw(params, values(), depths(), file_, screen_); }
  // Values 1 to count of the last series read.
  std::vector<float> series() const {
    std::vector<float> out;
    for (int i = 1; i <= params.count; ++i) out.push_back(arrays_->values(i));
    return out;
  }
  std::vector<int> seriesDepths() const {
    std::vector<int> out;
    for (int i = 1; i <= params.count; ++i) out.push_back(arrays_->depths(i));
    return out;
  }
  SeriesArray& values() { return arrays_->values; }
  DepthArray& depths() { return arrays_->depths; }
  DataFile& file() { return file_; }
  Dialogue& screen() { return screen_; }
  const ScriptTerminal& terminal() const { return terminal_; }

  TrrwParams params;

 private:
  ScopedTempDir dir_;
  DataFile file_;
  bool opened_ = false;
  std::unique_ptr<TrrwArrays> arrays_;
  ScriptTerminal terminal_;
  Dialogue screen_{terminal_};
};

// Expects `actual` to hold `expected` within float rounding.
inline void expectValues(const std::vector<float>& expected, const std::vector<float>& actual,
                         const std::string& where = "") {
  ASSERT_EQ(expected.size(), actual.size()) << where;
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(expected[i], actual[i], 1e-5 * (1 + std::abs(expected[i]))) << where << " value " << i + 1;
}

}  // namespace rwm
