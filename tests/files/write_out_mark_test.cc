/*
 * Tests the write-out mark: a text file named after its target plus ".rwm-saving". It records the
 * target's length before a write-out, the series ID, a journal path and the text to be appended.
 * markText and readMarkText turn a WriteOutMark into that text and back, telling a cut-short mark
 * from an unreadable one. WriteOutMarks makes the marks of several files, syncing each mark and
 * the directory, and removes them. undoDeadMarks, given open files, cuts each back to its recorded
 * length when what follows is the start of the recorded text or all of it, and reports what it
 * did. The disk tests run on an in-memory file system that can be made to fail.
 */
#include "files/write_out_mark.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "common/posix_file.h"
#include "support/memory_file_system.h"
#include "support/screen_indent.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

// The site file before the write-out: 25 bytes, the length every mark below records.
const std::string markBefore = "EARLIER 1990  1000 -9999\n";
// The series a write-out appends to site.raw: three values, then the -9999 line.
const std::string markSeries = "ABC01   1987   500  1000  1500\nABC01   1990 -9999\n";
// The record file before the write-out, and the line a write-out adds to it.
const std::string markRecordBefore = "   Increment file =>> site.raw\n";
const std::string markRecordLine = "    ABC01          3    1987    1989\n";

// A mark for appending markSeries to site.raw; the journal defaults to empty.
WriteOutMark siteMark(const std::string& journal = "") {
  return {"site.raw", static_cast<off_t>(markBefore.size()), "ABC01   ", journal, markSeries};
}

TEST(WriteOutMark, ReadsBackWhatItWrote) {
  WriteOutMark written = siteMark("/lab/cores/rwm.journal");
  // Quotes, a backslash, CR LF and bytes outside ASCII test the quoting.
  written.file = "a \"quoted\" name\\";
  written.text = "line one\r\nline two\n\x9b\xc3\xa4 end";
  const std::string text = markText(written);
  // The text must start with these lines. Quotes and backslashes are escaped with a backslash, and
  // CR and LF are each written as one \x escape.
  EXPECT_EQ(0u, text.find("rwm write-out mark 1\nfile \"a \\\"quoted\\\" name\\\\\"\nlength 25\nseries \"ABC01   \"\n"
                          "journal \"/lab/cores/rwm.journal\"\ntext \"line one\\x0d\\x0aline two"))
      << text;
  WriteOutMark read;
  std::string error;
  // Every field must survive the round trip byte for byte.
  ASSERT_EQ(MarkRead::Whole, readMarkText(text, &read, &error)) << error;
  EXPECT_EQ(written.file, read.file);
  EXPECT_EQ(written.length, read.length);
  EXPECT_EQ(written.seriesId, read.seriesId);
  EXPECT_EQ(written.journal, read.journal);
  EXPECT_EQ(written.text, read.text);
}

// A mark cut short anywhere (a power cut while it was written, markBefore the
// write-out's first byte) is told apart from one that cannot be read.
TEST(WriteOutMark, ACutShortMarkAndAnUnreadableOne) {
  const std::string whole = markText(siteMark());
  // Each prefix, the empty one included, reads as CutShort, never Unreadable, whatever line it
  // stops in.
  for (size_t length = 0; length < whole.size(); ++length) {
    WriteOutMark read;
    std::string error;
    EXPECT_EQ(MarkRead::CutShort, readMarkText(whole.substr(0, length), &read, &error)) << length;
  }
  struct Case {
    std::string text;
    std::string error;
  };
  const std::string tail = "series \"A\"\njournal \"\"\ntext \"T\"\nend\n";
  // A wrong version or first line, a negative length, a missing length line, an unquoted file name
  // and an extra line before "end" are each Unreadable. The message names the line at fault,
  // except for the extra line, whose message names none.
  const Case cases[] = {
      {"rwm write-out mark 2\nfile \"site.raw\"\nlength 1\n" + tail, "line 1: not a write-out mark of version 1"},
      {"a file of the lab\nend\n", "line 1: not a write-out mark of version 1"},
      {"rwm write-out mark 1\nfile \"site.raw\"\nlength -3\n" + tail, "line 3: the length is no whole number"},
      {"rwm write-out mark 1\nfile \"site.raw\"\n" + tail, "line 3: expected length and a number"},
      {"rwm write-out mark 1\nfile site.raw\nlength 1\n" + tail, "line 2: expected file and a quoted text"},
      {"rwm write-out mark 1\nfile \"site.raw\"\nlength 1\nseries \"A\"\njournal \"\"\ntext \"T\"\nmore\nend\n",
       "not as a mark is written"},
  };
  for (const Case& c : cases) {
    WriteOutMark read;
    std::string error;
    EXPECT_EQ(MarkRead::Unreadable, readMarkText(c.text, &read, &error)) << c.text;
    EXPECT_EQ(c.error, error);
  }
}

