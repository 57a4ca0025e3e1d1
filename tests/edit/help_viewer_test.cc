/*
 * Tests the help viewer. helpScreenLine turns one line of the help file into a screen line by
 * blanking its six-column margin and padding or cutting it to 86 columns, or by ending it at its
 * text on narrower screens. showHelp pages the file twenty lines at a time with a continue/quit
 * question, closes with a pause, and reports a missing or unreadable file. helpStandIns derives
 * fallback paths from the program's own path. Two tests also check the shipped help file: every
 * line fits an 80-column screen, and it names each display model.
 */
#include "edit/help_viewer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <fstream>

#include "display/display_model.h"
#include "edit/edit_commands.h"
#include "edit/series_fixture.h"
#include "support/script_terminal.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

const std::string question = " Type (c) to Continue, or (q) to Quit => ";
const std::string pauseText = "             Hit return to CONTINUE   ";

// A help file of numbered lines: "123456line 1", "123456line 2", ...
std::string numberedLines(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) text += "123456line " + std::to_string(n) + "\n";
  return text;
}

std::string shownLine(int n) {
  std::string text = "      line " + std::to_string(n);
  return text + std::string(86 - text.size(), ' ');
}

std::string shownLines(int from, int to) {
  std::string text;
  for (int n = from; n <= to; ++n) text += shownLine(n) + "\n";
  return text;
}

// After each full page the screen holds a blank line, the question, and what follows the answered
// question.
std::string pageQuestionAnswered() { return "\n" + question + "  \n"; }

TEST(HelpScreenLine, ShowsColumnsSevenToEightySixPadded) {
  const std::string longLine = "123456" + std::string(80, 'a') + std::string(14, 'z');
  struct LineCase {
    std::string fileLine;
    std::string shown;
  };
  // The margin is blanked whatever it holds. A line no longer than the margin shows as 86 blanks,
  // text past column 86 is dropped, and a line's own trailing blanks are replaced by the padding.
  const LineCase cases[] = {
      {"123456Delete", "      Delete" + std::string(74, ' ')},
      {"abc", std::string(86, ' ')},
      {"", std::string(86, ' ')},
      {longLine, "      " + std::string(80, 'a')},  // the last 14 are cut
      {"      (w) = Write   ", "      (w) = Write" + std::string(69, ' ')},
  };
  for (const LineCase& c : cases) EXPECT_EQ(c.shown, helpScreenLine(c.fileLine)) << c.fileLine;
}

TEST(ShowHelp, PagesTwentyLinesAtATime) {
  struct PagingCase {
    const char* name;
    int lines;
    std::vector<std::string> replies;
    std::string screen;
  };
  // 45 lines make pages 1-20, 21-40 and 41-45. Only full pages end with the question, and an empty
  // answer continues like "c". Answers starting with q or Q stop paging, and the final pause reads
  // the last reply in every case.
  const PagingCase cases[] = {
      {"45 lines, c and an empty answer continue", 45, {"c", "", ""},
       shownLines(1, 20) + pageQuestionAnswered() + shownLines(21, 40) + pageQuestionAnswered() +
           shownLines(41, 45) + "\n" + pauseText},
      {"20 lines: the question, then the end at once", 20, {"c", ""},
       shownLines(1, 20) + pageQuestionAnswered() + "\n" + pauseText},
      {"Q after the first page", 45, {"Quit", ""},
       shownLines(1, 20) + pageQuestionAnswered() + "\n" + pauseText},
      {"q after the first page", 45, {"q", ""},
       shownLines(1, 20) + pageQuestionAnswered() + "\n" + pauseText},
      {"empty file", 0, {""}, "\n" + pauseText},
  };
  for (const PagingCase& c : cases) {
    ScopedTempDir dir;
    dir.write("rwm.doc", numberedLines(c.lines));
    ScriptTerminal terminal(c.replies);
    Dialogue dialogue(terminal);
    showHelp(dialogue, "rwm.doc");
    EXPECT_EQ(c.screen, terminal.screen()) << c.name;
    // The reply count matches the questions plus the closing pause, so no reply is left over and
    // none was missing.
    EXPECT_EQ(0u, terminal.repliesLeft()) << c.name;
  }
}

TEST(ShowHelp, LineEndsMayBeCarriageReturnLineFeedAndTheLastMayBeMissing) {
  ScopedTempDir dir;
  // The CR before each LF is dropped, and a final line with no line end is still shown.
  dir.write("rwm.doc", "123456line 1\r\n123456line 2\r\n123456line 3");
  ScriptTerminal terminal({""});
  Dialogue dialogue(terminal);
  showHelp(dialogue, "rwm.doc");
  EXPECT_EQ(shownLines(1, 3) + "\n" + pauseText, terminal.screen());
}

