#pragma once
// Screens of the edit and append flows, built as text.
#include <string>
#include <vector>

#include "common/screen_lines.h"
#include "files/file_series_table.h"

namespace rwm {

// The list of a file's series: `indent` blanks, then for each series its
// position, ID, first and last year; `idLabel` is " ID = " or " ID > ".
std::vector<std::string> seriesListLines(const FileSeriesTable& table, size_t indent, const char* idLabel);

// Edit and individual-file modes: no further file fits the run's table.
std::string fileTableFullMessage();

// The record line of a series already in the file (no label).
std::string tableRecordLine(const FileSeriesTable& table, int position);

}  // namespace rwm
