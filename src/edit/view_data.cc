/*
 * Builds the view command's table as text. The mode picks how many years go in a row, the row
 * indent and the cell separator. Each cell formats a year with its widths. viewData prints the
 * heading and the rows, pausing every twentieth row and once at the end.
 */
#include "edit/view_data.h"

#include <algorithm>

#include "common/formats.h"
#include "common/screen_lines.h"
#include "edit/edit_commands.h"

namespace rwm {

namespace {

constexpr int pauseEveryRows = 20;

struct TableLayout {
  int yearsPerRow;
  size_t rowIndent;
  const char* cellSeparator;
};

TableLayout layoutFor(const ProgramOptions& options) {
  // Earlywood/latewood cells hold three widths, so three years share a row with no separator;
  // plain cells fit five.
  if (options.earlyLate) return {3, 1, ""};
  return {5, 9, "  "};
}

// Years are counted wide so that a series far out of the usual range still
// shows asterisks instead of overflowing.
long long yearOfIndex(const SeriesBuffer& series, long index, bool reverseDirection) {
  // Each index past 1 moves one year away from startYear, forward or back.
  long long offset = index - 1;
  return reverseDirection ? series.startYear - offset : series.startYear + offset;
}

std::string width(float value) { return formatFixed(value, 6, 3); }

std::string cell(const SeriesBuffer& series, long index, const ProgramOptions& options) {
  std::string year = formatInt(yearOfIndex(series, index, options.reverseDirection), 4);
  if (!options.earlyLate) return year + width(series.ringWidth(index));
  return " " + year + " " + width(series.earlyWidth(index)) + " " + width(series.lateWidth(index)) +
         " " + width(series.totalWidth(index));
}

}  // namespace

std::vector<std::string> viewHeading(const ProgramOptions& options) {
  if (!options.earlyLate)
    return {"", "", spaces(9) + "____________________>  MEASUREMENTS  <____________________"};
  const std::string labels = "year e.wood l.wood  rrw";
  return {"", "", " _______________________________> MEASUREMENTS <_______________________________",
          "  " + labels + "   " + labels + "   " + labels};
}

std::vector<std::string> viewRows(const SeriesBuffer& series, const ProgramOptions& options) {
  const TableLayout layout = layoutFor(options);
  const long perRow = layout.yearsPerRow;
  // Rounded up, so a partly filled last row of the arrays still counts: a capacity of 11 with five
  // per row gives 3.
  const long rowsInArrays = (seriesCapacity + perRow - 1) / perRow;
  // For example, 10 years in rows of five give 3 rows, the last showing elements 11 to 15.
  const long rowCount = std::min<long>(series.yearCount / perRow + 1, rowsInArrays);
  std::vector<std::string> rows;
  for (long row = 1; row <= rowCount; ++row) {
    std::string text = spaces(layout.rowIndent);
    for (long index = perRow * (row - 1) + 1; index <= perRow * row && index <= seriesCapacity;
         ++index) {
      // The separator goes between cells, never before the first.
      if (index > perRow * (row - 1) + 1) text += layout.cellSeparator;
      text += cell(series, index, options);
    }
    rows.push_back(text);
  }
  return rows;
}

void viewData(Dialogue& dialogue, const SeriesBuffer& series, const ProgramOptions& options) {
  showLines(dialogue, viewHeading(options));
  std::vector<std::string> rows = viewRows(series, options);
  for (size_t row = 1; row <= rows.size(); ++row) {
    dialogue.line(rows[row - 1]);
    // The row counter starts at 1, so the pause falls after rows 20, 40 and so on.
    if (row % pauseEveryRows == 0) dialogue.pause();
  }
  dialogue.emptyLine();
  dialogue.pause();
}

}  // namespace rwm
