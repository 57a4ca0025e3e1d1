// The test build's fault points, told what to do by RWM_FAULTS: entries
// separated by ";", each one of
//   stop:POINT         end the process at POINT, as kill -9 would
//   wait:POINT:FILE    at POINT, make FILE.waiting and wait until FILE exists
//   cut:NAME           write only half of the write NAME, then end the process
//   fail:NAME          the operation NAME fails with EIO
//   fail:NAME:FILE     the same while FILE exists
//   number:NAME:VALUE  the number NAME is VALUE
// Names are those the program passes ("written site.raw", "sync site.rec").
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "common/fault_points.h"

namespace rwm::faults {
namespace {

struct Entry {
  std::string action;
  std::string name;
  std::string file;
};

const std::vector<Entry>& entries() {
  static const std::vector<Entry> parsed = [] {
    std::vector<Entry> out;
    const char* text = std::getenv("RWM_FAULTS");
    std::string all = text ? text : "";
    size_t begin = 0;
    while (begin <= all.size()) {
      size_t end = all.find(';', begin);
      if (end == std::string::npos) end = all.size();
      std::string item = all.substr(begin, end - begin);
      size_t colon = item.find(':');
      if (colon != std::string::npos) {
        Entry entry{item.substr(0, colon), item.substr(colon + 1), ""};
        if (entry.action == "wait" || entry.action == "fail" || entry.action == "number") {
          size_t second = entry.name.rfind(':');
          if (second != std::string::npos) {
            entry.file = entry.name.substr(second + 1);
            entry.name = entry.name.substr(0, second);
          }
        }
        out.push_back(entry);
      }
      begin = end + 1;
    }
    return out;
  }();
  return parsed;
}

bool wanted(const char* action, std::string_view name) {
  for (const Entry& entry : entries())
    if (entry.action == action && entry.name == name && (entry.file.empty() || ::access(entry.file.c_str(), F_OK) == 0))
      return true;
  return false;
}

}  // namespace

void point(std::string_view name) {
  for (const Entry& entry : entries()) {
    if (entry.name != name) continue;
    if (entry.action == "stop" || entry.action == "cut") ::kill(::getpid(), SIGKILL);
    if (entry.action == "wait") {
      std::string waiting = entry.file + ".waiting";
      ::close(::open(waiting.c_str(), O_WRONLY | O_CREAT, 0644));
      while (::access(entry.file.c_str(), F_OK) != 0) {
        timespec pause{0, 20 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
      }
    }
  }
}

int failure(std::string_view name) { return wanted("fail", name) ? EIO : 0; }

size_t writable(std::string_view name, size_t size) { return wanted("cut", name) ? size / 2 : size; }

int number(std::string_view name, int otherwise) {
  for (const Entry& entry : entries())
    if (entry.action == "number" && entry.name == name) return std::atoi(entry.file.c_str());
  return otherwise;
}

}  // namespace rwm::faults
