// The measuring loop: display readings become ring widths, one year (or one
// part of a ring) per reading, until the operator sends a lower position.
#include <cstring>
#include <string_view>

#include "common/formats.h"
#include "display/display_model.h"
#include "measure/display_reply.h"
#include "measure/measuring.h"
#include "measure/measuring_screens.h"

namespace rwm {
namespace {

constexpr char bell = '\a';

// Replies in a row without the "X" before the loop gives up on the line: a
// wrong device or a display on another setting would otherwise be read for
// ever with nothing on the screen (a device that is no serial line, at full
// speed).
constexpr int repliesWithoutReadingLimit = 10;

// Returns false, with the reason shown, when the next reading has no room: the
// reading would go to positions(readingCount + 1) and to year index
// yearCount + 1 (plain mode, and both parts of a ring).
bool roomForReading(MeasureContext& context) {
  const SeriesBuffer& series = context.series;
  bool readingsFull = series.readingCount >= seriesCapacity;
  bool yearsFull = series.yearCount >= seriesCapacity;
  if (!readingsFull && !yearsFull) return true;
  context.dialogue.emptyLine();
  context.dialogue.line(seriesFullMessage(!readingsFull));
  context.dialogue.pause();
  return false;
}

void showReadError(MeasureContext& context) {
  const char* reply = context.series.displayReply;
  showLines(context.dialogue, readErrorScreen(std::string_view(reply, displayReplySize)));
  context.dialogue.pause();
}

void storePlain(MeasureContext& context, float width) {
  SeriesBuffer& series = context.series;
  ++series.yearCount;
  series.ringWidth(series.yearCount) = width;
  int year = series.yearAt(series.yearCount, context.options.reverseDirection);
  showLines(context.dialogue, ringEcho(year, series.displayValue, width));
}

// Forward the earlywood closes first; in reverse, from the bark inwards, the
// latewood does.
void storeWoodPart(MeasureContext& context, float width) {
  SeriesBuffer& series = context.series;
  bool reverse = context.options.reverseDirection;
  int index = series.yearCount + 1;
  bool firstPart = series.woodPhase == 0;
  bool earlywood = firstPart != reverse;
  (earlywood ? series.earlyWidth : series.lateWidth)(index) = width;
  context.dialogue.line(woodEcho(series.displayValue, width, earlywood));
  if (firstPart) {
    series.woodPhase = 1;
    return;
  }
  series.yearCount = index;
  series.totalWidth(index) = series.earlyWidth(index) + series.lateWidth(index);
  showLines(context.dialogue,
            yearTotalEcho(series.yearAt(index, reverse), series.totalWidth(index)));
  series.woodPhase = 0;
}

void runLoop(MeasureContext& context) {
  SeriesBuffer& series = context.series;
  Dialogue& dialogue = context.dialogue;
  int displayType = context.config.displayType;
  const DisplayModel* model = displayModel(displayType);
  if (!model) {
    dialogue.emptyLine();
    dialogue.line(unknownDisplayMessage(displayType));
    dialogue.pause();
    return;
  }

  int repliesWithoutReading = 0;
  for (;;) {
    if (!roomForReading(context)) return;
    std::memset(series.displayReply, 0, sizeof series.displayReply);
    dialogue.flush();
    int count = context.display.readport(context.config.devicePath.c_str(), series.displayReply,
                                         context.config.displayCode);
    if (count == readInterrupted) return;
    if (count <= 0) {
      showReadError(context);
      return;
    }

    DisplayReading reading =
        readDisplayReply(std::string_view(series.displayReply, displayReplySize), displayType);
    // No "X": the display sent something other than a reading; wait for the
    // next, unless the line carries nothing else.
    if (reading.status == DisplayReplyStatus::NoReading) {
      if (++repliesWithoutReading < repliesWithoutReadingLimit) continue;
      showReadError(context);
      return;
    }
    repliesWithoutReading = 0;
    if (reading.status == DisplayReplyStatus::Unreadable) {
      showReadError(context);
      return;
    }
    series.displayValue = reading.value;
    float width = series.displayValue - series.previousPosition();
    // A lower position is the operator's signal to stop.
    if (width < 0.0f) return;

    ++series.readingCount;
    series.positions(series.readingCount) = series.displayValue;
    if (model->bell) dialogue.text(std::string_view(&bell, 1));
    if (context.options.earlyLate)
      storeWoodPart(context, width);
    else
      storePlain(context, width);
  }
}

}  // namespace

void startMeasuring(MeasureContext& context) {
  SeriesBuffer& series = context.series;
  context.dialogue.clearScreen();
  showLines(context.dialogue, startScreen(series.recordNumber, series.startYear));
  series.yearCount = 0;
  series.readingCount = 0;
  series.woodPhase = 0;
  runLoop(context);
}

void resumeMeasuring(MeasureContext& context) { runLoop(context); }

}  // namespace rwm
