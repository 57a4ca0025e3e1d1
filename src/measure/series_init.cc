// Series initialization: the series' identity and first year, confirmed by the
// operator before measuring begins.
#include <cstdlib>

#include "common/formats.h"
#include "common/replies.h"
#include "measure/init_screens.h"
#include "measure/measuring.h"

namespace rwm {
namespace {

enum class Asked { Given, Quit };

Asked askSeriesId(Dialogue& dialogue, SeriesBuffer& series) {
  for (;;) {
    std::string id = textField(dialogue.ask(indentText(seriesIdPrompt)), 8);
    if (isQuitReply(id)) return Asked::Quit;
    if (seriesIdIsWritable(id)) {
      series.seriesId = id;
      return Asked::Given;
    }
    dialogue.line(seriesIdDashMessage());
  }
}

Asked askIdLabel(Dialogue& dialogue, SeriesBuffer& series) {
  std::string reply = dialogue.ask(indentText(idLabelPrompt));
  // Only the first character is looked at: any label beginning with q or Q quits.
  if (!reply.empty() && (reply[0] == 'q' || reply[0] == 'Q')) return Asked::Quit;
  series.idLabel = textField(reply, 30);
  return Asked::Given;
}

int askFirstYear(Dialogue& dialogue) {
  std::string prompt = indentText(firstYearPrompt);
  for (;;) {
    long year = dialogue.askFreeInt(prompt);
    if (std::labs(year) < startYearLimit) return static_cast<int>(year);
  }
}

// Steps 1 to 7 of the screen, asked until the operator confirms; false when
// the operator quits.
bool identityConfirmed(MeasureContext& context) {
  Dialogue& dialogue = context.dialogue;
  SeriesBuffer& series = context.series;
  const ProgramOptions& options = context.options;
  bool labelAsked =
      options.expandedId && (series.recordNumber == 1 || options.changeLabelEachSeries);
  for (;;) {
    showLines(dialogue, initHeading());
    if (!options.editExisting && askSeriesId(dialogue, series) == Asked::Quit) return false;
    if (labelAsked && askIdLabel(dialogue, series) == Asked::Quit) return false;
    if (options.editExisting) return true;

    series.startYear = askFirstYear(dialogue);
    dialogue.emptyLine();
    dialogue.line(confirmationLine(series, options));
    dialogue.emptyLine();
    if (dialogue.askTrueFalse(indentText(dataOkPrompt))) return true;
  }
}

}  // namespace

InitOutcome initializeSeries(MeasureContext& context) {
  Dialogue& dialogue = context.dialogue;
  SeriesBuffer& series = context.series;
  const ProgramOptions& options = context.options;
  if (!identityConfirmed(context)) return InitOutcome::Abort;
  series.clearWidths(options.editExisting);
  // A new series is measured from its start; the journal keeps it from here.
  if (!options.editExisting) {
    series.yearCount = 0;
    series.readingCount = 0;
    series.woodPhase = 0;
  }
  context.journal.seriesBegun();
  if (!options.editExisting) return InitOutcome::Measure;

  dialogue.clearScreen();
  showLines(dialogue, appendBox(series.seriesId));
  dialogue.pause();
  return InitOutcome::InterruptMenu;
}

}  // namespace rwm
