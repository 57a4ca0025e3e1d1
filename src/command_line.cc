/*
 * Parses the command line against one constant table of commands, and builds the usage, help,
 * version and error texts from that same table, so that each command's word, operand counts,
 * summary and options are stated once. parseCommandLine finds the first argument's row, checks the
 * operand count against the row's limits and its all-or-none rule, and returns either the row's
 * command with the rest of the arguments or a Usage invocation that carries the reason. usageText
 * lines up every invocation to the widest one and wraps each command's options under it.
 * optionWords walks the same rows. No state is kept besides the tables.
 */
#include "command_line.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "common/command_option.h"
#include "common/formats.h"
#include "crossdate/crossdate_options.h"
#include "display/display_model.h"

namespace rwm {
namespace {

// The options --setup takes among its operands.
constexpr CommandOption setupOptions[] = {{"--force", ""}};

// One command the program answers to. A new command is a row here, an entry
// in Command and a case where the program is started.
struct CommandEntry {
  std::string_view word;      // the first argument, as typed
  std::string_view operands;  // what follows it, as the usage shows it
  // Counts of the arguments after the word, the command's options included; SIZE_MAX sets no upper
  // bound.
  size_t minOperands;
  size_t maxOperands;
  // Rows may share a Command: --check and --master both give Check, and only their operand counts
  // (none, or exactly one) differ.
  Command command;
  std::string_view summary;
  // The operands go together: all of them or none.
  bool allOrNone = false;
  // Another word for it, shown before it in the usage ("-h | --help").
  std::string_view shortWord = {};
  // The options it takes after its operands (counted among them), shown in
  // brackets under its line.
  const CommandOption* options = nullptr;
  size_t optionCount = 0;
};

// The order of the rows is the order of the usage lines and of optionWords. --crossdate has
// SIZE_MAX as its maximum because its options are counted among its operands and are parsed later.
constexpr CommandEntry commands[] = {
    {"--help", "", 0, 0, Command::Help, "show what the program does and its files", false, "-h"},
    {"--version", "", 0, 0, Command::Version, "show the version"},
    {"--crossdate", "FILE", 1, SIZE_MAX, Command::Crossdate, "check the dating of the series of FILE", false, {},
     crossdateOptions, std::size(crossdateOptions)},
    {"--probe", "[DEVICE TYPE]", 0, 2, Command::Probe, "show what the display sends", true},
    {"--setup", "TYPE DEVICE", 2, 3, Command::Setup, "write rwmsetup for display TYPE on DEVICE", false, {},
     setupOptions, std::size(setupOptions)},
    {"--check", "", 0, 0, Command::Check, "measure; check each series against its file"},
    {"--master", "FILE", 1, 1, Command::Check, "measure; check each series against FILE"},
};

// The line for a start without arguments. It has no row, because an empty argument list returns
// Measure before any lookup.
constexpr std::string_view measureSummary = "measure ring widths in the current directory";
// Option lines, their indent included, must fit this width.
constexpr size_t usageColumns = 80;

// Linear search; the first row whose word or short word matches wins.
const CommandEntry* findCommand(std::string_view word) {
  for (const CommandEntry& entry : commands) {
    // The emptiness test keeps an empty argument from matching the first row that has no short
    // word.
    if (entry.word == word || (!entry.shortWord.empty() && entry.shortWord == word)) return &entry;
  }
  return nullptr;
}

// With no entry, the bare program name (the measuring line); otherwise, for example, "rwm -h |
// --help" or "rwm --crossdate FILE".
std::string invocationOf(const ProgramIdentity& program, const CommandEntry* entry) {
  std::string text(program.name);
  if (entry == nullptr) return text;
  text += " ";
  if (!entry->shortWord.empty()) {
    text += entry->shortWord;
    text += " | ";
  }
  text += entry->word;
  if (!entry->operands.empty()) {
    text += " ";
    text += entry->operands;
  }
  return text;
}

// A command's options as the usage shows them: "[--lags N] [--csv] ...",
// in lines of at most `width` columns.
std::vector<std::string> optionLines(const CommandEntry& entry, size_t width) {
  std::vector<std::string> lines;
  for (size_t k = 0; k < entry.optionCount; ++k) {
    const CommandOption& option = entry.options[k];
    std::string shown = "[" + std::string(option.word) + (option.value.empty() ? "" : " ") +
                        std::string(option.value) + "]";
    // Greedy wrapping: a new line starts when the option, with its separating space, would pass
    // `width`. An option wider than `width` still gets a line of its own, and the first option
    // always starts a line.
    if (lines.empty() || lines.back().size() + 1 + shown.size() > width)
      lines.push_back(shown);
    else
      lines.back() += " " + shown;
  }
  return lines;
}

// A refusal has no operands; its error is shown before the usage by usageErrorText.
Invocation refused(const std::string& error) {
  Invocation invocation;
  invocation.command = Command::Usage;
  invocation.error = error;
  return invocation;
}

}  // namespace

Invocation parseCommandLine(const std::vector<std::string>& arguments) {
  Invocation invocation;
  // No arguments: the default Measure with no operands.
  if (arguments.empty()) return invocation;
  const CommandEntry* entry = findCommand(arguments.front());
  if (entry == nullptr) return refused("unknown argument '" + arguments.front() + "'");
  const size_t count = arguments.size() - 1;
  // The error names the first argument past the limit: "--setup A B C D" has 4 operands against a
  // maximum of 3, so it names arguments[4], "D".
  if (count > entry->maxOperands) {
    return refused("unexpected argument '" + arguments[1 + entry->maxOperands] + "' after " +
                   arguments.front());
  }
  // For example, "--setup TYPE" alone gives "--setup needs TYPE DEVICE".
  if (count < entry->minOperands)
    return refused(std::string(entry->word) + " needs " + std::string(entry->operands));
  // "--probe /dev/ttyS0" gives a count of 1, neither 0 nor 2, so it is refused with "--probe takes
  // DEVICE TYPE together, or nothing" once the brackets of "[DEVICE TYPE]" are stripped.
  if (entry->allOrNone && count != 0 && count != entry->maxOperands) {
    std::string operands(entry->operands);
    operands.erase(std::remove_if(operands.begin(), operands.end(),
                                  [](char c) { return c == '[' || c == ']'; }),
                   operands.end());
    return refused(std::string(entry->word) + " takes " + operands + " together, or nothing");
  }
  invocation.command = entry->command;
  // Operands are kept as typed; options among them are left to each command's own parser.
  invocation.operands.assign(arguments.begin() + 1, arguments.end());
  return invocation;
}

std::string usageText(const ProgramIdentity& program) {
  const std::string lead = "usage: ";
  // Option lines sit two columns in from where the invocations start.
  const std::string optionIndent = spaces(lead.size() + 2);
  // The width is taken over the bare name and every row, so that all summaries start in one column
  // after two spaces.
  size_t width = invocationOf(program, nullptr).size();
  for (const CommandEntry& entry : commands)
    width = std::max(width, invocationOf(program, &entry).size());
  std::string text = lead + padRight(invocationOf(program, nullptr), width) + "  " +
                     std::string(measureSummary) + "\n";
  for (const CommandEntry& entry : commands) {
    text += spaces(lead.size()) + padRight(invocationOf(program, &entry), width) +
            "  " + std::string(entry.summary) + "\n";
    for (const std::string& line : optionLines(entry, usageColumns - optionIndent.size()))
      text += optionIndent + line + "\n";
  }
  // The usage ends with the text that displayTypeList builds on this lead-in, so the TYPE operands
  // are explained under the commands.
  return text + displayTypeList(spaces(lead.size()) + "TYPE, the display: ");
}

std::vector<std::string> optionWords() {
  std::vector<std::string> words;
  auto add = [&](std::string_view word) {
    // A word already taken is skipped, so a word found in more than one table appears once, at its
    // first place.
    if (std::find(words.begin(), words.end(), word) == words.end()) words.emplace_back(word);
  };
  for (const CommandEntry& entry : commands) {
    if (!entry.shortWord.empty()) add(entry.shortWord);
    add(entry.word);
    for (size_t k = 0; k < entry.optionCount; ++k) add(entry.options[k].word);
  }
  return words;
}

// The usage followed by fixed prose. Only the program's name and read size change between builds.
std::string helpText(const ProgramIdentity& program) {
  const std::string name(program.name);
  return usageText(program) +
         "\n"
         "Measures annual ring widths on a wood core. The core lies under a microscope\n"
         "on a measuring stage; at each ring boundary the operator presses the send key\n"
         "of the stage's display, which sends its position over a serial line, and the\n"
         "program keeps the difference from the last position as the width of the next\n"
         "year. Started without arguments it works in the current directory and asks\n"
         "its questions on this terminal.\n"
         "\n"
         "Read from the current directory:\n"
         "  rwmsetup     the display type and serial device; when it is missing the\n"
         "               program asks for both and writes it. Delete it to be asked again.\n"
         "  rwm.doc      the help text, shown by (h) in the interrupt menu; when there is\n"
         "               none here, the one beside the program is read, then the\n"
         "               installed copy PREFIX/share/rwm/rwm.doc (PREFIX/bin holds the\n"
         "               program).\n"
         "\n"
         "Written to the current directory, by the set-up menu's options\n"
         "(NAME is a name you type, FILE an existing ring-width file):\n"
         "  no option    NAME.raw (ring widths) and NAME.rec (records); with el also\n"
         "               NAME.ewr (earlywood) and NAME.lwr (latewood)\n"
         "  ip           one series of FILE, measured on, to FILE_new in thousandths;\n"
         "               records to NAME.log; FILE itself is left as it is\n"
         "  ap           new series at the end of FILE itself; records to FILE_nrec\n"
         "  if           a ring-width file of its own for each series; records to\n"
         "               NAME.log\n"
         "  rwm.journal  the series in hand, every reading as it is taken, until it is\n"
         "               written: a run that ends before is recovered when rwm starts\n"
         "               here again.\n"
         "No file is ever overwritten: a name that is taken is asked again, and ip and\n"
         "ap only add to the end of their files.\n"
         "\n"
         "rwm --crossdate FILE compares every series of a ring-width file with the\n"
         "file's other series (or a chronology, or a file of dated series) by tBP, tHO\n"
         "and Glk, tries each series at shifts of -10 to +10 years and in segments, and\n"
         "gives each a verdict: \"dates at its years\", \"dates better at +k years\" or\n"
         "\"no convincing match\" (a match: tBP 3.5 or more with Glk significant, what\n"
         "labs usually accept over 50 years or more). Segments marked \"!\" show where a\n"
         "ring was missed or doubled, the day it is measured; check the wood before any\n"
         "change. --html REPORT also writes a page to look at: each series' curve over\n"
         "the master's, the flagged first; rwm --crossdate --help gives the details.\n"
         "\n"
         "rwm --check measures as rwm does, and checks the dating of each series while\n"
         "the core is on the stage: against the series already in the run's ring-width\n"
         "file (in edit mode the file taken up and FILE_new; with el the total widths),\n"
         "never against itself. rwm --master FILE checks against FILE instead, a\n"
         "chronology or a ring-width file of dated series, read when the run starts (a\n"
         "FILE that cannot be used stops it: status 2). Type x at the interrupt menu to\n"
         "check the series in hand; each series is checked again after it is written.\n"
         "A few lines tell tBP, tHO, Glk, the years shared and the verdict. The journal\n"
         "and the files written are the same as without the check.\n"
         "\n"
         "rwm --probe listens on the device of rwmsetup (rwm --probe DEVICE TYPE: any\n"
         "device, any display TYPE of the list above) and shows each reply of the\n"
         "display as it comes: the bytes in hex and as text, and the position\n"
         "measuring would take from them or why it would refuse them. It finds the\n"
         "right port and display type, and its lines are what to send with a report\n"
         "of trouble with the display. Ctrl-C ends it; it writes no file.\n"
         "\n"
         "rwm --setup TYPE DEVICE writes rwmsetup for display TYPE on DEVICE without\n"
         "the questions: for a lab that sets up many stations, or a device the set-up\n"
         "list does not show (find it with the probe first). DEVICE is checked as the\n"
         "probe checks it, the file is the one the questions write, and an rwmsetup\n"
         "that is there is replaced only with --force. A device path of more than 30\n"
         "characters does not fit the file: give the device a shorter name.\n"
         "\n"
         "rwm and rwm18 are the same program: rwm18 reads up to 18 bytes of each\n"
         "display reply, rwm up to 16. This is " +
         name + " (up to " + std::to_string(program.readSize) + " bytes).\n"
         "\n"
         "More: the help text (type h at the interrupt menu) and the manual page\n"
         "(man rwm).\n";
}

std::string versionText(const ProgramIdentity& program) {
  // For example, "rwm18 V (reads up to 18 bytes of each display reply)" for a build named rwm18
  // with a read size of 18.
  return std::string(program.name) + " " + std::string(program.version) + " (reads up to " +
         std::to_string(program.readSize) + " bytes of each display reply)\n";
}

// For example, "rwm: unknown argument 'x'" on its own line, then the full usage.
std::string usageErrorText(const ProgramIdentity& program, const std::string& error) {
  return std::string(program.name) + ": " + error + "\n" + usageText(program);
}

}  // namespace rwm