TEST(ShowHelp, MissingFileNotice) {
  ScopedTempDir dir;
  ScriptTerminal terminal({""});
  Dialogue dialogue(terminal);
  showHelp(dialogue, "rwm.doc");
  EXPECT_EQ(
      "\n"
      "              The file rwm.doc does NOT exist in this directory.\n"
      "              To read the help information for this program you must\n"
      "              have the help file \"rwm.doc\" in the same directory as\n"
      "              the program.\n"
      "\n"
      "\n" +
          pauseText,
      terminal.screen());
}

TEST(ShowHelp, AHelpFileThatCannotBeReadIsReported) {
  struct UnreadableCase {
    const char* what;
    void (*make)();
    std::string reason;
  };
  const UnreadableCase cases[] = {
      {"directory", [] { std::filesystem::create_directory("rwm.doc"); }, "Is a directory"},
      // a pipe would wait for a writer, a device of NUL bytes never ends a line
      {"pipe", [] { ASSERT_EQ(0, mkfifo("rwm.doc", 0600)); }, "not a plain text file"},
      {"device", [] { std::filesystem::create_symlink("/dev/zero", "rwm.doc"); }, "not a plain text file"},
  };
  for (const UnreadableCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedTempDir dir;
    // The entry is made inside the fresh temporary directory that showHelp then reads from.
    c.make();
    ScriptTerminal terminal({""});
    Dialogue dialogue(terminal);
    showHelp(dialogue, "rwm.doc");
    EXPECT_EQ("              Cannot read rwm.doc: " + c.reason + "\n\n" + pauseText, terminal.screen());
    EXPECT_EQ(0u, terminal.repliesLeft());
  }
}

TEST(HelpScreenLine, OnAScreenNarrowerThanTheLineItEndsAtItsText) {
  // Padded to 86 columns, every line of an 80-column terminal would wrap.
  struct WidthCase {
    int screenColumns;
    std::string fileLine;
    std::string shown;
  };
  // At 80 and 85 columns a line ends at its last non-blank character. A 1-column screen still
  // keeps the whole text rather than cutting it to the width. Widths of 86 or more, and 0 for an
  // unknown width, keep the 86-column padding.
  const WidthCase cases[] = {
      {80, "123456(w) = Write   ", "      (w) = Write"},
      {80, "", ""},
      {85, "123456" + std::string(80, 'a'), "      " + std::string(80, 'a')},
      {1, "      x", "      x"},
      {86, "123456Delete", "      Delete" + std::string(74, ' ')},
      {200, "123456Delete", "      Delete" + std::string(74, ' ')},
      {0, "123456Delete", "      Delete" + std::string(74, ' ')},  // a pipe
  };
  for (const WidthCase& c : cases)
    EXPECT_EQ(c.shown, helpScreenLine(c.fileLine, c.screenColumns)) << c.screenColumns << " " << c.fileLine;
}

TEST(ShowHelp, PagesOfAnEightyColumnTerminalHoldNoTrailingBlanks) {
  ScopedTempDir dir;
  dir.write("rwm.doc", "123456line 1\n\n123456line 3   \n");
  ScriptTerminal terminal({""});
  terminal.setScreenColumns(80);
  Dialogue dialogue(terminal);
  showHelp(dialogue, "rwm.doc");
  EXPECT_EQ("      line 1\n\n      line 3\n\n" + pauseText, terminal.screen());
}

TEST(HelpStandIns, BesideTheProgramThenInstalledBesideItsBinDirectory) {
  // The first place is the program's own directory. The second is share/rwm under the parent of
  // that directory: build's parent /home/lab/rwm gives /home/lab/rwm/share/rwm.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"/usr/local/bin/rwm", {"/usr/local/bin/rwm.doc", "/usr/local/share/rwm/rwm.doc"}},
      {"/tmp/stage/opt/lab/bin/rwm18",
       {"/tmp/stage/opt/lab/bin/rwm.doc", "/tmp/stage/opt/lab/share/rwm/rwm.doc"}},
      {"/home/lab/rwm/build/rwm", {"/home/lab/rwm/build/rwm.doc", "/home/lab/rwm/share/rwm/rwm.doc"}},
      {"", {}},  // the system could not tell: the working directory's alone
  };
  for (const auto& [program, places] : cases) EXPECT_EQ(places, helpStandIns("rwm.doc", program)) << program;
}

