#include "edit/edit_commands.h"

namespace rwm {

void unknownCommand(Dialogue& dialogue) {
  dialogue.emptyLine();
  dialogue.line(14, " !!! Unknown Command !!!");
  dialogue.pause();
}

}  // namespace rwm
