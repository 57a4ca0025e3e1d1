#include "control/setup_menu.h"

#include "common/formats.h"
#include "common/replies.h"
#include "control/control_screens.h"

namespace rwm {
namespace {

void refuse(Dialogue& dialogue, const char* first, const char* second) {
  dialogue.emptyLine();
  dialogue.line(15, first);
  dialogue.line(15, second);
}

// The options that earlywood/latewood measurement excludes, with the words of
// their refusal.
struct FileOption {
  const char* code;
  bool ProgramOptions::*flag;
  const char* refusal;
  const char* refusalEnd;
};

const FileOption fileOptions[] = {
    {"ip", &ProgramOptions::editExisting, "Appending measurements to an existing data file ",
     "is not yet possible, sorry."},
    {"ap", &ProgramOptions::appendToFile, "Editing an existing data file of earlywood and",
     "latewood measurements is not yet possible, sorry."},
    {"if", &ProgramOptions::individualFiles, "Creating individual data files of earlywood and",
     "latewood measurements is not yet possible, sorry."},
};

const FileOption* fileOptionFor(const std::string& reply) {
  for (const FileOption& option : fileOptions)
    if (matchesCode(reply, option.code)) return &option;
  return nullptr;
}

}  // namespace

State setupMenu(Program& program) {
  Dialogue& dialogue = program.dialogue;
  ProgramOptions& options = program.run.options;
  for (;;) {
    showLines(dialogue, setupMenuLines(options));
    std::string reply = dialogue.ask(spaces(14) + "Enter response         ==> ");
    if (matchesCode(reply, "q")) return State::AbortEnd;
    if (matchesCode(reply, "ex")) {
      options.expandedId = true;
      dialogue.emptyLine();
      dialogue.line(15, " Do you want to change the extended ID field ");
      dialogue.line(15, "  with each new series?");
      options.changeLabelEachSeries = dialogue.askTrueFalse(spaces(15) + " Enter (t)rue (f)alse  => ");
    } else if (matchesCode(reply, "rv")) {
      options.reverseDirection = true;
    } else if (const FileOption* option = fileOptionFor(reply)) {
      options.*(option->flag) = true;
      if (options.earlyLate) {
        refuse(dialogue, option->refusal, option->refusalEnd);
        options.*(option->flag) = false;
      }
    } else if (matchesCode(reply, "el")) {
      // Edit and append modes save the ring widths of the file's series; the
      // earlywood and latewood measured on would be lost, so the two cannot
      // be combined in either order.
      if (options.editExisting || options.appendToFile) {
        refuse(dialogue, "Earlywood/latewood measurement cannot be combined",
               "with editing or appending to a file, sorry.");
      } else {
        options.earlyLate = true;
      }
    } else if (matchesCode(reply, "cp")) {
      dialogue.emptyLine();
      dialogue.line(15, "This setting will change the mesurement precision ");
      dialogue.line(15, "from .001mm to .01 mm ok?");
      dialogue.emptyLine();
      options.coarsePrecision = dialogue.askTrueFalse(spaces(14) + " Enter (t)rue (f)alse  => ");
      options.stopMarker = options.coarsePrecision ? 999 : -9999;
    } else {
      return State::Identity;
    }
  }
}

}  // namespace rwm
