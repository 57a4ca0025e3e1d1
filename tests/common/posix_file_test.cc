/*
 * Tests the POSIX file helpers: the move-only FileDescriptor owner, openRegularFile and openDevice
 * with their error codes and descriptor flags, writeAll, removeFile, the BlockReader byte reader
 * and the size-limited readTextFile and writeTextFile. Files written with dir.write are then
 * opened by bare name, so each test relies on its ScopedTempDir being the working directory while
 * it lives. Errors come back through an out-parameter that each call overwrites. FIFOs made with
 * mkfifo check that no open or read waits for a far end.
 */
#include "common/posix_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "common/block_reader.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

// fcntl with F_GETFD returns -1 for a number that is not an open descriptor, so this tells whether
// the number is still allocated without changing anything about it.
bool descriptorIsOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

// Ownership moves with the number: each moved-from owner reports not open, and only the last owner
// closes the descriptor when it goes out of scope.
TEST(FileDescriptor, ClosedOnceByItsLastOwner) {
  int fd = -1;
  {
    FileDescriptor first(::open("/dev/null", O_RDONLY));
    fd = first.get();
    ASSERT_TRUE(descriptorIsOpen(fd));
    // A moved-from owner must give up the number, or its destructor would close it a second time.
    FileDescriptor second(std::move(first));
    EXPECT_FALSE(first.isOpen());
    FileDescriptor third;
    // Move assignment into an empty owner takes the number unchanged.
    third = std::move(second);
    EXPECT_EQ(fd, third.get());
    EXPECT_TRUE(descriptorIsOpen(fd));
  }
  // All three owners are gone, and only third still held the number, so its destructor is the one
  // that closed it.
  EXPECT_FALSE(descriptorIsOpen(fd));

  FileDescriptor closedNow(::open("/dev/null", O_RDONLY));
  fd = closedNow.get();
  // An explicit close reports success and leaves the owner empty, so its destructor has nothing
  // more to do.
  EXPECT_TRUE(closedNow.close());
  EXPECT_FALSE(closedNow.isOpen());
  EXPECT_FALSE(descriptorIsOpen(fd));
  EXPECT_TRUE(closedNow.close());  // nothing left to close
}

