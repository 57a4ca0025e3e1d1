#pragma once
// A terminal for unit tests: replies come from a script, the screen is kept.
#include <deque>
#include <string>
#include <vector>

#include "common/terminal.h"

namespace rwm {

class ScriptTerminal : public Terminal {
 public:
  explicit ScriptTerminal(std::vector<std::string> replies = {})
      : replies_(replies.begin(), replies.end()) {}

  void write(std::string_view text) override { screen_ += text; }
  void writeError(std::string_view text) override { errors_ += text; }
  bool readLine(std::string* line) override {
    if (replies_.empty()) return false;
    *line = replies_.front();
    replies_.pop_front();
    return true;
  }
  void clearScreen() override { screen_ += "<clear>\n"; ++clears_; }
  void flush() override {}
  // Counted, with the replies still unread at the last one.
  void discardTypedAhead() override {
    ++discards_;
    repliesAtDiscard_ = replies_.size();
  }
  int screenColumns() override { return screenColumns_; }
  // As a terminal of that width would tell it; 0 (a pipe) unless set.
  void setScreenColumns(int columns) { screenColumns_ = columns; }

  const std::string& screen() const { return screen_; }
  const std::string& errors() const { return errors_; }
  int clears() const { return clears_; }
  int discards() const { return discards_; }
  size_t repliesLeftAtLastDiscard() const { return repliesAtDiscard_; }
  size_t repliesLeft() const { return replies_.size(); }
  // The screen split at line ends (a last line without one is kept).
  std::vector<std::string> lines() const;

 private:
  std::deque<std::string> replies_;
  std::string screen_;
  std::string errors_;
  int clears_ = 0;
  int discards_ = 0;
  size_t repliesAtDiscard_ = 0;
  int screenColumns_ = 0;
};

}  // namespace rwm
