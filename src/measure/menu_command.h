#pragma once
// The interrupt menu's command codes.
#include <string_view>

namespace rwm {

enum class MenuCommand {
  Quit, ResetStage, Continue, Write, Remeasure, StartOver,
  Insert, View, Delete, Shift, Help, Crossdate, Unknown,
};

// The command a reply names: its first two characters against each code, in
// all lower or all upper case. Crossdate ("x") is a command only in a run
// started with the crossdating check; the menu takes it as unknown in others.
MenuCommand menuCommand(std::string_view reply);

}  // namespace rwm