TEST(OpenRegularFile, OnlyARegularFileWithoutEverBlocking) {
  ScopedTempDir dir;
  dir.write("plain", "text\n");
  std::filesystem::create_directory("folder");
  ASSERT_EQ(0, ::mkfifo("fifo", 0600));
  struct Case {
    std::string path;
    int flags;
    int error;
  };
  // An expected error of 0 means the open succeeds. notRegularFile is the library's own code for
  // anything that is not a regular file, such as a FIFO or a character device.
  const Case cases[] = {
      {"plain", O_RDONLY, 0},
      {"plain", O_WRONLY | O_APPEND, 0},
      {"new", O_WRONLY | O_CREAT | O_EXCL, 0},
      {"plain", O_WRONLY | O_CREAT | O_EXCL, EEXIST},
      {"missing", O_RDONLY, ENOENT},
      {"folder", O_RDONLY, EISDIR},
      {"folder", O_RDWR, EISDIR},
      // a FIFO's open would wait for its far end: for a reader it is opened
      // and refused, for a writer the open itself refuses
      {"fifo", O_RDONLY, notRegularFile},
      {"fifo", O_WRONLY, notRegularFile},
      {"/dev/null", O_WRONLY, notRegularFile},
      {"/dev/zero", O_RDONLY, notRegularFile},
      {std::string("plain\0x", 7), O_RDONLY, EINVAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Preset to a value no case expects, so a success that fails to store 0 is caught.
    int error = 12345;
    FileDescriptor file = openRegularFile(c.path, c.flags, &error);
    EXPECT_EQ(c.error, error);
    // The descriptor is open exactly when no error is reported.
    EXPECT_EQ(c.error == 0, file.isOpen());
    if (file.isOpen()) {
      int status = ::fcntl(file.get(), F_GETFL);
      EXPECT_EQ(0, status & O_NONBLOCK);  // reads and writes block as usual
      // FD_CLOEXEC must be set, so that the descriptor is not passed on to a program started with
      // exec.
      EXPECT_NE(0, ::fcntl(file.get(), F_GETFD) & FD_CLOEXEC);
    }
  }
  // openFailureReason gives the library's own text for notRegularFile and the system's message for
  // an errno value.
  EXPECT_EQ("not a regular file", openFailureReason(notRegularFile));
  EXPECT_EQ("No such file or directory", openFailureReason(ENOENT));
}

TEST(OpenDevice, NeverWaitsAndBlocksOnlyWhenAsked) {
  ScopedTempDir dir;
  ASSERT_EQ(0, ::mkfifo("fifo", 0600));
  int error = 12345;
  // A FIFO without a writer holds an ordinary open for reading for ever.
  FileDescriptor fifo = openDevice("fifo", O_RDONLY, &error);
  ASSERT_TRUE(fifo.isOpen());
  EXPECT_EQ(0, error);
  // A device comes back with O_NONBLOCK still set, so a caller who wants blocking reads must call
  // makeBlocking afterwards.
  FileDescriptor device = openDevice("/dev/null", O_RDWR, &error);
  ASSERT_TRUE(device.isOpen());
  EXPECT_NE(0, ::fcntl(device.get(), F_GETFL) & O_NONBLOCK);
  EXPECT_NE(0, ::fcntl(device.get(), F_GETFD) & FD_CLOEXEC);
  ASSERT_TRUE(makeBlocking(device.get()));
  EXPECT_EQ(0, ::fcntl(device.get(), F_GETFL) & O_NONBLOCK);
  char byte;
  EXPECT_EQ(0, ::read(device.get(), &byte, 1));  // the device as it is
  // A missing path and an empty one are both refused with ENOENT.
  for (const std::string& path : {std::string("/no/such/device"), std::string()}) {
    EXPECT_FALSE(openDevice(path, O_RDWR, &error).isOpen()) << path;
    EXPECT_EQ(ENOENT, error) << path;
  }
  // Cut at its NUL, this path would name /dev/null, so it is refused with EINVAL instead of being
  // opened.
  EXPECT_FALSE(openDevice(std::string("/dev/null\0x", 11), O_RDWR, &error).isOpen());
  EXPECT_EQ(EINVAL, error);
}

TEST(WriteAll, EverythingOrTheSystemsReason) {
  ScopedTempDir dir;
  int error = 0;
  FileDescriptor file = openRegularFile("big", O_WRONLY | O_CREAT | O_EXCL, &error);
  ASSERT_TRUE(file.isOpen());
  // 3 * 1024 * 1024 + 7 = 3145735 bytes. A single write call may take only part of that, so this
  // exercises writeAll's handling of partial writes.
  const std::string text(3 * 1024 * 1024 + 7, 'w');
  ASSERT_TRUE(writeAll(file.get(), text));
  ASSERT_TRUE(file.close());
  EXPECT_EQ(text.size(), std::filesystem::file_size("big"));

  FileDescriptor readOnly = openRegularFile("big", O_RDONLY, &error);
  // errno is cleared first, so the check sees the value that writeAll's failing write left behind.
  errno = 0;
  EXPECT_FALSE(writeAll(readOnly.get(), "x"));
  EXPECT_EQ(EBADF, errno);
  // /dev/full is not on every system. Where it exists, every write to it fails with ENOSPC.
  if (std::filesystem::exists("/dev/full")) {
    FileDescriptor full = openDevice("/dev/full", O_WRONLY, &error);
    errno = 0;
    EXPECT_FALSE(writeAll(full.get(), "x"));
    EXPECT_EQ(ENOSPC, errno);
  }
}

TEST(RemoveFile, RemovesThatFileOnly) {
  ScopedTempDir dir;
  dir.write("site.raw", "kept\n");
  dir.write("portlist.txt", "x\n");
  std::string error;
  EXPECT_TRUE(removeFile("portlist.txt", &error));
  EXPECT_FALSE(fileExists("portlist.txt"));
  EXPECT_TRUE(removeFile("portlist.txt", &error));  // already gone
  // Cut at its NUL the name would be that of another file.
  const std::string name("site.raw\0.bak", 13);
  EXPECT_FALSE(removeFile(name, &error));
  // The message quotes the whole name, NUL included, followed by the system's text.
  EXPECT_EQ("cannot remove " + name + ": Invalid argument", error);
  EXPECT_TRUE(fileExists("site.raw"));
  std::filesystem::create_directory("folder");
  // A directory is not removed, and the call reports failure.
  EXPECT_FALSE(removeFile("folder", &error));
  EXPECT_TRUE(fileExists("folder"));
}

TEST(BlockReader, BytesAcrossBlocksFromAnyOffset) {
  ScopedTempDir dir;
  std::string content;
  // The 200000 bytes repeat all 256 byte values, and the seek offsets 65535 and 65536 sit on
  // either side of a 64 KiB boundary.
  for (int k = 0; k < 200000; ++k) content += static_cast<char>(k * 7 % 256);
  dir.write("data", content);
  int error = 0;
  FileDescriptor file = openRegularFile("data", O_RDONLY, &error);
  ASSERT_TRUE(file.isOpen());
  BlockReader reader(file.get());
  std::string read;
  // get returns each byte as a non-negative value and endOfFile after the last one, so the loop
  // casts each value back to char.
  for (int c = reader.get(); c != BlockReader::endOfFile; c = reader.get()) read += static_cast<char>(c);
  EXPECT_EQ(content, read);
  EXPECT_EQ(0, reader.error());
  EXPECT_EQ(static_cast<off_t>(content.size()), reader.offset());
  for (off_t at : {off_t(70000), off_t(5), off_t(65535), off_t(65536), off_t(199999)}) {
    reader.seek(at);
    // get returns the byte as an unsigned char value, so the expected byte goes through the same
    // conversion. At offset 5 the byte is 5 * 7 = 35.
    EXPECT_EQ(static_cast<unsigned char>(content[at]), reader.get()) << at;
    EXPECT_EQ(at + 1, reader.offset());
  }
  // Seeking exactly to the file size is allowed, and the next get gives end of file at once.
  reader.seek(static_cast<off_t>(content.size()));
  EXPECT_EQ(BlockReader::endOfFile, reader.get());
}

TEST(BlockReader, AFailedReadIsReported) {
  ScopedTempDir dir;
  std::filesystem::create_directory("folder");
  // Opening a directory read-only succeeds, but reading from it fails with EISDIR.
  FileDescriptor folder(::open("folder", O_RDONLY));
  BlockReader reader(folder.get());
  // A failed read ends the stream just as end of file does; only error() tells the two apart.
  EXPECT_EQ(BlockReader::endOfFile, reader.get());
  EXPECT_EQ(EISDIR, reader.error());
}

TEST(TextFile, ReadAndWriteReportTheSystemsReason) {
  ScopedTempDir dir;
  std::string text = "kept", error;
  // A missing file has its own status rather than Failed, and it leaves no error text.
  EXPECT_EQ(ReadStatus::Missing, readTextFile("absent", &text, &error, 100));
  EXPECT_EQ("", error);

  std::filesystem::create_directory(dir.file("folder"));
  EXPECT_EQ(ReadStatus::Failed, readTextFile("folder", &text, &error, 100));
  EXPECT_EQ("cannot read folder: Is a directory", error);

  EXPECT_FALSE(writeTextFile("folder", "x", &error));
  EXPECT_EQ("cannot create folder: Is a directory", error);
  EXPECT_FALSE(writeTextFile("nodir/file", "x", &error));
  EXPECT_EQ("cannot create nodir/file: No such file or directory", error);
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_FALSE(writeTextFile("/dev/full", "x", &error));
    EXPECT_EQ("cannot write /dev/full: No space left on device", error);
  }

  // a pipe without a reader would hold the write for ever
  ASSERT_EQ(0, ::mkfifo("fifo", 0600));
  EXPECT_FALSE(writeTextFile("fifo", "x", &error));
  EXPECT_EQ("cannot create fifo: not a regular file", error);

  // Writing a shorter text over a longer file must truncate it: reading back gives only the new
  // text.
  dir.write("old", "a much longer earlier content\n");
  ASSERT_TRUE(writeTextFile("old", "new\n", &error));
  EXPECT_EQ(ReadStatus::Read, readTextFile("old", &text, &error, 100));
  EXPECT_EQ("new\n", text);
}

TEST(TextFile, OnlyASmallRegularFileIsRead) {
  ScopedTempDir dir;
  // 100 bytes is exactly the limit passed below, and 101 is one over it.
  dir.write("full", std::string(100, 'x'));
  dir.write("over", std::string(101, 'x'));
  ASSERT_EQ(0, ::mkfifo("fifo", 0600));
  // The symlink checks that the regular-file test judges what the link points to, not the link
  // itself.
  std::filesystem::create_symlink("/dev/zero", "zero");
  std::string text, error;
  EXPECT_EQ(ReadStatus::Read, readTextFile("full", &text, &error, 100));
  EXPECT_EQ(100u, text.size());
  struct Case {
    const char* name;
    const char* error;
  };
  const Case refused[] = {
      {"over", "cannot read over: larger than 100 bytes"},
      {"fifo", "cannot read fifo: not a regular file"},  // would wait for a writer
      {"zero", "cannot read zero: not a regular file"},  // would never end
  };
  for (const Case& c : refused) {
    EXPECT_EQ(ReadStatus::Failed, readTextFile(c.name, &text, &error, 100)) << c.name;
    EXPECT_EQ(c.error, error);
  }
}

}  // namespace
}  // namespace rwm
