#include "display/display_port.h"

#include <algorithm>

namespace rwm {

DisplayReply DisplayPort::readport(const char* portPath, const DisplayModel& model) {
  char buffer[displayReplySize] = {};
  const int count = readReply(portPath, buffer, model.code);
  if (count > 0)
    return parseDisplayReply(std::string_view(buffer, std::min(count, displayReplySize)), model);
  DisplayReply reply;
  reply.status = count == readInterrupted ? DisplayReplyStatus::Interrupted : DisplayReplyStatus::Failed;
  // What the port left there, as the read error screen has always shown it.
  std::copy(buffer, buffer + displayReplySize, reply.reading.begin());
  return reply;
}

}  // namespace rwm
