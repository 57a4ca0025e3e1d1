#include "measure/repositioning.h"

#include <algorithm>

#include "measure/resume_messages.h"

namespace rwm {

bool remeasure(MeasureContext& context) {
  Dialogue& dialogue = context.dialogue;
  SeriesBuffer& series = context.series;
  int readingsPerYear = context.options.earlyLate ? 2 : 1;
  long years = dialogue.askFreeInt(remeasurePrompt());
  // Taking back more than was measured would leave negative counters.
  int most = std::max(0, std::min(series.yearCount, series.readingCount / readingsPerYear));
  if (years < 0 || years > most) {
    dialogue.emptyLine();
    dialogue.line(remeasureRefusal(most));
    dialogue.pause();
    return false;
  }
  series.readingCount -= static_cast<int>(years) * readingsPerYear;
  series.yearCount -= static_cast<int>(years);
  showLines(dialogue, remeasureMessage(series, context.options));
  return true;
}

namespace {

// Edit mode: the years measured after the loaded ones are dropped and measuring
// goes on after the loaded years, from 0 as the continue command has it.
void keepLoadedYears(MeasureContext& context) {
  SeriesBuffer& series = context.series;
  int loaded = std::clamp(context.loadedYearCount, 0, seriesCapacity);
  for (int index = loaded + 1; index <= seriesCapacity; ++index) {
    series.ringWidth(index) = 0.0f;
    series.earlyWidth(index) = 0.0f;
    series.lateWidth(index) = 0.0f;
    series.totalWidth(index) = 0.0f;
  }
  series.yearCount = loaded;
  series.rebuildPositions();
  if (series.readingCount > 0) series.positions(series.readingCount) = 0.0f;
  series.woodPhase = 0;
}

}  // namespace

MenuOutcome startOver(MeasureContext& context) {
  Dialogue& dialogue = context.dialogue;
  SeriesBuffer& series = context.series;
  showLines(dialogue, startOverQuestion());
  // The answer may throw the series away: it must be typed for this question.
  dialogue.discardTypedAhead();
  if (dialogue.askTrueFalse(startOverPrompt())) return MenuOutcome::Reinitialize;

  if (context.options.editExisting) {
    keepLoadedYears(context);
  } else {
    series.clearWidths(false);
    series.yearCount = 0;
    series.readingCount = 0;
    series.woodPhase = 0;
  }
  showLines(dialogue, startOverMessage(series.nextYear(context.options.reverseDirection)));
  return MenuOutcome::Resume;
}

}  // namespace rwm
