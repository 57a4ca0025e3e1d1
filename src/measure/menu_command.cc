/*
 * Maps an interrupt-menu reply to its command by walking the table of codes in order and returning
 * the first entry that matchesCode accepts. A reply that matches no entry gives Unknown.
 */
#include "measure/menu_command.h"

#include "common/replies.h"

namespace rwm {
namespace {

struct CommandCode {
  std::string_view code;
  MenuCommand command;
};

// Tested in this order.
constexpr CommandCode commandCodes[] = {
    {"q", MenuCommand::Quit},       {"rs", MenuCommand::ResetStage},
    {"c", MenuCommand::Continue},   {"w", MenuCommand::Write},
    {"r", MenuCommand::Remeasure},  {"so", MenuCommand::StartOver},
    {"i", MenuCommand::Insert},     {"v", MenuCommand::View},
    {"d", MenuCommand::Delete},     {"ss", MenuCommand::Shift},
    {"h", MenuCommand::Help},       {"x", MenuCommand::Crossdate},
};

}  // namespace

// The first matching entry wins, so where a reply could match more than one code, the earlier
// entry in the table decides.
MenuCommand menuCommand(std::string_view reply) {
  for (const CommandCode& entry : commandCodes)
    if (matchesCode(reply, entry.code)) return entry.command;
  return MenuCommand::Unknown;
}

}  // namespace rwm
