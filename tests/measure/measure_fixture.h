#pragma once
// A series, its options and a scripted display and terminal for the
// measuring tests.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/float_text.h"
#include "edit/edit_commands.h"
#include "measure/measuring.h"
#include "support/script_terminal.h"

namespace rwm {

// One reply per reading: bytes as sent, or a bare result (-1, 0,
// readInterrupted). When the script runs out the read counts as interrupted,
// which ends the loop under test.
class ScriptedDisplay : public DisplayPort {
 public:
  struct Reply {
    std::string bytes;
    int result;
  };
  static Reply sent(const std::string& bytes) { return {bytes, static_cast<int>(bytes.size())}; }
  static Reply failed(int result) { return {"", result}; }

  std::vector<Reply> replies;
  int calls = 0;
  bool bufferNotCleared = false;
  std::string lastPath;
  char lastCode = '\0';

  int readReply(const char* portPath, char* buffer, char displayCode) override {
    for (int i = 0; i < displayReplySize; ++i)
      if (buffer[i] != '\0') bufferNotCleared = true;
    lastPath = portPath;
    lastCode = displayCode;
    if (calls >= static_cast<int>(replies.size())) return readInterrupted;
    const Reply& reply = replies[calls++];
    std::memcpy(buffer, reply.bytes.data(), std::min<size_t>(reply.bytes.size(), displayReplySize));
    return reply.result;
  }
};

// Replies in the layout of each display type.
inline std::string metronicsReply(double value, char mark = 'X') {
  char text[32];
  std::snprintf(text, sizeof text, "%c %010.3f\r", mark, value);
  return text;
}
inline std::string acuRiteReply(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%9.3f\r", value);
  return text;
}

// Records what measuring reports, each call as one entry: "begun",
// "reading 2.5", "kept 21.9" or "refused 21.9" (a width asked about),
// "changed", "menu"; with the screen's length at the call, so
// a test can tell what was shown before it.
class RecordingJournal : public SeriesJournal {
 public:
  explicit RecordingJournal(const ScriptTerminal& terminal) : terminal_(terminal) {}
  void seriesBegun() override { note("begun"); }
  void readingStored(float position) override { note("reading " + exactFloatText(position)); }
  void widthAnswered(float position, bool kept) override {
    note((kept ? "kept " : "refused ") + exactFloatText(position));
  }
  void seriesChanged() override { note("changed"); }
  void menuOpened() override { note("menu"); }
  // Counted apart from the calls: the screen's length at the first stop.
  void measuringStopped() override {
    if (stops++ == 0) screenAtFirstStop = terminal_.screen().size();
  }

  std::vector<std::string> calls;
  std::vector<size_t> screenAt;
  int stops = 0;
  size_t screenAtFirstStop = 0;

 private:
  void note(const std::string& call) {
    calls.push_back(call);
    screenAt.push_back(terminal_.screen().size());
  }
  const ScriptTerminal& terminal_;
};

struct MeasureFixture {
  explicit MeasureFixture(std::vector<std::string> typed = {}) : terminal(std::move(typed)) {
    config.displayType = metronicsQc1000;
    config.devicePath = "/dev/display";
    config.displayCode = 'm';
  }

  MeasureContext context() {
    MeasureContext built{dialogue, *series, options, config, display, editing, journal};
    built.loadedYearCount = loadedYearCount;
    built.stopMarker = stopMarker;
    return built;
  }

  // Readings in the Metronics layout (no bell).
  void readings(std::initializer_list<double> values) {
    for (double value : values) display.replies.push_back(ScriptedDisplay::sent(metronicsReply(value)));
  }

  // A plain series of `years` readings at positions 1, 2, 3 ...
  void measured(int startYear, int years) {
    series->startYear = startYear;
    for (int k = 1; k <= years; ++k) {
      series->positions(k) = static_cast<float>(k);
      series->ringWidth(k) = 1.0f;
    }
    series->yearCount = years;
    series->readingCount = years;
  }

  ScriptTerminal terminal;
  Dialogue dialogue{terminal};
  std::unique_ptr<SeriesBuffer> series = std::make_unique<SeriesBuffer>();
  ProgramOptions options;
  InstrumentConfig config;
  ScriptedDisplay display;
  EditingCommands editing;
  RecordingJournal journal{terminal};
  int loadedYearCount = 0;
  int stopMarker = -9999;
};

// Pieces of lines the measuring screens share.
inline const std::string s14(14, ' ');
inline const std::string underline = s14 + " _____________________________________________";
inline const std::string stars = s14 + " *********************************************";

// True when `lines` holds `wanted` as consecutive lines.
inline bool containsLines(const std::vector<std::string>& lines,
                          const std::vector<std::string>& wanted) {
  if (wanted.size() > lines.size()) return false;
  for (size_t start = 0; start + wanted.size() <= lines.size(); ++start) {
    bool all = true;
    for (size_t k = 0; k < wanted.size() && all; ++k) all = lines[start + k] == wanted[k];
    if (all) return true;
  }
  return false;
}

}  // namespace rwm
