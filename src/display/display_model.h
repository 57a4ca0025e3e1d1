#pragma once
// The four display models and everything that differs between them: their
// names on the screens and in the setup file, where a reply carries its
// number, the bell, and how the serial line is set up for them. Every part of
// the program that depends on the model reads it from here.
#include <cstddef>
#include <string>
#include <string_view>

namespace rwm {

enum DisplayType : int {
  metronicsQc1000 = 1,
  acuRite3 = 2,
  boeckelerMicrocode2 = 3,
  velmexVro1 = 4,
};

enum class Parity { none, even };

struct DisplayModel {
  DisplayType type;
  char code;  // the display code: m, a, b, v
  // As its maker names it, wherever the program tells which TYPE is which.
  const char* name;
  // After "[n] " on line 1 of the setup file, and in the dialogue's list.
  const char* setupFileLabel;
  const char* menuLabel;
  // The configuration summary: the display line and two settings lines,
  // which only inform the operator.
  const char* summaryLine;
  const char* firstSettingsLine;
  const char* secondSettingsLine;
  // The setup dialogue's confirmation of the model chosen.
  const char* confirmationLine;
  // The number field of a reply, columns counted from 1.
  size_t replyColumn;
  size_t replyWidth;
  // A reading begins with an upper-case "X"; a reply without it is no reading.
  bool markedReply;
  // Each reading taken is acknowledged with the terminal's bell.
  bool bell;
  // The line, at 9600 baud for every model.
  int dataBits;
  int stopBits;
  Parity parity;
};

inline constexpr int displayModelCount = 4;

// The model of a display type (1 to 4) or of a display code; null for any other.
const DisplayModel* displayModel(int displayType);
const DisplayModel* displayModelForCode(char displayCode);

// Which display each type is, a line each ("1 Metronics QC-1000 / ..."), the
// first after `lead` and the others under it: wherever a TYPE is asked for.
std::string displayTypeList(std::string_view lead);

}  // namespace rwm