TEST(ShowHelp, TheWorkingDirectorysFileFirstThenBesideTheProgramThenTheInstalledCopy) {
  struct LookupCase {
    const char* name;
    bool local, beside, installed;
    std::string firstLine;  // of the screen
  };
  const std::string notice = "              The file rwm.doc does NOT exist in this directory.";
  // Lines from the two fallback files are padded to 80 text columns after the six-column margin,
  // as shownLine does.
  const auto shownText = [](const std::string& text) { return "      " + text + std::string(80 - text.size(), ' '); };
  const LookupCase cases[] = {
      {"all three: the working directory's", true, true, true, shownLine(1)},
      {"beside the program and installed: beside", false, true, true, shownText("beside line 1")},
      {"only beside the program", false, true, false, shownText("beside line 1")},
      {"only the installed copy", false, false, true, shownText("installed line 1")},
      {"none: the notice names the working directory's", false, false, false, notice},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTempDir dir;
    std::filesystem::create_directories("prefix/bin");
    std::filesystem::create_directories("prefix/share/rwm");
    if (c.local) dir.write("rwm.doc", numberedLines(1));
    if (c.beside) dir.write("prefix/bin/rwm.doc", "123456beside line 1\n");
    if (c.installed) dir.write("prefix/share/rwm/rwm.doc", "123456installed line 1\n");
    ScriptTerminal terminal({""});
    Dialogue dialogue(terminal);
    showHelp(dialogue, "rwm.doc", helpStandIns("rwm.doc", dir.file("prefix/bin/rwm")));
    std::string screen = terminal.screen();
    // The notice begins with a newline, which is skipped so every case compares from the first
    // visible line.
    EXPECT_EQ(c.firstLine, screen.substr(screen[0] == '\n' ? 1 : 0, c.firstLine.size()));
  }
  // A help file that is there but cannot be read is reported, not passed over.
  ScopedTempDir dir;
  std::filesystem::create_directory("rwm.doc");
  dir.write("installed.doc", numberedLines(1));
  ScriptTerminal terminal({""});
  Dialogue dialogue(terminal);
  // The working directory's entry is a directory, yet showHelp reports it and does not fall back
  // to installed.doc.
  showHelp(dialogue, "rwm.doc", {dir.file("installed.doc")});
  EXPECT_EQ("              Cannot read rwm.doc: Is a directory\n\n" + pauseText, terminal.screen());
}

TEST(HelpFile, EveryLineFitsTheScreenAfterItsMargin) {
  // Text in the margin or past column 86 would never be seen, and past column
  // 78 it would wrap on a terminal of 80 columns.
  std::ifstream doc(std::string(RWM_SOURCE_DIR) + "/doc/rwm.doc");
  ASSERT_TRUE(doc.good());
  std::string line;
  int number = 0;
  while (std::getline(doc, line)) {
    ++number;
    EXPECT_LE(line.size(), 78u) << "line " << number;
    // The first six columns must be blank because helpScreenLine blanks them, so anything there
    // would never be shown.
    EXPECT_EQ(std::string::npos, line.substr(0, 6).find_first_not_of(' ')) << "line " << number;
    // Only printable ASCII from space to tilde is allowed, so no tabs or control bytes.
    for (char c : line) EXPECT_TRUE(c >= ' ' && c <= '~') << "line " << number;
  }
  EXPECT_GT(number, 20);
}

TEST(HelpFile, NamesTheDisplayOfEachType) {
  std::ifstream doc(std::string(RWM_SOURCE_DIR) + "/doc/rwm.doc");
  std::string text;
  // std::min keeps substr from throwing on lines shorter than the margin. Joining with spaces lets
  // "<n> <name>" match even when it is broken across two lines.
  for (std::string line; std::getline(doc, line);) text += line.substr(std::min(line.size(), helpMargin)) + " ";
  for (int type = 1; type <= displayModelCount; ++type) {
    const std::string named = std::to_string(type) + " " + displayModel(type)->name;
    EXPECT_NE(std::string::npos, text.find(named)) << named;
  }
}

TEST(UnknownCommand, NoticeAndPause) {
  ScriptTerminal terminal({"x"});
  Dialogue dialogue(terminal);
  unknownCommand(dialogue);
  // The notice sits between blank lines, and the single reply is read by the pause.
  EXPECT_EQ("\n               !!! Unknown Command !!!\n\n" + pauseText, terminal.screen());
  EXPECT_EQ(0u, terminal.repliesLeft());
}

}  // namespace
}  // namespace rwm
