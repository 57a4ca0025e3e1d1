#pragma once
// The view command's table as lines of text, so it can be checked apart from
// the terminal.
#include <string>
#include <vector>

#include "common/run_state.h"
#include "measure/series_buffer.h"

namespace rwm {

// The lines above the rows: two empty lines, the title and, in the
// earlywood/latewood table, the column heading.
std::vector<std::string> viewHeading(const ProgramOptions& options);

// The table's rows: yearCount / 5 + 1 rows of five years (yearCount / 3 + 1
// of three in the earlywood/latewood table), so the last row runs on past the
// series. Years past the arrays' last element are left out.
std::vector<std::string> viewRows(const SeriesBuffer& series, const ProgramOptions& options);

}  // namespace rwm
