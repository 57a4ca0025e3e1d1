#include "edit/help_viewer.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/block_reader.h"
#include "common/formats.h"
#include "common/posix_file.h"
#include "common/screen_lines.h"
#include "edit/edit_commands.h"
#include "edit/series_edits.h"

namespace rwm {

namespace {

constexpr int linesPerPage = 20;
constexpr std::string_view pageQuestion = " Type (c) to Continue, or (q) to Quit => ";

enum class LineRead { Line, End, Failed };

// One line of the file without its LF or CR LF; only the columns the screen
// can show are kept, so a file without line ends cannot fill the memory.
LineRead readHelpLine(BlockReader& file, std::string* line) {
  const size_t keep = helpMargin + helpColumns;
  line->clear();
  size_t length = 0;
  bool endsInReturn = false;
  for (;;) {
    int c = file.get();
    if (c == BlockReader::endOfFile) {
      if (file.error() != 0) return LineRead::Failed;
      if (length == 0) return LineRead::End;
      break;
    }
    if (c == '\n') break;
    ++length;
    endsInReturn = c == '\r';
    if (line->size() < keep) line->push_back(static_cast<char>(c));
  }
  if (endsInReturn && length <= keep) line->pop_back();
  return LineRead::Line;
}

void missingHelpNotice(Dialogue& dialogue, const std::string& helpFile) {
  dialogue.emptyLine();
  dialogue.line(indentText("The file " + helpFile + " does NOT exist in this directory."));
  dialogue.line(indentText("To read the help information for this program you must"));
  dialogue.line(indentText("have the help file \"" + helpFile + "\" in the same directory as"));
  dialogue.line(indentText("the program."));
  dialogue.emptyLine();
  dialogue.pause();
}

void cannotRead(Dialogue& dialogue, const std::string& helpFile, const std::string& reason) {
  refuseWithPause(dialogue, "Cannot read " + helpFile + ": " + reason);
}

}  // namespace

std::string helpScreenLine(std::string_view fileLine, int screenColumns) {
  std::string_view shown = fileLine.size() > helpMargin ? fileLine.substr(helpMargin) : std::string_view();
  std::string line = spaces(helpMargin) + padRight(shown, helpColumns);
  if (screenColumns > 0 && static_cast<size_t>(screenColumns) < helpMargin + helpColumns)
    line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::vector<std::string> helpStandIns(const std::string& helpFile, const std::string& executablePath) {
  if (executablePath.empty()) return {};
  const std::filesystem::path bin = std::filesystem::path(executablePath).parent_path();
  return {(bin / helpFile).string(), (bin.parent_path() / "share" / "rwm" / helpFile).string()};
}

void showHelp(Dialogue& dialogue, const std::string& localHelpFile,
              const std::vector<std::string>& standIns) {
  // A help file that is there is read whatever it is (a directory, a file
  // that cannot be read is reported); only where there is none at all does
  // the next place stand in.
  std::string helpFile = localHelpFile;
  int openError = 0;
  FileDescriptor file = openRegularFile(helpFile, O_RDONLY, &openError);
  for (size_t next = 0; openError == ENOENT && next < standIns.size(); ++next) {
    helpFile = standIns[next];
    file = openRegularFile(helpFile, O_RDONLY, &openError);
  }
  if (openError == ENOENT) {
    missingHelpNotice(dialogue, localHelpFile);
    return;
  }
  // A pipe would hold the viewer until something writes to it, a device may
  // never end.
  if (!file.isOpen()) {
    cannotRead(dialogue, helpFile,
               openError == notRegularFile ? "not a plain text file" : std::strerror(openError));
    return;
  }

  const int screenColumns = dialogue.terminal().screenColumns();
  BlockReader reader(file.get());
  std::string line;
  for (int lineCounter = 1;; ++lineCounter) {
    LineRead read = readHelpLine(reader, &line);
    if (read == LineRead::Failed) {
      cannotRead(dialogue, helpFile, std::strerror(reader.error()));
      return;
    }
    if (read == LineRead::End) break;
    dialogue.line(helpScreenLine(line, screenColumns));
    if (lineCounter % linesPerPage != 0) continue;
    dialogue.emptyLine();
    std::string answer = dialogue.ask(pageQuestion);
    dialogue.spacer();
    if (!answer.empty() && (answer[0] == 'q' || answer[0] == 'Q')) break;
  }
  dialogue.pause();
}

}  // namespace rwm
