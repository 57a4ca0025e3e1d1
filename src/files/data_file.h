#pragma once
// A tree-ring data file read line by line, whatever its line ends, and
// extended at its end.
#include <sys/types.h>

#include <string>
#include <string_view>

#include "common/block_reader.h"
#include "common/posix_file.h"

namespace rwm {

class DataFile {
 public:
  // Sees every line as it is read, with where it begins: a reader that must
  // know a whole file's layout learns it while the file is read once. A line
  // read again after a step back is seen again.
  class LineObserver {
   public:
    virtual void line(off_t start, std::string_view text) = 0;

   protected:
    ~LineObserver() = default;
  };

  enum class Access {
    Read,       // an existing file, read only
    ReadWrite,  // an existing file, read, then extended at its end
    Create,     // a new file only: an existing one is never replaced
  };

  DataFile() = default;
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  // False with "cannot open NAME: <reason>" in `error`; anything but a
  // regular file is refused.
  bool open(const std::string& path, Access access, std::string* error);
  void close() { file_.reset(); }
  bool isOpen() const { return file_.isOpen(); }
  const std::string& path() const { return path_; }

  // The next line without its line end. LF, CR LF, a lone CR and CR CR LF each
  // end a line; a last line without a line end is still a line; a byte-order
  // mark at the start of the file is passed over. False at the end of the file
  // or when the file cannot be read (then failed() is true and error() says why).
  bool readLine(std::string* line);
  // The same line as a view into the file's buffer, valid until the next call
  // on the file: no copy for the lines that lie within one block.
  bool readLine(std::string_view* line);
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  // The line last read is read again by the next readLine (one line only).
  bool stepBack();
  // Where the line last read begins in the file; -1 after a step back.
  off_t lineStart() const { return lastLineStart_; }
  // Every line read from now on goes to `observer` too (none if null).
  void observeLines(LineObserver* observer) { observer_ = observer; }

  // The file's last line has text but no line end (the file is not empty).
  bool endsWithoutLineEnd();
  // The line end of the first line read ("\n" until one is met), so that text
  // added to the file keeps the file's own line ends.
  const std::string& lineEnd() const { return lineEnd_; }

  // Writes `text` at the end of the file, each "\n" in it as lineEnd(); the
  // next read starts after it. False with "cannot write NAME: <reason>" in
  // `error`.
  bool append(std::string_view text, std::string* error);

 private:
  void readFailed();
  // The line that begins at the read position, byte by byte: for a line or
  // a line end that runs past the current block.
  bool readLineAcrossBlocks(std::string_view* line);
  void lineEndMet(std::string_view end);
  void forgetLineEnds() { nextLf_ = nextCr_ = searchedBlockEnd_ = -1; }

  FileDescriptor file_;
  BlockReader reader_;
  std::string path_;
  std::string error_;
  std::string lineEnd_ = "\n";
  bool lineEndSeen_ = false;
  off_t contentStart_ = 0;   // after a byte-order mark
  off_t lastLineStart_ = -1;
  // Offsets of the next LF and the next CR in the block that ends at
  // searchedBlockEnd_, as far as they are known (the block's end: none), so
  // that a file with one kind of line end is not searched to the block's end
  // for the other at every line. -1 when unknown.
  off_t nextLf_ = -1;
  off_t nextCr_ = -1;
  off_t searchedBlockEnd_ = -1;
  std::string acrossBlocks_;  // a line read byte by byte
  LineObserver* observer_ = nullptr;
};

// The text with each "\n" written as `lineEnd`.
std::string withLineEnds(std::string_view text, const std::string& lineEnd);

}  // namespace rwm
