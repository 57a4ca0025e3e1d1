/*
 * Builds the text lines the probe prints: the heading that names the device and line settings,
 * messages wrapped to probeColumns, the lines for each reply with its bytes in hex and as escaped
 * text, and the closing line. For each reply, probeReplyLines calls hexBytes and probeVerdict and
 * joins their results. probeVerdict follows the reply's status. A reading that gives no value is
 * checked against the model's reply columns, to say whether the reply was too short or its field
 * held no number. The functions share no state; only probeColumns and the DisplayModel they are
 * given shape their output.
 */
#include "probe/probe_lines.h"

#include <algorithm>
#include <cstdio>

#include "common/formats.h"
#include "common/visible_text.h"

namespace rwm {
namespace {

// Any Parity value other than even is named "no parity".
std::string parityName(Parity parity) { return parity == Parity::even ? "even parity" : "no parity"; }

std::string plural(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The columns are counted from 1 and both ends are included: replyColumn 5 with replyWidth 8 gives
// "columns 5 to 12".
std::string columnsOf(const DisplayModel& model) {
  return "columns " + std::to_string(model.replyColumn) + " to " +
         std::to_string(model.replyColumn + model.replyWidth - 1);
}

}  // namespace

ScreenLines probeHeading(std::string_view devicePath, const DisplayModel& model, int readSize) {
  ScreenLines lines = probeMessage("Listening on " + visibleText(devicePath));
  // The line's speed is written as 9600 baud here and is not taken from the model.
  append(lines, {"for display type " + std::to_string(model.type) + " (" + model.name + ")",
                 "at 9600 baud, " + std::to_string(model.dataBits) + " data bits, " +
                     plural(model.stopBits, "stop bit", "stop bits") + ", " + parityName(model.parity) +
                     ", up to " + std::to_string(readSize) + " bytes a reply.",
                 "Press the display's send key: each reply shows below. Ctrl-C ends the probe;",
                 "it writes no file.",
                 ""});
  return lines;
}

ScreenLines probeMessage(std::string_view text) {
  ScreenLines lines;
  // The loop runs at least once, so an empty text still gives what wrapText makes of it. A final
  // "\n" ends the loop without an empty line after it: "a\n" gives one piece, while "a\n\nb" gives
  // "a", an empty line and "b".
  do {
    // When there is no newline, find returns npos, and min turns that into the end of the
    // remaining text.
    const size_t end = std::min(text.find('\n'), text.size());
    append(lines, wrapText(text.substr(0, end), probeColumns, 2));
    text.remove_prefix(std::min(end + 1, text.size()));
  } while (!text.empty());
  return lines;
}

std::string hexBytes(std::string_view bytes) {
  static const char hex[] = "0123456789abcdef";
  std::string text;
  for (char c : bytes) {
    unsigned char byte = static_cast<unsigned char>(c);
    // A blank goes before each byte except the first, so "A\r" becomes "41 0d".
    if (!text.empty()) text += ' ';
    text += hex[byte >> 4];
    text += hex[byte & 15];
  }
  return text;
}

std::string probeVerdict(const DisplayReply& reply, const DisplayModel& model) {
  switch (reply.status) {
    case DisplayReplyStatus::Value: {
      char number[64];
      // The position is shown with three decimals, rounded as printf rounds: 12.3456 is shown as
      // "position 12.346".
      std::snprintf(number, sizeof number, "%.3f", static_cast<double>(reply.position));
      return std::string("position ") + number;
    }
    case DisplayReplyStatus::NoReading:
      return "no reading (no \"X\" first): measuring waits for the next reply";
    case DisplayReplyStatus::Unreadable:
    // These statuses fall through to the column check below, which says why no number was taken.
    case DisplayReplyStatus::Failed:
    case DisplayReplyStatus::Interrupted:
      break;
  }
  const std::string_view reading = reply.readingText();
  // replyColumn counts from 1. The min keeps the start inside the reading, so a reading shorter
  // than that column gives an empty field rather than an out-of-range substr.
  std::string_view field = reading.substr(std::min(reading.size(), model.replyColumn - 1), model.replyWidth);
  // A field that is cut short, or that holds a NUL byte, counts as a reply that ends too soon.
  // With column 3 and width 8, a 6-byte reading leaves a 4-byte field, and the message is "ends
  // before column 10".
  if (field.size() < model.replyWidth || field.find('\0') != std::string_view::npos)
    return "read error: the reply ends before column " +
           std::to_string(model.replyColumn + model.replyWidth - 1);
  return "read error: " + columnsOf(model) + " (\"" + escapedText(field) + "\") hold no number";
}

ScreenLines probeReplyLines(double seconds, const DisplayReply& reply, const DisplayModel& model) {
  const std::string_view received = reply.bytes;
  // The text and the verdict stand under the byte count; a text of many
  // escapes further left, so that it keeps to one line.
  const size_t indent = 12;
  const std::string quoted = "\"" + escapedText(received) + "\"";
  // The quoted text is indented 12 unless it is longer than 68 characters; then the indent shrinks
  // so the text ends at column 80. The inner min stops the subtraction from wrapping below zero
  // when the quoted text alone is wider than 80, and the indent is then 0.
  const std::string text =
      spaces(std::min(indent, probeColumns - std::min(probeColumns, quoted.size()))) + quoted;
  const std::string verdict = "-> " + probeVerdict(reply, model);
  // The seconds are printed in a field of 8 with two decimals, so the byte counts of later replies
  // line up.
  ScreenLines lines = {formatFixed(seconds, 8, 2) + " s  " +
                       plural(static_cast<int>(received.size()), "byte", "bytes") + ": " +
                       hexBytes(received)};
  // The two blanks between the text and the verdict are counted here. When both do not fit on one
  // line, the text wraps with continuations at 12 and the verdict gets its own lines with
  // continuations at 15, under its "-> ".
  if (text.size() + 2 + verdict.size() <= probeColumns) {
    lines.push_back(text + "  " + verdict);
  } else {
    append(lines, wrapText(text, probeColumns, indent));
    append(lines, wrapText(spaces(indent) + verdict, probeColumns, indent + 3));
  }
  return lines;
}

std::string probeEnding(int replies) {
  return "Probe ended after " + plural(replies, "reply", "replies") + ".";
}

}  // namespace rwm
