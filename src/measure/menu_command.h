#pragma once
// The interrupt menu's command codes.
#include <string_view>

namespace rwm {

enum class MenuCommand {
  Quit, ResetStage, Continue, Write, Remeasure, StartOver,
  Insert, View, Delete, Shift, Help, Unknown,
};

// The command a reply names: its first two characters against each code, in
// all lower or all upper case.
MenuCommand menuCommand(std::string_view reply);

}  // namespace rwm
