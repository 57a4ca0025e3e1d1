#pragma once
// The operator's terminal: reply lines in, screen text out. Tests replace it
// with a scripted terminal; the program uses standard input and output.
#include <string>
#include <string_view>

namespace rwm {

class Terminal {
 public:
  virtual ~Terminal() = default;
  virtual void write(std::string_view text) = 0;
  // A failure of the operating system, for standard error.
  virtual void writeError(std::string_view text) = 0;
  // One reply line without its line end; false at end of input.
  virtual bool readLine(std::string* line) = 0;
  virtual void clearScreen() = 0;
  // Everything written so far reaches the screen (before a wait on the display).
  virtual void flush() = 0;
  // Input typed ahead and not yet read is thrown away, before a reply that
  // must not be a stray key. Only a keyboard's input is: replies that come
  // through a pipe or from a file are read as they stand.
  virtual void discardTypedAhead() = 0;
  // How many columns the screen has when standard output is a terminal that
  // tells; 0 for a pipe, a file or a terminal of unknown width.
  virtual int screenColumns() { return 0; }
};

// Standard input and output; the screen is cleared by running `clear`.
class StdTerminal : public Terminal {
 public:
  void write(std::string_view text) override;
  void writeError(std::string_view text) override;
  bool readLine(std::string* line) override;
  void clearScreen() override;
  void flush() override;
  void discardTypedAhead() override;
  int screenColumns() override;
};

// Shows nothing and has no replies: for reading files without a screen.
class SilentTerminal : public Terminal {
 public:
  void write(std::string_view) override {}
  void writeError(std::string_view) override {}
  bool readLine(std::string*) override { return false; }
  void clearScreen() override {}
  void flush() override {}
  void discardTypedAhead() override {}
};

}  // namespace rwm
