#pragma once
// Series for the editing command tests: built on the heap (the buffer is large)
// with the widths given and the counters a measured series would have.
#include <memory>
#include <string>
#include <vector>

#include "common/run_state.h"
#include "measure/series_buffer.h"

namespace rwm {

// Plain mode: the widths in ringWidth, positions their running sums.
inline std::unique_ptr<SeriesBuffer> plainSeries(int startYear, const std::vector<float>& widths) {
  auto series = std::make_unique<SeriesBuffer>();
  series->startYear = startYear;
  float position = 0.0f;
  for (size_t i = 0; i < widths.size(); ++i) {
    long index = static_cast<long>(i) + 1;
    series->ringWidth(index) = widths[i];
    position += widths[i];
    series->positions(index) = position;
  }
  series->yearCount = static_cast<int>(widths.size());
  series->readingCount = series->yearCount;
  return series;
}

// Earlywood/latewood mode: whole years of (early, late) pairs, and optionally
// the first part of the next ring already read.
struct RingParts {
  float early;
  float late;
};

inline std::unique_ptr<SeriesBuffer> earlyLateSeries(int startYear, const std::vector<RingParts>& rings,
                                                     float partInProgress = -1.0f) {
  auto series = std::make_unique<SeriesBuffer>();
  series->startYear = startYear;
  long reading = 0;
  float position = 0.0f;
  for (size_t i = 0; i < rings.size(); ++i) {
    long index = static_cast<long>(i) + 1;
    series->earlyWidth(index) = rings[i].early;
    series->lateWidth(index) = rings[i].late;
    series->totalWidth(index) = rings[i].early + rings[i].late;
    position += rings[i].early;
    series->positions(++reading) = position;
    position += rings[i].late;
    series->positions(++reading) = position;
  }
  series->yearCount = static_cast<int>(rings.size());
  if (partInProgress >= 0.0f) {
    series->earlyWidth(series->yearCount + 1) = partInProgress;
    series->positions(++reading) = position + partInProgress;
    series->woodPhase = 1;
  }
  series->readingCount = static_cast<int>(reading);
  return series;
}

inline ProgramOptions optionsFor(bool reverse, bool earlyLate = false) {
  ProgramOptions options;
  options.reverseDirection = reverse;
  options.earlyLate = earlyLate;
  return options;
}

inline std::vector<float> ringWidths(const SeriesBuffer& series, long from, long to) {
  std::vector<float> out;
  for (long i = from; i <= to; ++i) out.push_back(series.ringWidth(i));
  return out;
}

inline size_t countOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace rwm
