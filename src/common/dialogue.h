#pragma once
// The dialogue conventions every screen follows: prompts without a line end,
// one typed line per reply, the pause and the spacer line, and replies asked
// again until they can be read.
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/terminal.h"

namespace rwm {

// Standard input has ended: the run closes through the abort ending.
struct InputEnded : std::runtime_error {
  InputEnded() : std::runtime_error("end of input") {}
};

inline constexpr std::string_view PMS = "Hit return to CONTINUE   ";
inline constexpr std::string_view PMQ = "Hit return to Quit       ";

class Dialogue {
 public:
  explicit Dialogue(Terminal& terminal) : terminal_(terminal) {}

  Terminal& terminal() { return terminal_; }

  void text(std::string_view text) { terminal_.write(text); }
  void line(std::string_view text);
  void emptyLine() { terminal_.write("\n"); }
  // Two blanks on a line of their own, written between screens.
  void spacer() { terminal_.write("  \n"); }
  // An empty line (unless told otherwise), 13 blanks and PMS; one line read.
  void pause(bool emptyLineBefore = true);
  void clearScreen() { terminal_.clearScreen(); }
  void flush() { terminal_.flush(); }
  // Keys typed ahead at a keyboard are dropped (see Terminal).
  void discardTypedAhead() { terminal_.discardTypedAhead(); }

  // One reply line; throws InputEnded at end of input.
  std::string reply();
  // Writes the prompt (no line end) and reads the reply.
  std::string ask(std::string_view prompt);

  // True/false: an empty line is passed over without a new prompt, an
  // unreadable reply gets the prompt again.
  bool askTrueFalse(std::string_view prompt);
  // A whole number from the first `columns` columns; unreadable: prompt again.
  long askColumnInt(std::string_view prompt, size_t columns);
  // The first number on the line; empty lines passed over, unreadable: prompt again.
  long askFreeInt(std::string_view prompt);
  double askFreeReal(std::string_view prompt);

 private:
  Terminal& terminal_;
};

}  // namespace rwm
