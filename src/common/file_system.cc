/*
 * One pointer chooses the file system in use; each FileSystemInUse restores its predecessor, so
 * replacements must end in reverse order.
 */
#include "common/file_system.h"

namespace rwm {
namespace {

FileSystem* replaced = nullptr;

}  // namespace

FileSystem& fileSystem() { return replaced ? *replaced : posixFileSystem(); }

FileSystemInUse::FileSystemInUse(FileSystem& replacement) : previous_(replaced) { replaced = &replacement; }

FileSystemInUse::~FileSystemInUse() { replaced = previous_; }

}  // namespace rwm
