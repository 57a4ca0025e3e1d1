#pragma once
// Operator identity and the run's output files.
#include <string>
#include <string_view>

#include "common/dialogue.h"
#include "common/run_state.h"
#include "control/state.h"
#include "files/output_file.h"

namespace rwm {

// The base name of a file-name reply: up to its first blank within the first
// `length` characters, or all `length` characters.
std::string baseName(std::string_view reply, size_t length);

// Exactly what the output set-up uses of the run.
struct OutputContext {
  Dialogue& dialogue;
  OutputFiles& files;
  RunState& run;
  // The record (or log) file, created and opened here for the rest of the run.
  OutputFile& recordFile;
};

// The operator's initials and the date.
State identity(Dialogue& dialogue, OutputFiles& files);
State fileSetup(OutputContext& context);
// Individual-file mode, before every series: names and creates the next file.
State nameIndividualFile(OutputContext& context);

}  // namespace rwm
