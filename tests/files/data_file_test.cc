/*
 * Checks DataFile, which reads text lines in blocks and handles LF, CR LF, lone CR and CR CR LF
 * endings and a leading byte-order mark. It also records the first line end it meets and can step
 * back one line. An optional LineObserver sees each line with its byte offset. The tests also
 * cover opening in Read, ReadWrite or Create access and appending in the file's own line end.
 * Failures come back as "cannot open/read/write <path>: <reason>" strings, checked against a temp
 * directory and an in-memory disk.
 */
#include "files/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/memory_file_system.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

// Reads until readLine returns false, which happens at the end and on a failure alike, so callers
// check failed() themselves.
std::vector<std::string> readAll(DataFile& file) {
  std::vector<std::string> lines;
  std::string line;
  while (file.readLine(&line)) lines.push_back(line);
  return lines;
}

TEST(DataFile, EveryLineEndAndTheByteOrderMark) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string content;
    Lines lines;
    const char* lineEnd;
    bool unterminated;
  };
  // lineEnd() is the first line end found, as "mixed" and "empty lines kept" show, and it is "\n"
  // when the file has none. A byte-order mark is skipped only at the very start of the file.
  // endsWithoutLineEnd() is false for an empty file or a mark alone.
  const Case cases[] = {
      {"lf", "a\nb\n", {"a", "b"}, "\n", false},
      {"crlf", "a\r\nb\r\n", {"a", "b"}, "\r\n", false},
      {"cr", "a\rb\r", {"a", "b"}, "\r", false},
      {"crcrlf", "a\r\r\nb\r\r\n", {"a", "b"}, "\r\r\n", false},
      {"no final end", "a\nb", {"a", "b"}, "\n", true},
      {"bom", "\xEF\xBB\xBF" "a\r\nb", {"a", "b"}, "\r\n", true},
      {"bom only", "\xEF\xBB\xBF", {}, "\n", false},
      {"empty", "", {}, "\n", false},
      {"empty lines kept", "\n\r\n\r", {"", "", ""}, "\n", false},
      // two lone CRs are two line ends, not one
      {"cr cr", "a\r\rb", {"a", "", "b"}, "\r", true},
      {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}, "\r\n", true},
      {"bom inside a line is text", "a\xEF\xBB\xBF\n", {"a\xEF\xBB\xBF"}, "\n", false},
  };
  ScopedTempDir dir;
  for (const Case& c : cases) {
    dir.write("f", c.content);
    DataFile file;
    std::string error;
    ASSERT_TRUE(file.open(dir.file("f"), DataFile::Access::Read, &error)) << error;
    EXPECT_EQ(c.lines, readAll(file)) << c.name;
    EXPECT_FALSE(file.failed()) << c.name;
    EXPECT_EQ(c.lineEnd, file.lineEnd()) << c.name;
    EXPECT_EQ(c.unterminated, file.endsWithoutLineEnd()) << c.name;
  }
}

// The file is read in blocks of 64 KiB: a line end in each place around the
// end of the first block, every byte of it on either side.
TEST(DataFile, LineEndsAroundTheEndOfABlock) {
  // The first line is 65516 bytes, so the second line's end sweeps across byte 65536 as length
  // runs from 14 to 22. For example, with "\r\r\n" and length 16 the end bytes sit at 65535 to
  // 65537, split over two blocks; with length 17 they start exactly at the second block.
  constexpr size_t block = 1 << 16;
  const std::string first(block - 20, 'a');
  ScopedTempDir dir;
  for (const char* end : {"\n", "\r\n", "\r", "\r\r\n"}) {
    for (size_t length = 14; length <= 22; ++length) {
      const std::string second(length, 'b');
      dir.write("f", first + end + second + end + "third" + end + "last");
      DataFile file;
      std::string error, line;
      ASSERT_TRUE(file.open(dir.file("f"), DataFile::Access::Read, &error)) << error;
      ASSERT_TRUE(file.readLine(&line));
      EXPECT_EQ(first, line);
      ASSERT_TRUE(file.readLine(&line));
      EXPECT_EQ(second, line) << length;
      // Stepping back over a line whose end crossed the block must read that same line again,
      // followed by the rest.
      ASSERT_TRUE(file.stepBack());
      const std::vector<std::string> rest = {second, "third", "last"};
      EXPECT_EQ(rest, readAll(file)) << length;
      EXPECT_FALSE(file.failed());
      EXPECT_EQ(end, file.lineEnd());
    }
  }
}

