#include "config/setup_file.h"

#include <cctype>
#include <vector>

#include "common/formats.h"
#include "common/posix_file.h"

namespace rwm {
namespace {

constexpr size_t typeColumn = 17;
constexpr size_t pathColumn = 17;

// The lines of a text; a last line without its line end counts. A carriage
// return before the line end (a file saved with DOS line ends) is dropped so
// that it cannot end up in the device path.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Column `column` (from 1) of the line, or a blank past its end.
char columnOf(std::string_view line, size_t column) {
  return line.size() >= column ? line[column - 1] : ' ';
}

}  // namespace

std::string setupFileText(int displayType, std::string_view portPath) {
  char digit = displayType >= 0 && displayType <= 9 ? static_cast<char>('0' + displayType) : '0';
  std::string text = " display type: [";
  text += digit;
  text += "] ";
  if (const DisplayModel* model = displayModel(displayType)) text += model->setupFileLabel;
  text += "\n port address:  ";
  text += padRight(portPath, portNameLength);
  text += "\n";
  return text;
}

bool writeSetupFile(int displayType, std::string_view portPath, std::string* error) {
  return writeTextFile(setupFileName, setupFileText(displayType, portPath), error);
}

bool parseSetupFile(std::string_view text, int* displayType, std::string* portPath,
                    std::string* error) {
  std::vector<std::string_view> lines = splitLines(text);
  if (lines.size() < 2) {
    *error = std::string(setupFileName) + ": fewer than two lines";
    return false;
  }
  char digit = columnOf(lines[0], typeColumn);
  if (digit != ' ' && !std::isdigit(static_cast<unsigned char>(digit))) {
    *error = std::string(setupFileName) + ": column 17 of line 1 is not a digit";
    return false;
  }
  *displayType = digit == ' ' ? 0 : digit - '0';
  std::string_view line2 = lines[1];
  *portPath = padRight(line2.size() >= pathColumn ? line2.substr(pathColumn - 1) : "",
                       portNameLength);
  return true;
}

void completeConfig(InstrumentConfig& config) {
  std::string path = padRight(config.portPath, portNameLength);
  config.devicePath = path.substr(0, path.find(' '));
  const DisplayModel* model = displayModel(config.displayType);
  config.displayCode = model ? model->code : '\0';
}

ReadStatus readSetupFile(InstrumentConfig& config, std::string* error) {
  std::string text;
  ReadStatus status = readTextFile(setupFileName, &text, error, setupFileMaxBytes);
  if (status == ReadStatus::Read && !parseSetupFile(text, &config.displayType, &config.portPath, error))
    return ReadStatus::Failed;
  return status;
}

}  // namespace rwm
