/*
 * Runs the crossdating check from its command line to its exit status. The order is fixed: parse
 * the arguments, read FILE and any master, create the report files, run checkFile once, write and
 * place the HTML and indices reports, then print the table or CSV. Every refusal or failure stops
 * at the first problem with one line on `err`; text from outside passes through tell. The report
 * files are created before any checking, so a name already in use is refused before the work is
 * done, and they are placed before standard output is written.
 */
#include "crossdate/crossdate.h"

#include <algorithm>
#include <map>
#include <ostream>

#include "common/run_signals.h"
#include "common/visible_text.h"
#include "crossdate/check_in_run.h"
#include "crossdate/crossdate_options.h"
#include "crossdate/file_check.h"
#include "crossdate/html_report.h"
#include "crossdate/indices_csv.h"
#include "crossdate/new_report_file.h"
#include "crossdate/report.h"
#include "crossdate/series_reader.h"

namespace rwm {

// Printed whole for --help, and after the problem line when a command line is refused.
const char* const crossdateUsage =
    "Usage: rwm --crossdate FILE [--master MASTER] [--lags N] [--segment L]\n"
    "                            [--min-t T] [--csv] [--html REPORT]\n"
    "                            [--indices CSV]\n"
    "\n"
    "Checks the dating of every series of the ring-width file FILE and prints a\n"
    "table of 80 columns (--csv: CSV). It changes no file and writes none but\n"
    "those named by --html and --indices, always as new files: a name in use\n"
    "is refused.\n"
    "Each series is compared with a master: by default, year by year, the mean\n"
    "index of the file's other series, leaving out a series that is the same\n"
    "as it (the same widths, or r >= 0.99); with --master, a chronology (index\n"
    "layout, a .crn file) or a ring-width file of dated series, whose series'\n"
    "mean indices are the master. The layout of the file tells which it is.\n"
    "\n"
    "  tBP  Baillie-Pilcher t: Pearson r of ln(100 * w / centred 5-year mean)\n"
    "  tHO  Hollstein t: Pearson r of 100 * ln(w[i] / w[i-1])\n"
    "  Glk  Gleichlaeufigkeit, % of year-to-year changes in the same direction;\n"
    "       * ** *** when significant at p < 0.05, 0.01, 0.001\n"
    "A shift is a match when its tBP is T or more (--min-t T, default 3.5) and\n"
    "its Glk is significant. Another dating than a series' own is suggested\n"
    "only beyond what chance gives one of the many tried: tBP 4.2 with the 20\n"
    "shifts besides 0 (the tBP as likely by chance over all 20 as 3.5 at one).\n"
    "The verdicts (in the table; in the CSV):\n"
    "  dated    \"dates at its years\": shift 0 is a match and no other is better\n"
    "  +k       \"dates better at +k years\": shift k is a match, its tBP 1.0 or\n"
    "           more above shift 0's and at the bar: the series fits with k\n"
    "           added to its years (every segment agreeing: the first year\n"
    "           typed; else missed or doubled rings)\n"
    "  missed   \"a ring missed near Y\": the series fits at one shift before Y\n"
    "           and at one year more from Y on; the two parts mended are a match\n"
    "           above the bar, 1.0 above its years and any whole shift\n"
    "  doubled  \"a ring counted twice near Y\": from Y on one year less\n"
    "  none     \"no convincing match\": nothing convinces; nothing suggested\n"
    "A series sharing fewer than 30 years with the master is too short to test.\n"
    "When a master matches fewer than a quarter of five or more series at\n"
    "their years, no shift or break is suggested and a line says so. The\n"
    "series to look at are listed last, the strongest suggestion first.\n"
    "Labs usually accept a dating with tBP 3.5 or more, Glk significant and 50\n"
    "years or more of overlap, and look at the wood of a flagged series before\n"
    "they change its dating.\n"
    "--lags N     tBP at every shift from -N to +N years (default 10, 0 to 100).\n"
    "--segment L  r of the log indices in segments of L years (default 50, even,\n"
    "             20 to 1000) starting at multiples of L/2, and one ending at the\n"
    "             series' last year, each with its best shift:\n"
    "             \"!\" r at the best shift significant (one-tailed p < 0.01) and\n"
    "                 0.2 or more above shift 0; from the first \"!\" of a run\n"
    "                 on, measured forward, +1: a ring missed, -1: a ring\n"
    "                 counted twice (from the bark inwards the other way round)\n"
    "             \"?\" r significant at no shift: that stretch matches nothing.\n"
    "             A series that fits the master nowhere has no \"!\".\n"
    "--html REPORT  a page to look at, for any browser and for print on A4:\n"
    "             the table and verdicts, then for each series tested (those\n"
    "             that need a look first) its log indices and the master's over\n"
    "             the years, at its years and, when flagged, at its best shift\n"
    "             or mended at its break, with its segments in a strip\n"
    "             coloured by r and marked, and its tBP at each shift.\n"
    "--indices CSV  for every series and year: width, log index, master's.\n";

namespace {

// One output line per entry, each ended by a newline.
void writeLines(std::ostream& out, const ScreenLines& lines) {
  for (const std::string& line : lines) out << line << '\n';
}

// A line that names what came from outside (a file name, a file's own
// words in a reader's message) cannot drive the terminal it is shown on.
void tell(std::ostream& out, const std::string& line) { out << visibleText(line) << '\n'; }

// Reports the reader's reason only on failure, but its notes on success as well; returns whether
// the master was read.
bool readMaster(const std::string& path, MasterFile* master, std::ostream& err) {
  std::string why;
  std::vector<std::string> notes;
  const bool read = readMasterFile(path, master, &why, &notes);
  if (!read) tell(err, why);
  for (const std::string& note : notes) tell(err, note);
  return read;
}

// The years of the series that hold any.
void yearsOf(const std::vector<RingSeries>& series, int* first, int* last) {
  // When no series has widths, `first` and `last` are left as the caller set them.
  bool any = false;
  for (const RingSeries& s : series) {
    if (s.widths.size() == 0) continue;
    *first = any ? std::min(*first, s.widths.firstYear) : s.widths.firstYear;
    *last = any ? std::max(*last, s.widths.lastYear()) : s.widths.lastYear();
    any = true;
  }
}

// IDs borne by more than one series, in the order they first appear.
std::vector<std::pair<std::string, int>> sharedIds(const std::vector<RingSeries>& series) {
  // A first pass counts each ID, and a second emits an ID at its first sighting and then zeroes
  // its count so it is named once. Example: IDs A, B, A, A give [("A", 3)].
  std::map<std::string, int> count;
  for (const RingSeries& s : series) ++count[s.id];
  std::vector<std::pair<std::string, int>> shared;
  for (const RingSeries& s : series) {
    int& n = count[s.id];
    if (n > 1) shared.emplace_back(s.id, n);
    if (n > 1) n = 0;  // named once
  }
  return shared;
}

// The master's years come from the chronology's widths or from the master file's series; with no
// master file they keep the heading's defaults.
ReportHeading headingFor(const CrossdateOptions& options, const SeriesFile& file, const MasterFile& master) {
  ReportHeading heading;
  heading.fileName = options.file;
  heading.options = options.lags;
  heading.seriesCount = static_cast<int>(file.series.size());
  yearsOf(file.series, &heading.firstYear, &heading.lastYear);
  heading.sharedIds = sharedIds(file.series);
  heading.masterName = master.name;
  if (master.kind == MasterFile::Kind::Chronology) {
    heading.chronologyId = master.chronology.id;
    heading.masterFirstYear = master.chronology.widths.firstYear;
    heading.masterLastYear = master.chronology.widths.lastYear();
  } else if (master.kind == MasterFile::Kind::RingWidths) {
    heading.masterSeries = static_cast<int>(master.series.size());
    yearsOf(master.series, &heading.masterFirstYear, &heading.masterLastYear);
  }
  return heading;
}

}  // namespace

int runCrossdate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CrossdateOptions options;
  std::string problem;
  // Help returns 0 only if the usage reached `out`; Refused adds the usage after the problem;
  // OneFileTwice does not, as the command line itself is well formed.
  switch (parseCrossdateArgs(args, &options, &problem)) {
    case ParsedArgs::Help:
      out << crossdateUsage;
      return out.flush() ? 0 : 1;
    case ParsedArgs::Refused:
      tell(err, "rwm --crossdate: " + problem);
      err << '\n' << crossdateUsage;
      return 2;
    case ParsedArgs::OneFileTwice:
      tell(err, "rwm --crossdate: " + problem);
      return 2;
    case ParsedArgs::Run:
      break;
  }
  // The parser refused names equal as text; namesOneFile is asked again here, once both names are
  // given.
  if (!options.html.empty() && !options.indices.empty() && namesOneFile(options.html, options.indices)) {
    tell(err, "rwm --crossdate: " + oneFileTwiceProblem(options.indices));
    return 2;
  }
  // The reports are whole or absent: a size limit fails their write, and a
  // signal removes what is unfinished before it ends the run.
  failWritesBeyondTheSizeLimit();
  removeUnfinishedFilesOnEndingSignals();

