/*
 * Shows the unknown-command notice, then waits for the operator.
 */
#include "edit/edit_commands.h"
#include "edit/edit_screens.h"

namespace rwm {

void unknownCommand(Dialogue& dialogue) {
  showLines(dialogue, unknownCommandLines());
  dialogue.pause();
}

}  // namespace rwm
