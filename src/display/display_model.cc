/*
 * Holds one constant record per display model, in type order, and finds a record by type number or
 * by display code. displayModel relies on that order, so type n sits at index n - 1.
 * displayModelForCode scans for the first record with the code. displayTypeList writes a line per
 * model for every prompt that asks for a TYPE.
 */
#include "display/display_model.h"

namespace rwm {
namespace {

// Settings lines of types 3 and 4 end with a blank, as the operator has always seen them.
const DisplayModel models[displayModelCount] = {
    {metronicsQc1000, 'm', "Metronics QC-1000 / Quadra-Check 10",
     "metronics qc-1000", "Metronics qc-1000 or QC-10",
     "Display type: Metronics qc-1000", "baud= 9600; databits= 8; stopbits= 2;",
     "flowcontrol= no; parity= none", "DISPLAY type: [1] Metronics QC-1000/QUADRA CHECK-10",
     3, 10, true, false, 8, 2, Parity::none},
    {acuRite3, 'a', "Acu-Rite III",
     "acurite iii", "Acurite III  ",
     "Display type: Acurite III", "baud= 9600; databits= 7; stopbits= 1;",
     "flowcontrol= no; parity= even", "DISPLAY type: [2] Acurite III",
     1, 9, false, true, 7, 1, Parity::even},
    // Column 1 of a Boeckeler reply is passed over whatever it holds.
    {boeckelerMicrocode2, 'b', "Boeckeler Microcode II",
     "boeckeler microcode ii", "Boeckeler microcode II ",
     "Display type: Boeckeler microcode II", "baud= 9600; databits= 7; stopbits= 2; ",
     "flowcontrol= no; parity= none", "DISPLAY type: [3] Boeckeler microcode II",
     2, 8, false, true, 7, 2, Parity::none},
    {velmexVro1, 'v', "Velmex VRO-1",
     "Velmex VRO-1", "Velmex VRO-1 ",
     "Display type: Velmex VRO-1", "baud= 9600; databits= 8; stopbits= 1; ",
     "flowcontrol= no; parity= none", "DISPLAY type: [4] Velmex VRO-1",
     3, 10, true, true, 8, 1, Parity::none},
};

}  // namespace

const DisplayModel* displayModel(int displayType) {
  // Types outside 1 to displayModelCount, such as 0 or 5, yield null instead of reading beyond the
  // table.
  if (displayType < 1 || displayType > displayModelCount) return nullptr;
  return &models[displayType - 1];
}

const DisplayModel* displayModelForCode(char displayCode) {
  // Codes are compared exactly as given, so an upper-case 'M' finds no model.
  for (const DisplayModel& model : models)
    if (model.code == displayCode) return &model;
  return nullptr;
}

std::string displayTypeList(std::string_view lead) {
  std::string text;
  for (const DisplayModel& model : models) {
    // The first line opens with `lead` and each later one with as many blanks, so the names line
    // up: with lead "TYPE: " the second line opens with six blanks.
    text += text.empty() ? std::string(lead) : std::string(lead.size(), ' ');
    text += std::to_string(model.type) + " " + model.name + "\n";
  }
  return text;
}

}  // namespace rwm