// Beside the file, by whatever name: a symbolic link leads to the mark
// beside the file it names.
TEST(WriteOutMark, IsBesideTheFileALinkNames) {
  ScopedTempDir dir;
  dir.write("site.raw", markBefore);
  ASSERT_EQ(0, ::mkdir("elsewhere", 0755));
  // A link in another directory names site.raw.
  ASSERT_EQ(0, ::symlink((dir.path() + "/site.raw").c_str(), "elsewhere/link.raw"));
  // A plain name keeps its form, "./" included, with ".rwm-saving" added.
  EXPECT_EQ("site.raw.rwm-saving", markPathOf("site.raw"));
  EXPECT_EQ("./site.raw.rwm-saving", markPathOf("./site.raw"));
  std::string real;
  ASSERT_EQ(0, fileSystem().resolvePath("site.raw", &real));
  // Through the link, the mark lands beside the resolved file under its real name.
  EXPECT_EQ(real + ".rwm-saving", markPathOf("elsewhere/link.raw"));
}

class WriteOutMarksOnMemoryDisk : public ::testing::Test, protected OnMemoryDisk {
 protected:
  WriteOutMarksOnMemoryDisk() {
    disk.put("site.raw", markBefore);
    disk.put("site.rec", markRecordBefore);
  }
  // Each MarkedFile gives a file, its length before the write-out, and the text the write-out
  // appends.
  const std::vector<MarkedFile> files = {{"site.raw", static_cast<off_t>(markBefore.size()), markSeries},
                                         {"site.rec", static_cast<off_t>(markRecordBefore.size()), markRecordLine}};
};

// Each mark synced markBefore its directory, and its name synced when it goes.
TEST_F(WriteOutMarksOnMemoryDisk, AreMadeSyncedAndRemoved) {
  WriteOutMarks marks;
  std::string error;
  // make writes one mark per file; site.raw's mark equals markText of siteMark with the journal
  // given.
  ASSERT_TRUE(marks.make(files, "ABC01   ", "/lab/rwm.journal", &error)) << error;
  EXPECT_EQ(markText(siteMark("/lab/rwm.journal")), disk.content("site.raw.rwm-saving"));
  EXPECT_EQ(1, disk.syncs("site.raw.rwm-saving"));
  EXPECT_EQ(1, disk.syncs("site.rec.rwm-saving"));
  // One directory sync covers both new marks; remove adds a second.
  EXPECT_EQ((std::vector<std::string>{"."}), disk.directorySyncs());
  ASSERT_TRUE(marks.remove(&error)) << error;
  // Only the two data files remain.
  EXPECT_EQ((std::vector<std::string>{"site.raw", "site.rec"}), disk.names());
  EXPECT_EQ((std::vector<std::string>{".", "."}), disk.directorySyncs());
}

