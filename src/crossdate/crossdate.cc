#include "crossdate/crossdate.h"

#include <algorithm>
#include <ostream>

#include "crossdate/crossdate_options.h"
#include "crossdate/master.h"
#include "crossdate/report.h"
#include "crossdate/series_check.h"
#include "crossdate/series_reader.h"

namespace rwm {

const char* const crossdateUsage =
    "Usage: rwm --crossdate FILE [--master CHRONOLOGY] [--lags N] [--segment L]\n"
    "                            [--csv]\n"
    "\n"
    "Checks the dating of every series of the ring-width file FILE and prints a\n"
    "table of 80 columns (--csv: CSV). It writes no file and changes nothing.\n"
    "Each series is compared with a master: by default, year by year, the mean\n"
    "index of the file's other series; with --master, the first series of a\n"
    "chronology file in the index layout (a .crn file), indexed like a series.\n"
    "\n"
    "  tBP  Baillie-Pilcher t: Pearson r of ln(100 * w / centred 5-year mean)\n"
    "  tHO  Hollstein t: Pearson r of 100 * ln(w[i] / w[i-1])\n"
    "  Glk  Gleichlaeufigkeit, % of year-to-year changes in the same direction;\n"
    "       * ** *** when significant at p < 0.05, 0.01, 0.001\n"
    "A series sharing fewer than 30 years with the master is too short to test.\n"
    "--lags N     tBP at every shift of the series from -N to +N years (default\n"
    "             10, 0 to 100). \"dates better at +k years\": the best tBP is at\n"
    "             shift k, at least 1.0 above shift 0; the series fits best with\n"
    "             k added to all its years.\n"
    "--segment L  r of the log indices in segments of L years (default 50, even,\n"
    "             20 to 1000) starting at multiples of L/2, with each segment's\n"
    "             best shift; \"!\" marks a segment that fits best elsewhere.\n";

namespace {

void writeLines(std::ostream& out, const ScreenLines& lines) {
  for (const std::string& line : lines) out << line << '\n';
}

bool readChronology(const std::string& path, RingSeries* chronology, std::ostream& err) {
  SeriesFile file;
  std::string error;
  if (!readSeriesFile(path, "ir", &file, &error)) {
    err << error << '\n';
    return false;
  }
  if (file.series.empty()) {
    err << path << " holds no chronology in the index layout.\n";
    return false;
  }
  if (file.series.size() > 1)
    err << "The first of the " << file.series.size() << " series of " << path << " is the master.\n";
  for (const std::string& note : file.notes) err << note << '\n';
  *chronology = std::move(file.series.front());
  return true;
}

ReportHeading headingFor(const CrossdateOptions& options, const SeriesFile& file) {
  ReportHeading heading;
  heading.fileName = options.file;
  heading.options = options.lags;
  heading.seriesCount = static_cast<int>(file.series.size());
  bool any = false;
  for (const RingSeries& s : file.series) {
    if (s.widths.size() == 0) continue;
    heading.firstYear = any ? std::min(heading.firstYear, s.widths.firstYear) : s.widths.firstYear;
    heading.lastYear = any ? std::max(heading.lastYear, s.widths.lastYear()) : s.widths.lastYear();
    any = true;
  }
  return heading;
}

}  // namespace

int runCrossdate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CrossdateOptions options;
  std::string problem;
  switch (parseCrossdateArgs(args, &options, &problem)) {
    case ParsedArgs::Help:
      out << crossdateUsage;
      return out.flush() ? 0 : 1;
    case ParsedArgs::Refused:
      err << "rwm --crossdate: " << problem << "\n\n" << crossdateUsage;
      return 2;
    case ParsedArgs::Run:
      break;
  }

  SeriesFile file;
  std::string error;
  if (!readSeriesFile(options.file, "mr", &file, &error)) {
    err << error << '\n';
    return 1;
  }
  RingSeries chronology;
  const bool withChronology = !options.chronology.empty();
  if (withChronology && !readChronology(options.chronology, &chronology, err)) return 1;
  for (const std::string& note : file.notes) err << note << '\n';
  if (file.series.empty()) {
    err << options.file << " holds no series of ring widths.\n";
    return 1;
  }
  if (!withChronology && file.series.size() == 1) {
    const std::string nothing = options.file + " holds one series: there is nothing to compare it with.";
    if (options.csv) {
      writeLines(out, reportCsv({}));
      err << nothing << '\n';
    } else {
      out << nothing << '\n';
    }
    return out.flush() ? 0 : 1;
  }

  std::vector<SeriesIndices> indices;
  indices.reserve(file.series.size());
  for (const RingSeries& series : file.series) indices.push_back(seriesIndices(series));
  std::vector<SeriesCheck> checks;
  checks.reserve(file.series.size());
  if (withChronology) {
    const Master master = chronologyMaster(chronology);
    for (size_t k = 0; k < file.series.size(); ++k)
      checks.push_back(checkSeries(file.series[k], indices[k], master, options.lags));
  } else {
    const MasterSums sums(indices);
    Master master;
    for (size_t k = 0; k < file.series.size(); ++k) {
      sums.leaveOneOut(indices[k], &master);
      checks.push_back(checkSeries(file.series[k], indices[k], master, options.lags));
    }
  }

  ReportHeading heading = headingFor(options, file);
  if (withChronology) {
    heading.chronologyName = options.chronology;
    heading.chronologyId = chronology.id;
    heading.chronologyFirstYear = chronology.widths.firstYear;
    heading.chronologyLastYear = chronology.widths.lastYear();
  }
  writeLines(out, options.csv ? reportCsv(checks) : reportTable(heading, checks));
  if (!out.flush()) {
    err << "rwm --crossdate: cannot write the report\n";
    return 1;
  }
  return 0;
}

}  // namespace rwm
