#pragma once
// The run's counters, the set-up menu's switches and the output file names:
// records the driver holds for the whole execution, defined here so that
// every subsystem can be handed the part it uses.
#include <string>

#include "common/file_counter.h"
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
  FileCounter fileCounter;
  int seriesPosition = 1;
  bool continuing = false;
  bool continueWithFile = false;
  std::string readerMode = "mr";
};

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
