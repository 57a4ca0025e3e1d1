#pragma once
// The check's report as lines: a table for a terminal of 80 columns, or CSV
// for scripts.
#include <string>
#include <vector>

#include "common/screen_lines.h"
#include "crossdate/lag_search.h"
#include "crossdate/series_check.h"

namespace rwm {

struct ReportHeading {
  std::string fileName;
  int seriesCount = 0;
  int firstYear = 0;
  int lastYear = 0;
  std::string chronologyName;  // empty: each series against the file's other series
  std::string chronologyId;
  int chronologyFirstYear = 0;
  int chronologyLastYear = 0;
  LagOptions options;
};

ScreenLines reportTable(const ReportHeading& heading, const std::vector<SeriesCheck>& checks);

// One header line, then a "series" row per series and a "segment" row per
// segment of each series tested.
ScreenLines reportCsv(const std::vector<SeriesCheck>& checks);

// "dates better at -3 years", "dates better at +1 year".
std::string datesBetterText(int shift);

}  // namespace rwm
