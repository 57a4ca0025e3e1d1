/*
 * Tests how the command line is turned into a command, an error message and operands. It also
 * tests the usage, version and help texts for two program identities that differ in name and read
 * size. Finally it checks that every option word is named in the help, in the SYNOPSIS of both
 * manual pages and in the README, all read from RWM_SOURCE_DIR. The parsing tests show that the
 * first argument picks the command and that each command either takes its own operands or refuses
 * extra ones.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "crossdate/crossdate.h"
#include "crossdate/crossdate_options.h"

namespace rwm {
namespace {

// The two identities differ in name and in the bytes read per reply, and each text below must
// follow both.
const ProgramIdentity rwm16{"rwm", "11.1", 16};
const ProgramIdentity rwm18{"rwm18", "11.1", 18};

TEST(ParseCommandLine, EachCommandAndEveryRefusal) {
  struct ParseCase {
    std::vector<std::string> arguments;
    Command command;
    std::string error;
  };
  // Anything after --help, -h or --version is refused as unexpected. Near spellings such as "-H",
  // "-help" and "--HELP" are unknown. The first argument decides, so "site.raw" before "--help" is
  // reported, not "--help".
  const ParseCase cases[] = {
      {{}, Command::Measure, ""},
      {{"--help"}, Command::Help, ""},
      {{"--version"}, Command::Version, ""},
      {{"--help", "x"}, Command::Usage, "unexpected argument 'x' after --help"},
      {{"--version", "--help"}, Command::Usage, "unexpected argument '--help' after --version"},
      {{"-h"}, Command::Help, ""},
      {{"-h", "x"}, Command::Usage, "unexpected argument 'x' after -h"},
      {{"-H"}, Command::Usage, "unknown argument '-H'"},
      {{"-help"}, Command::Usage, "unknown argument '-help'"},
      {{"help"}, Command::Usage, "unknown argument 'help'"},
      {{"--HELP"}, Command::Usage, "unknown argument '--HELP'"},
      {{""}, Command::Usage, "unknown argument ''"},
      {{"site.raw", "--help"}, Command::Usage, "unknown argument 'site.raw'"},
  };
  for (const ParseCase& c : cases) {
    std::string shown;
    // Each argument is shown in brackets, so an empty argument appears as "[]" in a failure
    // message.
    for (const std::string& argument : c.arguments) shown += "[" + argument + "]";
    Invocation invocation = parseCommandLine(c.arguments);
    EXPECT_EQ(c.command, invocation.command) << shown;
    EXPECT_EQ(c.error, invocation.error) << shown;
    // None of these commands takes operands, and a refusal leaves the operands empty as well.
    EXPECT_TRUE(invocation.operands.empty()) << shown;
  }
}

TEST(ParseCommandLine, TheCrossdatingCheckTakesItsFileAndOptions) {
  Invocation invocation = parseCommandLine({"--crossdate", "site.rwl", "--lags", "5", "--csv"});
  EXPECT_EQ(Command::Crossdate, invocation.command);
  // Everything after --crossdate is passed on unread, options included; they are left for the
  // crossdating code to check.
  EXPECT_EQ((std::vector<std::string>{"site.rwl", "--lags", "5", "--csv"}), invocation.operands);
  invocation = parseCommandLine({"--crossdate"});
  EXPECT_EQ(Command::Usage, invocation.command);
  EXPECT_EQ("--crossdate needs FILE", invocation.error);
}

// The probe takes a device and a type or nothing; measuring with the check
// takes no file (--check) or one master (--master FILE); the set-up a type, a
// device and --force (which it reads itself).
TEST(ParseCommandLine, TheProbeAndTheCheckTakeTheirOperands) {
  struct ProbeCase {
    std::vector<std::string> arguments;
    Command command;
    std::string error;
  };
  // --probe takes zero or two operands, and one is refused. --check takes none, and --master
  // exactly one. --setup needs at least two operands; a fourth that is not --force is refused as
  // unexpected.
  const ProbeCase cases[] = {
      {{"--probe"}, Command::Probe, ""},
      {{"--probe", "/dev/ttyUSB0", "2"}, Command::Probe, ""},
      {{"--probe", "/dev/ttyUSB0"}, Command::Usage, "--probe takes DEVICE TYPE together, or nothing"},
      {{"--probe", "/dev/ttyUSB0", "2", "x"}, Command::Usage, "unexpected argument 'x' after --probe"},
      {{"--check"}, Command::Check, ""},
      {{"--master", "site.crn"}, Command::Check, ""},
      {{"--check", "site.raw"}, Command::Usage, "unexpected argument 'site.raw' after --check"},
      {{"--master"}, Command::Usage, "--master needs FILE"},
      {{"--master", "a.crn", "b.crn"}, Command::Usage, "unexpected argument 'b.crn' after --master"},
      {{"--check", "--master", "a.crn"}, Command::Usage, "unexpected argument '--master' after --check"},
      {{"--setup", "1", "/dev/ttyUSB0"}, Command::Setup, ""},
      {{"--setup", "1", "/dev/ttyUSB0", "--force"}, Command::Setup, ""},
      {{"--setup", "1"}, Command::Usage, "--setup needs TYPE DEVICE"},
      {{"--setup", "1", "/dev/ttyUSB0", "--force", "x"}, Command::Usage, "unexpected argument 'x' after --setup"},
  };
  for (const ProbeCase& c : cases) {
    Invocation invocation = parseCommandLine(c.arguments);
    EXPECT_EQ(c.command, invocation.command) << c.arguments.size();
    EXPECT_EQ(c.error, invocation.error);
    // On acceptance, the operands are every argument after the first, in order.
    if (c.command != Command::Usage) {
      EXPECT_EQ(std::vector<std::string>(c.arguments.begin() + 1, c.arguments.end()), invocation.operands);
    }
  }
}

TEST(CommandLineTexts, UsageAndVersionNameTheBuild) {
  // The whole text is pinned. A longer program name pushes the description column right: "rwm18"
  // moves it two columns further than "rwm".
  EXPECT_EQ(
      "usage: rwm                        measure ring widths in the current directory\n"
      "       rwm -h | --help            show what the program does and its files\n"
      "       rwm --version              show the version\n"
      "       rwm --crossdate FILE       check the dating of the series of FILE\n"
      "         [--master MASTER] [--lags N] [--segment L] [--min-t T] [--csv]\n"
      "         [--html REPORT] [--indices CSV]\n"
      "       rwm --probe [DEVICE TYPE]  show what the display sends\n"
      "       rwm --setup TYPE DEVICE    write rwmsetup for display TYPE on DEVICE\n"
      "         [--force]\n"
      "       rwm --check                measure; check each series against its file\n"
      "       rwm --master FILE          measure; check each series against FILE\n"
      "       TYPE, the display: 1 Metronics QC-1000 / Quadra-Check 10\n"
      "                          2 Acu-Rite III\n"
      "                          3 Boeckeler Microcode II\n"
      "                          4 Velmex VRO-1\n",
      usageText(rwm16));
  // usageErrorText puts "name: message" on a line of its own before the usage.
  EXPECT_EQ(
      "rwm18: unknown argument '-x'\n"
      "usage: rwm18                        measure ring widths in the current directory\n"
      "       rwm18 -h | --help            show what the program does and its files\n"
      "       rwm18 --version              show the version\n"
      "       rwm18 --crossdate FILE       check the dating of the series of FILE\n"
      "         [--master MASTER] [--lags N] [--segment L] [--min-t T] [--csv]\n"
      "         [--html REPORT] [--indices CSV]\n"
      "       rwm18 --probe [DEVICE TYPE]  show what the display sends\n"
      "       rwm18 --setup TYPE DEVICE    write rwmsetup for display TYPE on DEVICE\n"
      "         [--force]\n"
      "       rwm18 --check                measure; check each series against its file\n"
      "       rwm18 --master FILE          measure; check each series against FILE\n"
      "       TYPE, the display: 1 Metronics QC-1000 / Quadra-Check 10\n"
      "                          2 Acu-Rite III\n"
      "                          3 Boeckeler Microcode II\n"
      "                          4 Velmex VRO-1\n",
      usageErrorText(rwm18, "unknown argument '-x'"));
  // The version line reports the identity's read size.
  EXPECT_EQ("rwm 11.1 (reads up to 16 bytes of each display reply)\n", versionText(rwm16));
  EXPECT_EQ("rwm18 11.1 (reads up to 18 bytes of each display reply)\n", versionText(rwm18));
}

TEST(CommandLineTexts, HelpStartsWithTheUsageAndFitsEightyColumns) {
  for (const ProgramIdentity& program : {rwm16, rwm18}) {
    const std::string text = helpText(program);
    // A find result of 0 means the help begins with the full usage text.
    EXPECT_EQ(0u, text.find(usageText(program))) << program.name;
    EXPECT_NE(std::string::npos, text.find("This is " + std::string(program.name) + " (up to " +
                                           std::to_string(program.readSize) + " bytes)."));
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) EXPECT_LE(line.size(), 80u) << line;
  }
}

std::string sourceFile(const std::string& name) {
  // The file is read in binary mode so that its line ends reach the checks unchanged. A missing
  // file fails the EXPECT but the test goes on with an empty text.
  std::ifstream file(std::string(RWM_SOURCE_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The SYNOPSIS of a manual page as it reads: its requests dropped, "\-" a dash.
std::string synopsisOf(const std::string& page) {
  const size_t begin = page.find(".SH SYNOPSIS\n");
  // If the heading is missing, begin is npos and the loop below adds nothing. If no later heading
  // follows, end is npos and the text runs to the end of the page.
  const size_t end = page.find("\n.SH ", begin + 1);
  EXPECT_NE(std::string::npos, begin);
  std::string text;
  for (size_t k = begin; k < end && k < page.size(); ++k) {
    // The two characters "\-" become one dash; the increment skips the second character.
    if (page.compare(k, 2, "\\-") == 0) {
      text += '-';
      ++k;
    } else {
      text += page[k];
    }
  }
  return text;
}

// True when `text` holds `word` whole: not inside a longer option or word.
bool namesWhole(const std::string& text, const std::string& word) {
  // A dash counts as part of a word, so "-h" is not found in "--help": the character before it
  // there is '-'.
  auto partOfWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; };
  // Every occurrence is tried, so a match inside a longer word does not hide a whole one later in
  // the text.
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool before = at > 0 && partOfWord(text[at - 1]);
    const bool after = at + word.size() < text.size() && partOfWord(text[at + word.size()]);
    if (!before && !after) return true;
  }
  return false;
}

// Every option of the table is named by --help, by the synopses of both
// manual pages and by the README: an option added to the table and not to
// them fails here.
TEST(CommandLineTexts, EveryOptionIsInTheHelpTheSynopsesAndTheReadme) {
  const std::vector<std::string> words = optionWords();
  // These words must come out of optionWords, so an option dropped from the table also fails.
  for (const char* expected : {"-h", "--help", "--version", "--crossdate", "--min-t", "--probe", "--setup", "--force",
                               "--check", "--master"})
    EXPECT_NE(words.end(), std::find(words.begin(), words.end(), expected)) << expected;
  const std::pair<std::string, std::string> texts[] = {
      {"rwm --help", helpText(rwm16)},
      {"rwm18 --help", helpText(rwm18)},
      {"the SYNOPSIS of doc/rwm.1", synopsisOf(sourceFile("doc/rwm.1"))},
      {"the SYNOPSIS of doc/rwm18.1", synopsisOf(sourceFile("doc/rwm18.1"))},
      {"README.md", sourceFile("README.md")},
  };
  // Each option word is checked against each of the five texts, and the failure message names the
  // text that lacks it.
  for (const auto& [where, text] : texts)
    for (const std::string& word : words) EXPECT_TRUE(namesWhole(text, word)) << word << " is not in " << where;
  // The check's own usage (rwm --crossdate --help) names each of its options.
  for (const CommandOption& option : crossdateOptions)
    EXPECT_TRUE(namesWhole(crossdateUsage, std::string(option.word))) << option.word;
}

}  // namespace
}  // namespace rwm
