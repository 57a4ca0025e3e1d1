#pragma once
// The measuring journal as text: what a run keeps on disk while a series is
// in hand, so that a later start can rebuild the run at the interrupt menu.
//
// A small line-based text a person can read. The first line names the format
// and its version; then the run (display, options, counters, identity, file
// names, the file taken up and, in edit mode, its series), then the series in
// hand (identity, counters and every array element that is not 0), then the
// line "readings". After it come the lines the run appends as it goes: one
// "reading" line per reading taken since, an "askedReading" line for a
// reading the operator was asked about (its position and the answer: 1 kept
// it, stored as a reading line is; 0 refused it, nothing stored), and the
// marks of a write-out
// ("writeOutBegun" with every file's length before it, "writeOutFile"
// before the first byte goes to a file, "writeOutUndone" when a failed one
// was cut back, or one a run left unfinished undone). Texts are quoted with
// \" \\ and \xHH escapes; numbers read back to the very values written.
//
// A last line without its line end is what a power cut leaves of the line
// being written: it is dropped, with the reading it held. Anything else that
// does not read as written makes the journal damaged.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/run_state.h"
#include "config/instrument_config.h"
#include "files/file_flows.h"
#include "files/file_series_table.h"
#include "files/write_out_journal.h"
#include "measure/series_buffer.h"

namespace rwm {

inline constexpr int journalVersion = 1;

// The run's records as the journal takes them. The table is written in edit
// mode only, where a later series of the same file is chosen from it.
struct JournaledRun {
  const InstrumentConfig& config;
  const RunState& run;
  const OutputFiles& files;
  const TakenUpFile& takenUp;
  const FileSeriesTable& table;
  const SeriesBuffer& series;
};

// A journal read back: the records with every reading replayed.
struct RecoveredRun {
  InstrumentConfig config;
  RunState run;
  OutputFiles files;
  TakenUpFile takenUp;
  std::unique_ptr<FileSeriesTable> table = std::make_unique<FileSeriesTable>();
  std::unique_ptr<SeriesBuffer> series = std::make_unique<SeriesBuffer>();
  // The run died inside a write-out that began with these lengths.
  bool writeOutBegun = false;
  std::vector<FileLength> writeOutFiles;

  JournaledRun view() const { return {config, run, files, takenUp, *table, *series}; }
};

// The whole journal of the run as it stands: everything up to and with the
// line "readings".
std::string journalText(const JournaledRun& run);
// The lines appended afterwards.
std::string readingLine(float position);
std::string askedReadingLine(float position, bool kept);
std::string writeOutBegunLine(const std::vector<FileLength>& files);
std::string writeOutFileLine(const std::string& name);
std::string writeOutUndoneLine();
// The marks of a write-out begun with these files: its lengths, then each
// file it began to write.
std::string writeOutMarks(const std::vector<FileLength>& files);

// Reads a journal's text. False with the reason, "line N: what is wrong",
// when it is of another version or damaged.
bool readJournal(std::string_view text, RecoveredRun* run, std::string* error);

}  // namespace rwm
