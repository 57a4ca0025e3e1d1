#pragma once
// The record file (the log file in edit and individual-file modes, the
// "_nrec" file in append mode): two header lines for every ring-width file
// taken up or created, one line for every series saved.
#include <string>

#include "common/run_state.h"
#include "files/file_series_table.h"
#include "files/output_file.h"

namespace rwm {

// The two header lines (with line ends) for one ring-width file.
std::string recordHeader(const std::string& fileName, int runDate, const std::string& initials);

// One series line (with its line end); the label form when `label` is given.
std::string recordSeriesLine(const std::string& seriesId, int age, int firstYear, int lastYear,
                             const std::string* label);

// The line of a series already in a file taken up (no label).
std::string tableRecordLine(const FileSeriesTable& table, int position);

// The line before the records of the series added to a file.
std::string newSeriesLine();

// Writes the header for `ringWidthFile` with the operator's identity and
// syncs the record file; false with "cannot write NAME: reason".
bool writeRecordHeader(OutputFile& recordFile, const std::string& ringWidthFile,
                       const OutputFiles& identity, std::string* error);

}  // namespace rwm
