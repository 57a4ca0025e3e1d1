#pragma once
// The states a run passes through; each step of the driver returns the next.

namespace rwm {

enum class State {
  RunStart,
  SetupMenu,
  Identity,
  FileSetup,
  SeriesDispatch,
  Series,          // series initialization, then measuring
  InterruptMenu,   // a series taken up from a file starts here
  NormalEnd,
  AbortEnd,
  Stop,            // the run cannot go on (its message is shown); exit status 1
};

}  // namespace rwm
