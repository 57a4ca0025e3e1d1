#include "files/record_file.h"

#include "common/formats.h"

namespace rwm {

std::string recordHeader(const std::string& fileName, int runDate, const std::string& initials) {
  return "   Increment file =>> " + fileNameField(fileName) + "\n" + "   Record ID     AGE    FYOM    LYOM  " +
         formatInt(runDate, 12) + "   " + padRight(initials, 3) + "\n";
}

std::string recordSeriesLine(const std::string& seriesId, int age, int firstYear, int lastYear,
                             const std::string* label) {
  std::string line = spaces(4) + padRight(seriesId, 8) + spaces(4) + formatInt(age, 4) + spaces(4) +
                     formatInt(firstYear, 4) + spaces(4) + formatInt(lastYear, 4);
  if (label) line += spaces(9) + padRight(*label, 30);
  return line + "\n";
}

std::string tableRecordLine(const FileSeriesTable& table, int position) {
  return recordSeriesLine(table.tableIds(position), table.tableCounts(position), table.tableFirstYears(position),
                          table.tableLastYears(position), nullptr);
}

std::string newSeriesLine() { return spaces(5) + "--- New Series ---\n"; }

bool writeRecordHeader(OutputFile& recordFile, const std::string& ringWidthFile,
                       const OutputFiles& identity, std::string* error) {
  // Synced at once: a power cut before the first write-out must not leave a
  // record file without the header of a file whose series go into it.
  return recordFile.write(recordHeader(ringWidthFile, identity.runDate, identity.initials), error) &&
         recordFile.sync(error);
}

}  // namespace rwm
