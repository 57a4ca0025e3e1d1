#pragma once
// The check's report as one page to look at (`--html REPORT`): XHTML with
// its drawings as inline SVG and its style inline, nothing fetched and no
// script, so that it opens offline in any browser and prints on A4. It
// holds the table and verdicts, then a plot per series tested, the series
// that need a look first and the strongest of them first, then the series
// not tested, listed.
#include <string>
#include <vector>

#include "crossdate/file_check.h"
#include "crossdate/look_order.h"
#include "crossdate/report.h"
#include "crossdate/series_check.h"

namespace rwm {

// The shift a series needing a look is drawn at besides its own years: the
// one it dates better at, or the best one when none convinces; 0 for none
// (and for a break, which is drawn mended instead).
int lookShift(const SeriesCheck& check);

// The series tested, in the order they are plotted: those that need a look,
// strongest first (see lookOrder), then the others in file order.
std::vector<size_t> plotOrder(const std::vector<SeriesCheck>& checks);

// `curves` as checkFile gives them, one for each check.
std::string htmlReport(const ReportHeading& heading, const std::vector<SeriesCheck>& checks,
                       const std::vector<SeriesCurves>& curves);

}  // namespace rwm
