#include "probe/probe_lines.h"

#include <cstdio>

#include "common/formats.h"
#include "common/visible_text.h"
#include "measure/display_reply.h"

namespace rwm {
namespace {

std::string parityName(Parity parity) { return parity == Parity::even ? "even parity" : "no parity"; }

std::string plural(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string columnsOf(const DisplayModel& model) {
  return "columns " + std::to_string(model.replyColumn) + " to " +
         std::to_string(model.replyColumn + model.replyWidth - 1);
}

}  // namespace

ScreenLines probeHeading(std::string_view devicePath, const DisplayModel& model, int readSize) {
  return {"Listening on " + visibleText(devicePath) + " for display type " + std::to_string(model.type) +
              " (" + model.setupFileLabel + ")",
          "at 9600 baud, " + std::to_string(model.dataBits) + " data bits, " +
              plural(model.stopBits, "stop bit", "stop bits") + ", " + parityName(model.parity) +
              ", up to " + std::to_string(readSize) + " bytes a reply.",
          "Press the display's send key: each reply shows on a line. Ctrl-C ends the probe;",
          "it writes no file.",
          ""};
}

std::string hexBytes(std::string_view bytes) {
  static const char hex[] = "0123456789abcdef";
  std::string text;
  for (char c : bytes) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (!text.empty()) text += ' ';
    text += hex[byte >> 4];
    text += hex[byte & 15];
  }
  return text;
}

std::string probeVerdict(std::string_view reading, const DisplayModel& model) {
  DisplayReading taken = readDisplayReply(reading, model.type);
  switch (taken.status) {
    case DisplayReplyStatus::Value: {
      char number[64];
      std::snprintf(number, sizeof number, "%.3f", static_cast<double>(taken.value));
      return std::string("position ") + number;
    }
    case DisplayReplyStatus::NoReading:
      return "no reading: it does not begin with \"X\"; measuring waits for the next reply";
    case DisplayReplyStatus::Unreadable:
      break;
  }
  std::string_view field = reading.substr(std::min(reading.size(), model.replyColumn - 1), model.replyWidth);
  if (field.size() < model.replyWidth || field.find('\0') != std::string_view::npos)
    return "read error: the reply ends before column " +
           std::to_string(model.replyColumn + model.replyWidth - 1);
  return "read error: " + columnsOf(model) + " (\"" + escapedText(field) + "\") hold no number";
}

std::string probeReplyLine(double seconds, std::string_view received, std::string_view reading,
                           const DisplayModel& model) {
  return formatFixed(seconds, 8, 2) + " s  " + plural(static_cast<int>(received.size()), "byte", "bytes") +
         ": " + hexBytes(received) + "  \"" + escapedText(received) + "\"  -> " +
         probeVerdict(reading, model);
}

std::string probeEnding(int replies) {
  return "Probe ended after " + plural(replies, "reply", "replies") + ".";
}

}  // namespace rwm
