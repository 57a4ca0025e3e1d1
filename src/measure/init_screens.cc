/*
 * Builds the text of the series initialization screen as pure functions: the framed heading, the
 * dash check on series ids, the confirmation line and edit mode's box; each passes through
 * indentText or indented for the common margin, and typed ids and labels through visibleText.
 */
#include "measure/init_screens.h"

#include "common/formats.h"
#include "common/visible_text.h"

namespace rwm {

ScreenLines initHeading() {
  ScreenLines lines = indented({" _________________________________________",
                                "       Series Initialization Data",
                                " _________________________________________"});
  lines.emplace_back();
  return lines;
}

bool seriesIdIsWritable(std::string_view seriesId) {
  // Positions 6 and 7 (from 0) are looked at only when the id reaches them: "AB12345-" fails at
  // position 7, while any id of six characters or fewer passes.
  return !(seriesId.size() > 6 && seriesId[6] == '-') && !(seriesId.size() > 7 && seriesId[7] == '-');
}

std::string seriesIdDashMessage() {
  return indentText("A series id may not have a - as its 7th or 8th character.");
}

std::string confirmationLine(const SeriesBuffer& series, const ProgramOptions& options) {
  std::string line = indentText(" ID = " + visibleText(padRight(series.seriesId, 8)));
  // Reverse measuring names the last year (LYOM), otherwise the first (FYOM); an expanded id takes
  // one more blank before LYOM.
  if (options.reverseDirection)
    line += options.expandedId ? "  LYOM = " : " LYOM = ";
  else
    line += " FYOM = ";
  line += formatInt(series.startYear, 4);
  if (options.expandedId) line += " " + visibleText(padRight(series.idLabel, 30));
  return line;
}

ScreenLines appendBox(std::string_view seriesId) {
  ScreenLines lines{""};
  ScreenLines box = indented({" |*****************************************|",
                              " |**  To APPEND measurements to series   **|",
                              " |**             " + visibleText(padRight(seriesId, 8)) + "                **|",
                              " |** Select> (c) <from the Interupt Menu **|",
                              " |**                                     **|",
                              " |*****************************************|"});
  append(lines, box);
  lines.emplace_back();
  return lines;
}

}  // namespace rwm
