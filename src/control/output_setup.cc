#include "control/output_setup.h"

#include <cerrno>
#include <vector>

#include "common/formats.h"
#include "common/replies.h"
#include "common/visible_text.h"
#include "control/control_screens.h"
#include "files/file_flows_screens.h"
#include "files/record_file.h"

namespace rwm {
namespace {

void showExistingFileWarning(Dialogue& dialogue, const std::string& name) {
  showLines(dialogue, existingFileWarningLines(name));
  dialogue.pause();
  dialogue.spacer();
}

// Creates the files in order, each as a new file. When one cannot be created
// the ones made by this call (still empty) are removed again, so a retry with
// another name leaves nothing behind. The existing-file warning names a file
// that is in the way; other failures get a one-line message and a pause.
// Files made are synced with their names, so a power cut leaves them all.
bool createAll(Dialogue& dialogue, const std::vector<std::string>& names) {
  std::vector<std::string> created;
  for (const std::string& name : names) {
    OutputFile file;
    std::string error;
    if (file.createNew(name, &error)) {
      file.sync(nullptr);
      created.push_back(name);
      continue;
    }
    for (const std::string& made : created) removeFile(made);
    if (file.openError() == EEXIST) {
      showExistingFileWarning(dialogue, name);
    } else {
      showLines(dialogue, messageLines(visibleText(error)));
      dialogue.pause();
    }
    return false;
  }
  for (const std::string& made : created) syncDirectoryOf(made);
  return true;
}

// The record (or log) file was created empty by createAll; it stays open for
// appending for the rest of the run.
bool openRecordFile(OutputContext& context) {
  std::string error;
  if (context.recordFile.openAppend(context.files.recordFileName, &error)) return true;
  showLines(context.dialogue, messageLines(visibleText(error)));
  return false;
}

// The record file's two header lines for a ring-width file; false with a
// message on the screen when the record file cannot be written.
bool recordHeaderWritten(OutputContext& context, const std::string& ringWidthFile) {
  std::string error;
  if (writeRecordHeader(context.recordFile, ringWidthFile, context.files, &error)) return true;
  showLines(context.dialogue, messageLines(visibleText(error)));
  return false;
}

}  // namespace

std::string baseName(std::string_view reply, size_t length) {
  std::string field = textField(reply, length);
  size_t blank = field.find(' ');
  return blank == std::string::npos ? field : field.substr(0, blank);
}

State identity(Dialogue& dialogue, OutputFiles& files) {
  dialogue.spacer();
  files.initials = textField(dialogue.ask(indentText(initialsPrompt)), 3);
  if (isQuitReply(files.initials)) return State::AbortEnd;
  files.runDate = static_cast<int>(dialogue.askColumnInt(indentText(datePrompt), 6));
  dialogue.spacer();
  return State::FileSetup;
}

State fileSetup(OutputContext& context) {
  Dialogue& dialogue = context.dialogue;
  OutputFiles& files = context.files;
  const ProgramOptions& options = context.run.options;

  if (options.editExisting || options.individualFiles) {
    for (;;) {
      dialogue.line(indentText(logNameHeading));
      std::string reply = dialogue.ask(indentText(logNamePrompt));
      files.outputName = textField(reply, 8);
      if (isQuitReply(files.outputName)) return State::AbortEnd;
      files.recordFileName = baseName(reply, 8) + ".log";
      if (createAll(dialogue, {files.recordFileName})) break;
    }
    if (!openRecordFile(context)) return State::Stop;
    return State::SeriesDispatch;
  }
  if (options.appendToFile) return State::SeriesDispatch;

  dialogue.line(indentText(outputNameHeading));
  std::string reply = dialogue.ask(indentText(outputNamePrompt));
  files.outputName = textField(reply, 8);
  if (isQuitReply(files.outputName)) return State::AbortEnd;
  std::string base = baseName(reply, 8);
  files.fileNames(1) = base + ".raw";
  files.recordFileName = base + ".rec";
  if (options.earlyLate) {
    files.earlywoodFileName = base + ".ewr";
    files.latewoodFileName = base + ".lwr";
  }
  showLines(dialogue, outputFilesSummaryLines(files, options.earlyLate));
  if (!dialogue.askTrueFalse(indentText(outputFilesOkPrompt))) return State::Identity;

  std::vector<std::string> names = {files.fileNames(1), files.recordFileName};
  if (options.earlyLate) {
    names.push_back(files.earlywoodFileName);
    names.push_back(files.latewoodFileName);
  }
  if (!createAll(dialogue, names)) return State::FileSetup;
  if (!openRecordFile(context) || !recordHeaderWritten(context, files.fileNames(1))) return State::Stop;
  dialogue.spacer();
  return State::SeriesDispatch;
}

State nameIndividualFile(OutputContext& context) {
  Dialogue& dialogue = context.dialogue;
  OutputFiles& files = context.files;
  RunState& run = context.run;
  if (run.fileCounter.full()) {
    dialogue.line(fileTableFullMessage());
    return State::NormalEnd;
  }
  for (;;) {
    dialogue.line(indentText(outputNameHeading));
    std::string reply = dialogue.ask(indentText(individualNamePrompt));
    files.outputName = textField(reply, 8);
    if (isQuitReply(files.outputName)) return State::AbortEnd;
    if (!dialogue.askTrueFalse(indentText(individualOkPrompt))) continue;
    std::string base = baseName(reply, 6);
    const std::string& fileName = files.fileNames(run.fileCounter.current()) = base + ".raw";
    std::vector<std::string> names = {fileName};
    // Earlywood and latewood files are named after each individual file.
    if (run.options.earlyLate) {
      files.earlywoodFileName = base + ".ewr";
      files.latewoodFileName = base + ".lwr";
      names.push_back(files.earlywoodFileName);
      names.push_back(files.latewoodFileName);
    }
    if (!createAll(dialogue, names)) continue;
    if (!recordHeaderWritten(context, fileName)) return State::Stop;
    return State::Series;
  }
}

}  // namespace rwm
