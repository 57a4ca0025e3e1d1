#include "control/setup_menu.h"

#include "common/replies.h"
#include "control/control_screens.h"

namespace rwm {
namespace {

// The options that earlywood/latewood measurement excludes.
struct FileOption {
  const char* code;
  bool ProgramOptions::*flag;
};

const FileOption fileOptions[] = {
    {"ip", &ProgramOptions::editExisting},
    {"ap", &ProgramOptions::appendToFile},
    {"if", &ProgramOptions::individualFiles},
};

const FileOption* fileOptionFor(const std::string& reply) {
  for (const FileOption& option : fileOptions)
    if (matchesCode(reply, option.code)) return &option;
  return nullptr;
}

}  // namespace

State setupMenu(Dialogue& dialogue, ProgramOptions& options) {
  for (;;) {
    showLines(dialogue, setupMenuLines(options));
    std::string reply = dialogue.ask(indentText(setupMenuPrompt));
    if (matchesCode(reply, "q")) return State::AbortEnd;
    if (matchesCode(reply, "ex")) {
      options.expandedId = true;
      showLines(dialogue, labelEachSeriesQuestion());
      options.changeLabelEachSeries = dialogue.askTrueFalse(indentText(labelEachSeriesPrompt, 15));
    } else if (matchesCode(reply, "rv")) {
      options.reverseDirection = true;
    } else if (const FileOption* option = fileOptionFor(reply)) {
      options.*(option->flag) = true;
      if (options.earlyLate) {
        showLines(dialogue, optionRefusal(option->code));
        options.*(option->flag) = false;
      }
    } else if (matchesCode(reply, "el")) {
      // Edit and append modes save the ring widths of the file's series; the
      // earlywood and latewood measured on would be lost, so the two cannot
      // be combined in either order.
      if (options.editExisting || options.appendToFile) {
        showLines(dialogue, optionRefusal("el"));
      } else {
        options.earlyLate = true;
      }
    } else if (matchesCode(reply, "cp")) {
      showLines(dialogue, precisionQuestion());
      options.coarsePrecision = dialogue.askTrueFalse(indentText(precisionPrompt));
      options.stopMarker = options.coarsePrecision ? 999 : -9999;
    } else {
      return State::Identity;
    }
  }
}

}  // namespace rwm
