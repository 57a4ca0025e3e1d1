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
  // The master: none named, each series against the file's other series; a
  // chronology (its ID), or a ring-width file of masterSeries series.
  std::string masterName;
  std::string chronologyId;
  int masterSeries = 0;
  int masterFirstYear = 0;
  int masterLastYear = 0;
  LagOptions options;
  // IDs that more than one series of the file bear, each with how many.
  std::vector<std::pair<std::string, int>> sharedIds;
};

ScreenLines reportTable(const ReportHeading& heading, const std::vector<SeriesCheck>& checks);

// The table's first lines (the file, the master, the shifts, a match), the
// line that says a master fits few series (none when it fits), and its last
// (the counts), for other forms of the report.
ScreenLines reportHeadingLines(const ReportHeading& heading);
ScreenLines masterFitLines(const ReportHeading& heading, const std::vector<SeriesCheck>& checks);
ScreenLines reportSummaryLines(const ReportHeading& heading, const std::vector<SeriesCheck>& checks);
// The notes the table shows under a series' row, without their indent: each
// a sentence, not broken into lines.
ScreenLines reportSeriesNotes(const ReportHeading& heading, const SeriesCheck& check);
// The list of the series to look at, strongest first, after the counts: its
// heading, and what each series is told there (its verdict and tBP, or its
// marks).
extern const char* const lookListHeading;
std::string lookText(const SeriesCheck& check);

// A CSV field: quoted where it holds a comma, a quote or a line end.
std::string csvField(const std::string& text);

// One header line, then a "series" row per series and a "segment" row per
// segment of each series tested.
ScreenLines reportCsv(const std::vector<SeriesCheck>& checks);

}  // namespace rwm
