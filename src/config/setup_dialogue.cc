// setup(): read rwmsetup, or question the operator until a configuration is
// confirmed and write the file.
#include "common/formats.h"
#include "common/posix_file.h"
#include "config/setup_file.h"
#include "config/setup_screens.h"

namespace rwm {
namespace {

// Asks until the first two columns of the reply hold a number in range.
long askColumnNumberIn(Dialogue& dialogue, std::string_view prompt, long low, long high) {
  for (;;) {
    long value = dialogue.askColumnInt(prompt, 2);
    if (value >= low && value <= high) return value;
  }
}

// portlist.txt lives only while the display model is asked; it must not be
// left behind when the input ends at that question.
class PortListFileGuard {
 public:
  ~PortListFileGuard() { removeFile(portListFileName); }
};

struct Answers {
  int displayType = 0;
  std::string portEntry;
};

// One pass of the questions; true when the operator confirmed the answers.
bool askConfiguration(Dialogue& dialogue, PortList& portList, const PortDiscoveryRoots& roots,
                      Answers* answers) {
  showLines(dialogue, setupNotice());
  dialogue.reply();
  {
    PortListFileGuard guard;
    findport(roots, dialogue.terminal());
    showLines(dialogue, displayQuestion());
    answers->displayType =
        static_cast<int>(askColumnNumberIn(dialogue, setupDisplayPrompt, 1, displayModelCount));
    getportlist(portList);
  }
  showLines(dialogue, deviceQuestion(portList));
  long entry = askColumnNumberIn(dialogue, setupDevicePrompt, 1, portListEntries);
  answers->portEntry = portList(entry);
  showLines(dialogue, setupConfirmation(answers->displayType, answers->portEntry));
  return dialogue.askTrueFalse(setupConfirmPrompt);
}

}  // namespace

bool setup(Dialogue& dialogue, PortList& portList, InstrumentConfig& config,
           const PortDiscoveryRoots& roots, std::string* error) {
  for (;;) {
    switch (readSetupFile(config, error)) {
      case ReadStatus::Read:
        return true;
      case ReadStatus::Failed:
        return false;
      case ReadStatus::Missing:
        break;
    }
    Answers answers;
    if (!askConfiguration(dialogue, portList, roots, &answers)) {
      showLines(dialogue, setupTryAgain());
      dialogue.reply();
      continue;
    }
    if (!writeSetupFile(answers.displayType, answers.portEntry, error)) return false;
    config.displayType = answers.displayType;
    config.portPath = padRight(answers.portEntry, portNameLength);
    return true;
  }
}

}  // namespace rwm
