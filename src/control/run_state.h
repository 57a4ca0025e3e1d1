#pragma once
// The run's counters, the set-up menu's switches and the output file names.
#include <string>

#include "common/fixed_array.h"

namespace rwm {

struct ProgramOptions {
  bool expandedId = false;
  bool changeLabelEachSeries = false;
  bool reverseDirection = false;
  bool editExisting = false;
  bool appendToFile = false;
  bool individualFiles = false;
  bool earlyLate = false;
  bool coarsePrecision = false;
  int stopMarker = -9999;
};

struct RunState {
  ProgramOptions options;
  int fileCounter = 1;
  int seriesPosition = 1;
  bool continuing = false;
  bool continueWithFile = false;
  std::string readerMode = "mr";
};

inline constexpr int maxOutputFiles = 50;

struct OutputFiles {
  std::string initials = std::string(3, ' ');
  int runDate = 0;
  std::string outputName = std::string(8, ' ');
  // Names as used on disk (the screens show them in 20 columns).
  std::string recordFileName;
  FixedArray<std::string, maxOutputFiles> fileNames;
  std::string earlywoodFileName;
  std::string latewoodFileName;
};

}  // namespace rwm