TEST(DataFile, StepBackReadsTheLastLineAgain) {
  ScopedTempDir dir;
  dir.write("f", "\xEF\xBB\xBF" "one\r\r\ntwo\rthree");
  DataFile file;
  std::string error, line;
  ASSERT_TRUE(file.open(dir.file("f"), DataFile::Access::Read, &error));
  // Only one step back is kept: a second stepBack in a row fails until another line is read.
  EXPECT_FALSE(file.stepBack());  // nothing read yet
  ASSERT_TRUE(file.readLine(&line));
  ASSERT_TRUE(file.stepBack());
  EXPECT_FALSE(file.stepBack());  // one line only
  ASSERT_TRUE(file.readLine(&line));
  EXPECT_EQ("one", line);
  ASSERT_TRUE(file.readLine(&line));
  ASSERT_TRUE(file.readLine(&line));
  EXPECT_EQ("three", line);
  // The last line has no line end, yet it can still be stepped back over and read again.
  ASSERT_TRUE(file.stepBack());
  EXPECT_EQ((std::vector<std::string>{"three"}), readAll(file));
}

// Every line read, with where it begins, as the reader takes it.
class LinesSeen : public DataFile::LineObserver {
 public:
  // Copies the text, since the string_view is only borrowed for the call.
  void line(off_t start, std::string_view text) override { seen.emplace_back(start, std::string(text)); }
  std::vector<std::pair<off_t, std::string>> seen;
};

// Offsets count from the start of the file, mark included: "one" starts at 3, "two" at 3 + 6 = 9,
// the long line at 9 + 4 = 13, and "three" at 13 + 65530 + 1 = 65544. "one" is seen twice because
// it is read again after the step back.
TEST(DataFile, AnObserverSeesEveryLineWithWhereItBegins) {
  ScopedTempDir dir;
  // a byte-order mark, each line end, and a line that runs across blocks
  const std::string longLine(65530, 'x');
  dir.write("f", "\xEF\xBB\xBF" "one\r\r\ntwo\r" + longLine + "\nthree");
  DataFile file;
  std::string error;
  ASSERT_TRUE(file.open(dir.file("f"), DataFile::Access::Read, &error));
  LinesSeen lines;
  file.observeLines(&lines);
  std::string line;
  ASSERT_TRUE(file.readLine(&line));
  EXPECT_EQ(3, file.lineStart());
  ASSERT_TRUE(file.stepBack());
  // After a step back no line is current, so lineStart() is -1.
  EXPECT_EQ(-1, file.lineStart());
  while (file.readLine(&line)) {
  }
  const std::vector<std::pair<off_t, std::string>> expected{
      {3, "one"}, {3, "one"}, {9, "two"}, {13, longLine}, {65544, "three"}};
  EXPECT_EQ(expected, lines.seen);
}

// Create opens only a file that does not yet exist. Read and ReadWrite refuse directories and any
// file that is not regular, with "not a regular file" as the reason.
TEST(DataFile, OpenFailuresNameTheFileAndTheReason) {
  ScopedTempDir dir;
  dir.write("exists", "x\n");
  struct Case {
    std::string path;
    DataFile::Access access;
    std::string error;
  };
  const Case cases[] = {
      {dir.file("missing"), DataFile::Access::Read,
       "cannot open " + dir.file("missing") + ": No such file or directory"},
      {dir.file("missing"), DataFile::Access::ReadWrite,
       "cannot open " + dir.file("missing") + ": No such file or directory"},
      {dir.file("exists"), DataFile::Access::Create,
       "cannot open " + dir.file("exists") + ": File exists"},
      {dir.path(), DataFile::Access::Read, "cannot open " + dir.path() + ": Is a directory"},
      {dir.path(), DataFile::Access::ReadWrite, "cannot open " + dir.path() + ": Is a directory"},
      // neither may hold the run up: the FIFO's open would wait for a writer,
      // /dev/zero would be one endless line
      {dir.file("fifo"), DataFile::Access::Read,
       "cannot open " + dir.file("fifo") + ": not a regular file"},
      {dir.file("fifo"), DataFile::Access::ReadWrite,
       "cannot open " + dir.file("fifo") + ": not a regular file"},
      {"/dev/zero", DataFile::Access::Read, "cannot open /dev/zero: not a regular file"},
  };
  // The FIFO is made before the loop. The table above only builds its path, so the FIFO cases
  // still find it.
  ASSERT_EQ(0, mkfifo(dir.file("fifo").c_str(), 0600));
  for (const Case& c : cases) {
    DataFile file;
    std::string error;
    EXPECT_FALSE(file.open(c.path, c.access, &error));
    EXPECT_EQ(c.error, error);
    EXPECT_FALSE(file.isOpen());
  }
  EXPECT_EQ("x\n", dir.read("exists"));  // never replaced
}

