#pragma once
// The crossdating check inside a measuring run (`rwm --check`, `rwm --master
// FILE`): the series in hand against a master, told in at most six lines of
// the measuring screens.
#include <string>
#include <vector>

#include "common/screen_lines.h"
#include "crossdate/file_check.h"
#include "crossdate/lag_search.h"
#include "crossdate/ring_series.h"
#include "crossdate/series_check.h"

namespace rwm {

// What a run was started with: no check, a check against the series of the
// run's own ring-width file, or against the file of `--master`, read once
// when the run starts.
struct RunCheckChoice {
  bool on = false;
  MasterFile master;  // Kind::None: the run's own file
};

// The check switched on: against the run's own file when `masterPath` is
// empty (--check), else against the file it names (--master FILE), read
// here. False with one line saying why that file cannot be used.
bool chooseRunCheck(const std::vector<std::string>& masterPath, RunCheckChoice* choice, std::string* why);

// The master file of `--master` and of `rwm --crossdate --master`: a
// chronology (its first series) or ring widths, by the file's layout. False
// with why it cannot be used; `notes` gets what the reader left out.
bool readMasterFile(const std::string& path, MasterFile* master, std::string* why,
                    std::vector<std::string>* notes);

// The series of a ring-width file the run writes to, for the master of its
// next series: none when the file is not there yet. False with the reader's
// message when it cannot be read.
bool readRunFile(const std::string& path, std::vector<RingSeries>* series, std::string* error);

// One series checked, and what against.
struct RunCheck {
  std::string seriesId;
  int firstYear = 0;
  int years = 0;
  std::string masterName;  // the file, as named on disk
  bool chronology = false;
  int masterSeries = 0;    // ring widths: how many series make the master
  std::string problem;     // the master's file could not be read: why
  LagOptions options;
  SeriesCheck result;      // TooShort with nothing to compare
};

// `series` against `master`: a chronology, or ring widths of which none is
// the series itself (a master without series: nothing to compare with yet).
RunCheck checkInRun(const RingSeries& series, const MasterFile& master);

// `series` against the other series of the run's own ring-width file, held
// in `master` (taken over, as a large file's widths are not copied): checked
// as `rwm --crossdate` checks that file with the series written at its end,
// so that its figures are that check's to the last digit.
RunCheck checkInRunFile(const RingSeries& series, MasterFile master);

// The lines shown at indent 14, at most six of at most 80 columns.
ScreenLines runCheckLines(const RunCheck& check);

}  // namespace rwm
