#pragma once
// Which layout a tree-ring file is in, decided from its own lines: the
// decadal ring-width layout (ID and year in columns 1-12) or the index layout
// of a chronology (ID and year in columns 1-10). The lines of a series follow
// one another decade by decade under the same ID, so the layout is the one
// under which the file's lines continue one another.
//
// The same look at the whole file settles the decadal lines whose column 7
// or 8 holds "-": the reader takes that for the minus sign of a year below
// -999 (a shorter ID, a longer year), but in many files it is part of an
// 8-character ID. Such a line is read with the 8-character ID when that
// reading, and not the reader's, continues its neighbours; when neither or
// both do (a series of one line), it is read as most such lines of the file
// are. Only the crossdating check reads files this way: it writes nothing.
#include <sys/types.h>

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "files/data_file.h"

namespace rwm {

enum class FileLayout { RingWidths, Chronology, Unknown };

struct LayoutGuess {
  FileLayout layout = FileLayout::Unknown;  // Unknown: no two lines continue each other in either
  // Where the decadal lines to read with an 8-character ID and a 4-column
  // year begin in the file, ascending (the reader's eightCharacterIdLines).
  std::vector<off_t> eightCharacterIds;
};

// Takes a file's lines in order, each with where it begins, as the file is
// read. It keeps only the lines with "-" in column 7 or 8 and how the lines
// next to them continue them, so that a file of any size costs little more
// than reading it.
class LayoutScan : public DataFile::LineObserver {
 public:
  // A line seen before (read again after a step back) is passed over.
  void line(off_t start, std::string_view text) override;
  LayoutGuess result() const;

  // The ID and year a line's head reads as, under one reading.
  struct Head {
    static constexpr int none = INT_MIN;  // no year field that is a number: no reading
    char id[8] = {};  // its columns' bytes, 0 beyond the ID
    int year = none;
    bool read() const { return year != none; }
    bool continues(const Head& before) const;
  };

 private:
  // A line's decadal heads: [0] an 8-character ID and a 4-column year, [1]
  // as the reader takes it; the same unless the line is dashed.
  struct Line {
    Head decadal[2];
    Head index;
    bool dashed = false;
    long kept = -1;  // its place in dashed_
  };
  struct Dashed {
    off_t start = 0;
    bool linked[2] = {false, false};  // to a neighbour under decadal[0] and [1] of both
  };
  // Two neighbouring lines, one of them dashed, and whether the second
  // continues the first for each reading of the first and of the second.
  struct Pair {
    long before = -1, after = -1;  // places in dashed_, -1 for a line not dashed
    bool continues[2][2] = {{false, false}, {false, false}};
  };

  static Line parse(std::string_view head12);

  Line before_;
  // The head of the line before, not yet parsed while the layout is settled
  char beforeText_[12] = {};
  bool beforeParsed_ = true;
  bool settled_ = false;
  bool any_ = false;
  off_t seen_ = -1;  // where the last line seen begins
  long decadalLinks_ = 0;  // between lines neither dashed
  long indexLinks_ = 0;
  std::vector<Dashed> dashed_;
  std::vector<Pair> pairs_;
};

}  // namespace rwm
