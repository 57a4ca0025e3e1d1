// The measuring loop: display readings become ring widths, one year (or one
// part of a ring) per reading, until the operator sends a lower position.
#include <string_view>

#include "common/formats.h"
#include "display/display_model.h"
#include "display/display_reply.h"
#include "measure/measuring.h"
#include "measure/measuring_screens.h"
#include "measure/plausible_width.h"
#include "measure/reading_store.h"

namespace rwm {
namespace {

constexpr char bell = '\a';

// Replies in a row without the "X" before the loop gives up on the line: a
// wrong device or a display on another setting would otherwise be read for
// ever with nothing on the screen (a device that is no serial line, at full
// speed).
constexpr int repliesWithoutReadingLimit = 10;

// Measuring stops and the interrupt menu is next. The last readings reach
// the disk before a screen waits for the operator, however long. Keys the
// operator typed while measuring (thinking the keyboard dead) must not
// become its replies.
void stopped(MeasureContext& context) {
  context.journal.measuringStopped();
  context.dialogue.discardTypedAhead();
}

// Returns false, with the reason shown, when the next reading has no room.
bool roomShown(MeasureContext& context) {
  if (roomForReading(context.series)) return true;
  const SeriesBuffer& series = context.series;
  stopped(context);
  context.dialogue.emptyLine();
  context.dialogue.line(seriesFullMessage(series.readingCount < seriesCapacity));
  context.dialogue.pause();
  return false;
}

void showReadError(MeasureContext& context, const DisplayReply& reply,
                   const std::string& reason = std::string()) {
  stopped(context);
  showLines(context.dialogue, readErrorScreen(reply.readingText(), reason));
  context.dialogue.pause();
}

// The operator is asked about a reading whose width is implausible before it
// is stored; true when it is to be kept. What was measured before reaches
// the disk first, however long the answer takes.
bool widthKept(MeasureContext& context, float position) {
  stopped(context);
  const float width = position - context.series.previousPosition();
  return context.dialogue.askTrueFalse(indentText(implausibleWidthPrompt(width)));
}

void echo(MeasureContext& context, float position, const StoredReading& stored) {
  if (!context.options.earlyLate) {
    showLines(context.dialogue, ringEcho(stored.year, position, stored.width));
    return;
  }
  context.dialogue.line(woodEcho(position, stored.width, stored.earlywood));
  if (stored.yearCompleted) showLines(context.dialogue, yearTotalEcho(stored.year, stored.total));
}

// Takes readings until measuring is interrupted, with the reason's screen
// shown (a lower position and Ctrl-C have none).
void takeReadings(MeasureContext& context) {
  SeriesBuffer& series = context.series;
  Dialogue& dialogue = context.dialogue;
  int displayType = context.config.displayType;
  const DisplayModel* model = displayModel(displayType);
  if (!model) {
    stopped(context);
    dialogue.emptyLine();
    dialogue.line(unknownDisplayMessage(displayType));
    dialogue.pause();
    return;
  }

  int repliesWithoutReading = 0;
  for (;;) {
    if (!roomShown(context)) return;
    dialogue.flush();
    const DisplayReply reply = context.display.readport(context.config.devicePath.c_str(), *model);
    switch (reply.status) {
      case DisplayReplyStatus::Interrupted:
        return;
      case DisplayReplyStatus::NoReading:
        // No "X": the display sent something other than a reading; wait for
        // the next, unless the line carries nothing else.
        if (++repliesWithoutReading < repliesWithoutReadingLimit) continue;
        showReadError(context, reply);
        return;
      case DisplayReplyStatus::Failed:
      case DisplayReplyStatus::Unreadable:
        showReadError(context, reply);
        return;
      case DisplayReplyStatus::Value:
        break;
    }
    repliesWithoutReading = 0;
    const float position = reply.position;
    // A lower position is the operator's signal to stop.
    if (position < series.previousPosition()) return;
    // A width no file can hold (a display not set to zero, a wrong reply)
    // would be written as asterisks and lose the series: not a reading.
    if (!readingWritable(series, position, context.options, context.stopMarker)) {
      showReadError(context, reply, unwritableWidthReason(context.stopMarker));
      return;
    }

    // Refused, it is not stored, and the interrupt menu lets the operator
    // reset the stage or measure on.
    const bool asked = widthImplausible(series, position - series.previousPosition(), context.options);
    if (asked && !widthKept(context, position)) {
      context.journal.widthAnswered(position, false);
      return;
    }

    StoredReading stored = storeReading(series, position, context.options);
    // Kept before it is shown: whatever ends the process next, a reading on
    // the screen is in the journal, and so is the answer that kept it.
    if (asked)
      context.journal.widthAnswered(position, true);
    else
      context.journal.readingStored(position);
    if (model->bell) dialogue.text(std::string_view(&bell, 1));
    echo(context, position, stored);
    if (stored.yearCompleted && context.datingWatch)
      showLines(dialogue, context.datingWatch->ringCompleted(series));
  }
}

void runLoop(MeasureContext& context) {
  // The watch takes the series as the menu's commands left it.
  if (context.datingWatch) context.datingWatch->measuringResumed(context.series);
  takeReadings(context);
  // The screens above came after a discard of their own; this one catches
  // what was typed during them, and ends a lower position's or Ctrl-C's wait.
  stopped(context);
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
