#include "control/driver.h"

#include <exception>
#include <memory>

#include "common/formats.h"
#include "common/run_signals.h"
#include "common/visible_text.h"
#include "config/setup_file.h"
#include "control/control_screens.h"
#include "control/output_setup.h"
#include "control/program.h"
#include "control/setup_menu.h"
#include "control/write_out.h"
#include "files/file_flows.h"
#include "files/write_out_targets.h"
#include "journal/journal_screens.h"
#include "journal/recovery.h"
#include "journal/unfinished_write_out.h"
#include "measure/measuring.h"

namespace rwm {
namespace {

void startScreen(Dialogue& dialogue) {
  dialogue.clearScreen();
  showLines(dialogue, bannerLines());
  dialogue.pause(false);
}

// At the end of the run start, when a series is being recovered: the run as
// the journal had it, at the interrupt menu. Stop when its record file
// cannot be opened. The records are filled in place: the journal keeps them.
State resumeRecoveredRun(Program& program) {
  RecoveredRun& recovered = *program.recovered;
  program.run = recovered.run;
  program.files = recovered.files;
  program.takenUp = recovered.takenUp;
  if (program.run.options.editExisting) std::swap(*program.table, *recovered.table);
  std::swap(*program.series, *recovered.series);
  program.recovered.reset();

  program.journal.adopt(std::move(program.takenOverJournal));
  std::string error;
  if (!program.recordFile.openAppend(program.files.recordFileName, &error)) {
    showLines(program.dialogue, messageLines(visibleText(error)));
    return State::Stop;
  }
  return State::InterruptMenu;
}

State runStart(Program& program) {
  program.run = RunState();
  program.series->recordNumber = 1;
  // A restart abandons the files of the run it ends; what they hold stays.
  program.recordFile.close();

  std::string error;
  if (!setup(program.dialogue, program.portList, program.config, PortDiscoveryRoots(), &error)) {
    program.dialogue.line(error);
    return State::Stop;
  }
  completeConfig(program.config);
  showLines(program.dialogue, configurationSummaryLines(program.config,
                                                        serialDeviceStatus(program.config.devicePath)));
  program.dialogue.pause();
  if (program.recovered) return resumeRecoveredRun(program);
  return State::SetupMenu;
}

State afterFlow(FlowOutcome outcome) {
  switch (outcome) {
    case FlowOutcome::Measure: return State::Series;
    case FlowOutcome::Restart: return State::RunStart;
    case FlowOutcome::Abort: return State::AbortEnd;
    case FlowOutcome::FilesFull: return State::NormalEnd;
    case FlowOutcome::Stop: return State::Stop;
  }
  return State::Stop;
}

OutputContext outputContext(Program& program) {
  return {program.dialogue, program.files, program.run, program.recordFile};
}

State seriesDispatch(Program& program) {
  const ProgramOptions& options = program.run.options;
  FlowContext flow{program.dialogue, *program.table,     *program.series, program.run,
                   program.files,    program.recordFile, program.takenUp, program.journal};
  if (options.editExisting) return afterFlow(editFlow(flow));
  if (options.individualFiles) {
    OutputContext output = outputContext(program);
    return nameIndividualFile(output);
  }
  if (options.appendToFile) return afterFlow(appendFlow(flow));
  return State::Series;
}

MeasureContext measureContext(Program& program) {
  MeasureContext context{program.dialogue, *program.series, program.run.options, program.config,
                         program.display, program.editing, program.journal};
  context.loadedYearCount = program.takenUp.loadedYearCount;
  context.stopMarker = seriesStopMarker(program.run, program.takenUp);
  context.datingCheck = program.datingCheck.get();
  context.datingWatch = program.datingWatch.get();
  return context;
}

// The interrupt menu and what it leads to, until the series is written or
// abandoned or begun again.
State interruptMenuLoop(Program& program) {
  MeasureContext context = measureContext(program);
  for (;;) {
    switch (interruptMenu(context)) {
      case MenuOutcome::Resume:
        resumeMeasuring(context);
        break;
      case MenuOutcome::Reinitialize:
        // The operator begins the series anew: what was measured goes.
        program.journal.close();
        return State::Series;
      case MenuOutcome::Abort:
        program.journal.close();
        return State::AbortEnd;
      case MenuOutcome::Write: {
        WriteOutContext writing{program.dialogue, *program.series,    program.run,   program.files,
                                program.takenUp,  program.recordFile, program.journal, program.uncut};
        State next = writeOut(writing, program.datingCheck.get());
        if (next != State::InterruptMenu) return next;
        break;
      }
    }
  }
}

// Every way into a series from the dispatch passes here.
State measureSeries(Program& program) {
  program.run.continuing = false;
  MeasureContext context = measureContext(program);
  switch (initializeSeries(context)) {
    case InitOutcome::Abort:
      return State::AbortEnd;
    case InitOutcome::Measure:
      startMeasuring(context);
      break;
    case InitOutcome::InterruptMenu:
      break;
  }
  return interruptMenuLoop(program);
}

int seriesSaved(const Program& program) { return program.series->recordNumber - 1; }

// Both endings close what is open; what was written stays.
void closeFiles(Program& program) { program.recordFile.close(); }

// The last prompt of a run; the end of input there changes nothing.
void waitForReturn(Dialogue& dialogue) {
  dialogue.emptyLine();
  dialogue.text(spaces(13));
  dialogue.text(PMQ);
  try {
    dialogue.reply();
  } catch (const InputEnded&) {
  }
}

// The run ends at a prompt with a series in hand: the operator is told
// where it is kept.
void tellKept(Program& program) {
  std::string kept = program.journal.keptLine();
  if (kept.empty()) return;
  program.dialogue.emptyLine();
  program.dialogue.line(kept);
}

void abortEnding(Program& program, bool wait) {
  showLines(program.dialogue, abortSummaryLines(seriesSaved(program)));
  closeFiles(program);
  if (wait) waitForReturn(program.dialogue);
  program.dialogue.flush();
}

void normalEnding(Program& program) {
  showLines(program.dialogue, normalEndingLines(program.files, program.run.fileCounter.current(),
                                                seriesSaved(program), program.run.options.earlyLate));
  closeFiles(program);
  waitForReturn(program.dialogue);
  program.dialogue.flush();
}

State fileSetup(Program& program) {
  OutputContext output = outputContext(program);
  return fileSetup(output);
}

State step(Program& program, State state) {
  switch (state) {
    case State::RunStart: return runStart(program);
    case State::SetupMenu: return setupMenu(program.dialogue, program.run.options);
    case State::Identity: return identity(program.dialogue, program.files);
    case State::FileSetup: return fileSetup(program);
    case State::SeriesDispatch: return seriesDispatch(program);
    case State::Series: return measureSeries(program);
    case State::InterruptMenu: return interruptMenuLoop(program);
    default: return state;
  }
}

}  // namespace

int runProgram(Terminal& terminal, DisplayPort& display, RunCheckChoice check) {
  // A file-size limit must fail the write (and be reported), not kill the run.
  failWritesBeyondTheSizeLimit();
  catchInterruptAtPrompts();
  Program program(terminal, display);
  display.setWaitingWork(&program.journal);
  program.checkChoice = std::move(check);
  if (program.checkChoice.on) {
    program.datingCheck = std::make_unique<RunDatingCheck>(program.checkChoice, program.run, program.files,
                                                           program.takenUp);
    program.datingWatch = std::make_unique<RunDatingWatch>(*program.datingCheck, program.run, program.files,
                                                           program.takenUp);
    program.datingCheck->shows(program.datingWatch.get());
  }

  std::string journalText, journalError;
  JournalFile::Found found = program.takenOverJournal.takeOver(&journalText, &journalError);
  if (found == JournalFile::Found::InUse) {
    program.dialogue.line(journalInUseLine());
    terminal.flush();
    return 1;
  }
  // A write-out the journal's run left unfinished is undone at once, before
  // any pause: no other run may append after it meanwhile.
  ScreenLines leftAsTheyWere;
  if (found == JournalFile::Found::Held)
    leftAsTheyWere = undoTakenOverWriteOut(program.takenOverJournal, journalText, program.dialogue, &program.uncut);
  State state = State::RunStart;
  try {
    startScreen(program.dialogue);
    showLines(program.dialogue, leftAsTheyWere);
    if (found != JournalFile::Found::None &&
        !takeUpJournal(program.dialogue, program.takenOverJournal, found, journalText, journalError,
                       &program.recovered))
      state = State::Stop;
    journalText.clear();
    while (state != State::NormalEnd && state != State::AbortEnd && state != State::Stop)
      state = step(program, state);
    if (state == State::NormalEnd) normalEnding(program);
    if (state == State::AbortEnd) abortEnding(program, true);
  } catch (const InputEnded&) {
    // No more replies can come: close as the abort ending does, without waiting.
    tellKept(program);
    abortEnding(program, false);
    return 0;
  } catch (const std::exception& failure) {
    program.dialogue.line(std::string("rwm: internal error: ") + failure.what());
    tellKept(program);
    abortEnding(program, false);
    return 1;
  }
  if (state == State::Stop) tellKept(program);
  terminal.flush();
  return state == State::Stop ? 1 : 0;
}

}  // namespace rwm
