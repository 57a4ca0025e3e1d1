/*
 * Puts report files in place without ever replacing one. create claims the run's own NAME.PID.new
 * and registers it for removal if the run ends; write fills, syncs and closes it. place hard-links
 * it under the name, or, where links are refused, claims the name with O_EXCL and renames onto
 * that claim. placeReports places several in order and withdraws the earlier ones when one fails.
 */
#include "crossdate/new_report_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/fault_points.h"
#include "common/file_system.h"

namespace rwm {
namespace {

// The directory a name is in, and its last part.
void splitName(const std::string& name, std::string* directory, std::string* last) {
  // A name with no slash lies in "."; one directly under the root keeps "/" as its directory.
  const size_t slash = name.rfind('/');
  *directory = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
  *last = slash == std::string::npos ? name : name.substr(slash + 1);
}

// A file system without links (FAT) refuses them with one of these.
bool linksUnsupported(int error) {
  return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

}  // namespace

bool namesOneFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::string directoryA, lastA, directoryB, lastB;
  splitName(a, &directoryA, &lastA);
  splitName(b, &directoryB, &lastB);
  if (lastA != lastB) return false;
  std::string resolvedA, resolvedB;
  // Only the directories are resolved, so a last part that does not exist yet still compares; both
  // must resolve for a match.
  return fileSystem().resolvePath(directoryA, &resolvedA) == 0 &&
         fileSystem().resolvePath(directoryB, &resolvedB) == 0 && resolvedA == resolvedB;
}

NewReportFile::~NewReportFile() { removeOwn(); }

void NewReportFile::removeOwn() {
  if (own_.empty()) return;
  file_.reset();
  removeFile(own_);
  own_.clear();
  removedIfRunEnds_.reset();
}

bool NewReportFile::create(const std::string& name, std::string* error) {
  name_ = name;
  if (fileExists(name)) {
    *error = cannotText("create", name, EEXIST);
    return false;
  }
  // The process ID in the name keeps two runs writing one report from meeting on one file.
  const std::string own = name + "." + std::to_string(::getpid()) + ".new";
  {
    // No signal comes between its making and its entry for removal.
    EndingSignalsHeld held;
    int openError = 0;
    file_ = openRegularFile(own, O_WRONLY | O_CREAT | O_EXCL, &openError);
    if (!file_.isOpen()) {
      *error = cannotText("create", openError == EEXIST ? own : name, openError);
      return false;
    }
    own_ = own;
    removedIfRunEnds_ = std::make_unique<RemovedIfRunEnds>(own_);
  }
  faults::point("report made " + name);
  return true;
}

bool NewReportFile::write(std::string_view text, std::string* error) {
  if (!writeAll(file_.get(), text) || !syncFile(file_.get()) || !file_.close()) {
    *error = cannotText("write", name_, errno);
    removeOwn();
    return false;
  }
  faults::point("report written " + name_);
  return true;
}

bool NewReportFile::place(std::string* error) {
  if (own_.empty()) return true;
  // link fails with EEXIST when the name is taken, so a file made there meanwhile is kept.
  int linked = fileSystem().link(own_, name_) == 0 ? 0 : errno;
  if (linked != 0 && linksUnsupported(linked)) {
    // Claimed under its name first, so it never replaces a file there.
    int openError = 0;
    FileDescriptor claim = openRegularFile(name_, O_WRONLY | O_CREAT | O_EXCL, &openError);
    linked = claim.isOpen() ? 0 : openError;
    // The rename replaces the empty file just claimed; when it fails, the claim is removed so
    // nothing stays under the name.
    if (linked == 0 && fileSystem().rename(own_, name_) != 0) {
      linked = errno;
      removeFile(name_);
    }
  }
  if (linked != 0) {
    *error = cannotText("create", name_, linked);
    removeOwn();
    return false;
  }
  // Once linked, the run's own name is removed; the report stays under its name.
  placed_ = true;
  removeOwn();
  syncDirectoryOf(name_);
  return true;
}

void NewReportFile::withdraw() {
  if (!placed_) return;
  removeFile(name_);
  placed_ = false;
  syncDirectoryOf(name_);
}

bool placeReports(const std::vector<NewReportFile*>& reports, std::string* error) {
  EndingSignalsHeld held;
  for (size_t k = 0; k < reports.size(); ++k) {
    if (reports[k]->place(error)) continue;
    for (size_t before = 0; before < k; ++before) reports[before]->withdraw();
    return false;
  }
  return true;
}

}  // namespace rwm