// A mark that cannot be made or written leaves none: nothing may be written.
TEST_F(WriteOutMarksOnMemoryDisk, OneThatCannotBeMadeLeavesNone) {
  using Operation = MemoryFileSystem::Operation;
  struct Case {
    const char* what;
    std::function<void(MemoryFileSystem&)> fault;
    std::string error;
  };
  const Case cases[] = {
      {"the second cannot be created", [](MemoryFileSystem& d) { d.fail(Operation::Open, "site.rec.rwm-saving", EACCES); },
       "cannot create site.rec.rwm-saving: Permission denied"},
      {"the first cannot be written whole", [](MemoryFileSystem& d) { d.limitWrites("site.raw.rwm-saving", 20); },
       "cannot write site.raw.rwm-saving: No space left on device"},
      {"the second cannot be synced", [](MemoryFileSystem& d) { d.fail(Operation::Sync, "site.rec.rwm-saving", EIO); },
       "cannot write site.rec.rwm-saving: Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh disk per case, so one case's fault does not reach the next.
    CaseMemoryDisk here({{"site.raw", markBefore}, {"site.rec", markRecordBefore}});
    MemoryFileSystem& fresh = here.disk;
    c.fault(fresh);
    WriteOutMarks marks;
    std::string error;
    // In the first and third cases the first mark was already made, yet it must be gone too: only
    // the data files remain.
    EXPECT_FALSE(marks.make(files, "ABC01   ", "", &error));
    // A failed sync is reported as a write failure of that mark.
    EXPECT_EQ(c.error, error);
    EXPECT_EQ((std::vector<std::string>{"site.raw", "site.rec"}), fresh.names());
  }
}

TEST_F(WriteOutMarksOnMemoryDisk, ThoseOfFilesNotCutBackStay) {
  WriteOutMarks marks;
  std::string error;
  ASSERT_TRUE(marks.make(files, "ABC01   ", "", &error)) << error;
  // site.rec's mark stays; site.raw's is removed.
  marks.removeAllBut({"site.rec"});
  EXPECT_EQ((std::vector<std::string>{"site.raw", "site.rec", "site.rec.rwm-saving"}), disk.names());
}

// What a dead run's mark records is taken out, and only that; the mark goes
// unless its file could not be restored (then nothing may follow it).
TEST_F(WriteOutMarksOnMemoryDisk, WhatADeadRunLeftIsUndoneAndTold) {
  using Operation = MemoryFileSystem::Operation;
  // Text that is not the recorded series, placed after markBefore.
  const std::string other = "OTHER01 2000  2000 -9999\n";
  struct Case {
    const char* what;
    std::string raw;    // as the death left it
    std::string mark;   // beside it
    std::function<void(MemoryFileSystem&)> fault;
    std::string rawAfter;
    bool markStays;
    ScreenLines lines;
  };
  // A mark with no journal, used by most cases.
  const std::string noJournal = markText(siteMark());
  // markBefore plus the first 9 bytes of markSeries is cut back, and the series is told to be
  // measured again. The whole series is cut back too, with its journal told. A file at the
  // recorded length is left, and its mark goes silently. Anything else after markBefore, or the
  // series followed by more, is left and told. A cut-short mark is dropped without a word. An
  // unreadable mark or a failed truncate keeps the mark and names the file in notRestored.
  const Case cases[] = {
      {"part of the series", markBefore + markSeries.substr(0, 9), noJournal, {}, markBefore, false,
       {i14 + "Undone first: series ABC01, half-written by a run that ended; it\n" + i14 +
        "kept no journal, so it must be measured again."}},
      {"all of it, its journal keeping it", markBefore + markSeries, markText(siteMark("/lab/rwm.journal")), {}, markBefore, false,
       {i14 + "Undone first: series ABC01, half-written by a run that ended; its\n" + i14 + "journal keeps it."}},
      {"nothing of it", markBefore, noJournal, {}, markBefore, false, {}},
      {"something else after it", markBefore + other, noJournal, {}, markBefore + other, false,
       {i14 + "site.raw holds more than unfinished series ABC01: left as it is"}},
      {"the series and more", markBefore + markSeries + other, noJournal, {}, markBefore + markSeries + other, false,
       {i14 + "site.raw holds the unfinished series ABC01 whole and more after\n" + i14 +
        "it: left as it is, so ABC01 will be in it twice once written"}},
      {"a mark cut short", markBefore + other, noJournal.substr(0, 30), {}, markBefore + other, false, {}},
      {"a mark of another version", markBefore + markSeries, "rwm write-out mark 9\nend\n", {}, markBefore + markSeries, true,
       {i14 + ("cannot read site.raw.rwm-saving: line 1: not a write-out mark of version 1")}},
      {"a file that cannot be cut", markBefore + markSeries, noJournal,
       [](MemoryFileSystem& d) { d.fail(Operation::Truncate, "site.raw", EIO); }, markBefore + markSeries, true,
       {i14 + ("cannot restore site.raw: Input/output error")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CaseMemoryDisk here({{"site.raw", c.raw}, {"site.raw.rwm-saving", c.mark}});
    MemoryFileSystem& fresh = here.disk;
    if (c.fault) c.fault(fresh);
    int openError = 0;
    // undoDeadMarks works on descriptors already open, each paired with the name its lines and
    // mark use.
    FileDescriptor held = openRegularFile("site.raw", O_RDONLY, &openError);
    const DeadMarks dead = undoDeadMarks({{held.get(), "site.raw"}});
    EXPECT_EQ(c.lines, dead.lines);
    EXPECT_EQ(c.rawAfter, fresh.content("site.raw"));
    EXPECT_EQ(c.markStays, fresh.has("site.raw.rwm-saving"));
    // notRestored lists site.raw exactly when its mark stays.
    EXPECT_EQ(c.markStays ? std::vector<std::string>{"site.raw"} : std::vector<std::string>{}, dead.notRestored);
  }
}

// The marks of one write-out in two files: the series is told once.
TEST_F(WriteOutMarksOnMemoryDisk, OneLineForTheSeriesOfEveryFile) {
  WriteOutMarks marks;
  std::string error;
  ASSERT_TRUE(marks.make(files, "ABC01   ", "", &error)) << error;
  // The run then dies: site.raw holds the whole series, and site.rec holds 5 bytes of its record
  // line.
  disk.put("site.raw", markBefore + markSeries);
  disk.put("site.rec", markRecordBefore + markRecordLine.substr(0, 5));
  int openError = 0;
  FileDescriptor raw = openRegularFile("site.raw", O_RDONLY, &openError);
  FileDescriptor rec = openRegularFile("site.rec", O_RDONLY, &openError);
  const DeadMarks dead = undoDeadMarks({{raw.get(), "site.raw"}, {rec.get(), "site.rec"}});
  // Both files are cut back and both marks removed, yet the series gets only one screen line.
  EXPECT_EQ(1u, dead.lines.size());
  EXPECT_EQ(markBefore, disk.content("site.raw"));
  EXPECT_EQ(markRecordBefore, disk.content("site.rec"));
  EXPECT_EQ((std::vector<std::string>{"site.raw", "site.rec"}), disk.names());
}

}  // namespace
}  // namespace rwm
