#pragma once
// What measuring and the interrupt menu report about the series in hand, so
// that it can be kept on disk as it grows: the program keeps a journal that a
// later start recovers; tests record the calls.
namespace rwm {

class SeriesJournal {
 public:
  virtual ~SeriesJournal() = default;
  // The series is initialized: its identity is confirmed and its counters
  // set (in edit mode its loaded years are in hand).
  virtual void seriesBegun() = 0;
  // A reading was stored; called before its echo is shown.
  virtual void readingStored(float position) = 0;
  // A reading whose width the operator was asked about: kept, it is stored
  // (called in place of readingStored); refused, nothing is stored and the
  // interrupt menu is next.
  virtual void widthAnswered(float position, bool kept) {
    if (kept) readingStored(position);
  }
  // A command changed the series other than by a reading.
  virtual void seriesChanged() = 0;
  // The interrupt menu opens: what is kept goes to the disk itself.
  virtual void menuOpened() = 0;
  // Measuring stops, before any screen that waits for the operator (a read
  // error, a full series): what is kept goes to the disk.
  virtual void measuringStopped() {}
};

}  // namespace rwm
