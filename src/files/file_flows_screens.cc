#include "files/file_flows_screens.h"

#include "common/file_counter.h"
#include "common/formats.h"
#include "control/control_screens.h"

namespace rwm {

std::vector<std::string> seriesListLines(const FileSeriesTable& table, size_t indent, const char* idLabel) {
  const std::string underscores = spaces(indent) + " " + std::string(41, '_');
  std::vector<std::string> lines = {underscores};
  for (int k = 1; k <= table.fileSeriesCount; ++k)
    lines.push_back(spaces(indent) + formatInt(k, 3) + idLabel + padRight(table.tableIds(k), 8) +
                    " FYOM = " + formatInt(table.tableFirstYears(k), 4) + " LYOM = " +
                    formatInt(table.tableLastYears(k), 4));
  lines.push_back(underscores);
  lines.push_back("");
  return lines;
}

std::string fileTableFullMessage() {
  return spaces(14) + "A run holds at most " + std::to_string(maxOutputFiles) +
         " files; start a new run for more series.";
}

std::string tableRecordLine(const FileSeriesTable& table, int position) {
  return recordSeriesLine(table.tableIds(position), table.tableCounts(position), table.tableFirstYears(position),
                          table.tableLastYears(position), nullptr);
}

}  // namespace rwm