  // The layout is tested before the read result, so FILE that is a chronology gets its own advice
  // even when it could not be read as ring widths.
  FileLayout layout = FileLayout::Unknown;
  SeriesFile file;
  std::string error;
  const bool read = readTreeRingFile(options.file, &layout, &file, &error);
  if (layout == FileLayout::Chronology) {
    tell(err, options.file + " is a chronology (index values), not ring widths: give it with --master");
    return 1;
  }
  if (!read) {
    tell(err, error);
    return 1;
  }
  // With no --master the master stays default-constructed and the check compares each series with
  // the file's others.
  MasterFile master;
  if (!options.master.empty() && !readMaster(options.master, &master, err)) return 1;
  // The file's notes follow the master's, and come even when the file then turns out to hold no
  // series.
  for (const std::string& note : file.notes) tell(err, note);
  if (file.series.empty()) {
    tell(err, options.file + " holds no series of ring widths.");
    return 1;
  }
  // Both files are created before any checking; either failing ends the run with status 1.
  NewReportFile html, indices;
  if ((!options.html.empty() && !html.create(options.html, &error)) ||
      (!options.indices.empty() && !indices.create(options.indices, &error))) {
    tell(err, "rwm --crossdate: " + error);
    return 1;
  }
  const bool filesWritten = !options.html.empty() || !options.indices.empty();
  // With no master and one series there is nothing to compare; the check still runs if reports
  // were asked for, as they are written regardless.
  const bool nothingToCompare = master.kind == MasterFile::Kind::None && file.series.size() == 1;
  std::vector<SeriesCheck> checks;
  std::vector<SeriesCurves> curves;
  if (!nothingToCompare || filesWritten)
    checks = checkFile(file.series, master, options.lags, filesWritten ? &curves : nullptr);
  const ReportHeading heading = headingFor(options, file, master);
  // HTML first, then indices, then placeReports for both; a failure at any step stops the later
  // ones, reports one line and returns 1.
  if ((!options.html.empty() && !html.write(htmlReport(heading, checks, curves), &error)) ||
      (!options.indices.empty() && !indices.write(indicesCsv(file.series, curves), &error)) ||
      !placeReports({&html, &indices}, &error)) {
    tell(err, "rwm --crossdate: " + error);
    return 1;
  }

  // With --csv the CSV of no checks goes to `out` and the message to `err`, so `out` holds only
  // CSV; without it the message is the report itself.
  if (nothingToCompare) {
    const std::string nothing = options.file + " holds one series: there is nothing to compare it with.";
    if (options.csv) {
      writeLines(out, reportCsv({}));
      tell(err, nothing);
    } else {
      tell(out, nothing);
    }
    return out.flush() ? 0 : 1;
  }
  // Exit 1 when the stream failed to take the report.
  writeLines(out, options.csv ? reportCsv(checks) : reportTable(heading, checks));
  if (!out.flush()) {
    err << "rwm --crossdate: cannot write the report\n";
    return 1;
  }
  return 0;
}

}  // namespace rwm
