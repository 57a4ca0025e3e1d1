#pragma once
// trrw: one series at a time between memory and a tree-ring data file.
// Modes: "mr" reads the decadal ring-width layout, "ir" the index layout;
// "mw" and "cw" write the decadal layout in thousandths, "iw" the index
// layout. Read calls show the file's heading lines on the screen and take
// series that describe their own layout (datar). Any other mode is refused.
#include <sys/types.h>

#include <array>
#include <string>
#include <vector>

#include "common/dialogue.h"
#include "common/fixed_array.h"
#include "files/data_file.h"
#include "measure/series_buffer.h"

namespace rwm {

inline constexpr int textFieldLength = 85;  // title and text lines; 80 used
inline constexpr int maxHeadingLines = 25;  // within one read call

using DepthArray = FixedArray<int, seriesCapacity>;

struct TrrwParams {
  int capacity = seriesCapacity;  // read: values kept at most
  std::string seriesId = std::string(8, ' ');
  int firstYear = 0;
  int count = 0;         // read: values read, -999 at the end of the file
  int callCounter = 0;   // read: 0 before the first call, -999 at the end of the file
  std::string* listingFile = nullptr;  // read: where a self-described title goes; none if null
  std::string mode = "mr";
  std::string title = std::string(textFieldLength, ' ');
  std::string tag = "   ";
  std::array<std::string, 3> textLines{std::string(textFieldLength, ' '),
                                       std::string(textFieldLength, ' '),
                                       std::string(textFieldLength, ' ')};
  int precision = -9999;
  // read, "mr": the lines, by where they begin in the file (ascending), read
  // with an 8-character ID and a 4-column year although column 7 or 8 holds
  // "-"; for a reader that has looked at the whole file first. None if null.
  const std::vector<off_t>* eightCharacterIdLines = nullptr;
};

enum class TrrwStatus {
  Ok,
  TooManyHeadingLines,  // the run ends with the message
  UnknownMode,
  WriteFailed,
};

struct TrrwResult {
  TrrwStatus status = TrrwStatus::Ok;
  std::string message;     // for every status but Ok
  bool truncated = false;  // a series longer than the capacity: the rest was passed over
};

// Reads or writes one series by `params.mode`. A series longer than the
// capacity keeps its first values and is read on to its stop marker. A refused
// mode and more than 25 heading lines end the reading (count and callCounter
// -999) with a message for the caller.
TrrwResult trrw(TrrwParams& params, SeriesArray& values, DepthArray& depths, DataFile& dataFile,
                Dialogue& screen);

// Every character of `text` up to `length` becomes a blank.
void blank(std::string& text, size_t length);

}  // namespace rwm
