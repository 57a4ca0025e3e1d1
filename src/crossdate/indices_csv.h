#pragma once
// The values behind the report's plots as CSV (`--indices CSV`), for a lab
// to plot in its own tools: for every series and each of its years, the
// width, its Baillie-Pilcher log index and the master's at that year.
#include <string>
#include <vector>

#include "crossdate/file_check.h"
#include "crossdate/ring_series.h"

namespace rwm {

// Header "series,year,width,log_bp,master_log_bp"; a field is empty where
// there is no value (a year without a width, the first and last two years
// of a series, a year the master does not cover). Widths in millimetres to
// thousandths, log indices to 6 places. `curves` as checkFile gives them.
std::string indicesCsv(const std::vector<RingSeries>& series, const std::vector<SeriesCurves>& curves);

}  // namespace rwm