// Each "\n" in the appended text is written as the file's "\r\n". An append leaves the reading
// position at the end, so a later readLine finds nothing.
TEST(DataFile, AppendAfterReadingKeepsTheFilesLineEnds) {
  ScopedTempDir dir;
  dir.write("f", "h\r\nA 1990 999\r\n");
  DataFile file;
  std::string error;
  ASSERT_TRUE(file.open(dir.file("f"), DataFile::Access::ReadWrite, &error));
  EXPECT_EQ(2u, readAll(file).size());
  ASSERT_TRUE(file.append("B 2000 999\nC\n", &error)) << error;
  ASSERT_TRUE(file.append("D\n", &error)) << error;
  std::string line;
  EXPECT_FALSE(file.readLine(&line));  // still at the end
  file.close();
  EXPECT_EQ("h\r\nA 1990 999\r\nB 2000 999\r\nC\r\nD\r\n", dir.read("f"));
}

// A new file starts with nothing unterminated. After "x\ny" the last line lacks an end, and the
// text lands as given.
TEST(DataFile, CreatedFileIsWrittenAndReadBack) {
  ScopedTempDir dir;
  DataFile file;
  std::string error;
  ASSERT_TRUE(file.open(dir.file("new"), DataFile::Access::Create, &error)) << error;
  EXPECT_FALSE(file.endsWithoutLineEnd());
  ASSERT_TRUE(file.append("x\ny", &error));
  EXPECT_TRUE(file.endsWithoutLineEnd());
  file.close();
  EXPECT_EQ("x\ny", dir.read("new"));
}

// The descriptor was opened for reading only, so the write fails with EBADF and the file keeps its
// bytes.
TEST(DataFile, AppendToAReadOnlyFileFails) {
  ScopedTempDir dir;
  dir.write("f", "a\n");
  DataFile file;
  std::string error;
  ASSERT_TRUE(file.open(dir.file("f"), DataFile::Access::Read, &error));
  EXPECT_FALSE(file.append("b\n", &error));
  EXPECT_EQ("cannot write " + dir.file("f") + ": Bad file descriptor", error);
  EXPECT_EQ("a\n", dir.read("f"));
}

// A disk that fails in the middle of a file: the lines before the failure
// are read, then the reading stops with the reason; an append that finds
// the disk full says so and leaves the file as it was.
TEST(DataFileOnMemoryDisk, AReadOrAnAppendThatFailsIsTold) {
  MemoryFileSystem disk;
  FileSystemInUse inUse(disk);
  const std::string line = "ABC01   1990   100   200   300   400   500   600   700   800   900  1000\r\n";
  std::string text;
  while (text.size() < (1u << 17)) text += line;  // more than one block
  disk.put("big.raw", text);
  DataFile file;
  std::string error;
  ASSERT_TRUE(file.open("big.raw", DataFile::Access::ReadWrite, &error)) << error;
  disk.fail(MemoryFileSystem::Operation::Read, "big.raw", EIO);
  size_t read = readAll(file).size();
  EXPECT_GT(read, 0u);
  EXPECT_LT(read, text.size() / line.size());
  EXPECT_TRUE(file.failed());
  EXPECT_EQ("cannot read big.raw: Input/output error", file.error());

  // With no bytes allowed, the append reports ENOSPC, and the content is compared to show nothing
  // partial was left.
  disk.limitWrites("big.raw", 0);
  EXPECT_FALSE(file.append("B\n", &error));
  EXPECT_EQ("cannot write big.raw: No space left on device", error);
  EXPECT_EQ(text, disk.content("big.raw"));
}

}  // namespace
}  // namespace rwm
