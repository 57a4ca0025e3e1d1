#include "measure/plausible_width.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "crossdate/series_reader.h"
#include "measure_fixture.h"

namespace rwm {
namespace {

// A plain series of these rings, or in earlywood/latewood mode one whose
// rings have these totals (their parts split 60:40).
SeriesBuffer seriesOf(const std::vector<float>& rings, bool earlyLate) {
  SeriesBuffer series;
  for (float ring : rings) {
    const int at = ++series.yearCount;
    if (earlyLate) {
      series.earlyWidth(at) = 0.6f * ring;
      series.lateWidth(at) = ring - series.earlyWidth(at);
      series.totalWidth(at) = ring;
    } else {
      series.ringWidth(at) = ring;
    }
  }
  return series;
}

std::vector<float> rings(std::initializer_list<std::pair<int, float>> runs) {
  std::vector<float> out;
  for (const auto& run : runs) out.insert(out.end(), static_cast<size_t>(run.first), run.second);
  return out;
}

TEST(PlausibleWidth, WhatIsAskedAbout) {
  struct Case {
    const char* what;
    std::vector<float> rings;
    float width;
    bool asked;
    bool earlyLate = false;
  };
  const Case cases[] = {
      {"the display not set to zero before the first ring", {}, 21.942f, true},
      {"10 mm is a ring", {}, 10.0f, false},
      {"over 10 mm is none", {}, 10.001f, true},
      {"over 10 mm whatever came before", rings({{20, 3.0f}}), 10.5f, true},
      {"9 rings tell no usual ring", rings({{9, 0.3f}}), 5.0f, false},
      {"10 rings do", rings({{10, 0.3f}}), 2.5f, true},
      {"up to 8 times the usual ring", rings({{10, 0.3f}}), 2.3f, false},
      // From the bark inwards the rings widen towards the pith: the last ten lead.
      {"a widening series: 8 times its last rings", rings({{40, 0.3f}, {10, 1.0f}}), 7.9f, false},
      {"... and beyond", rings({{40, 0.3f}, {10, 1.0f}}), 8.1f, true},
      // Growth released after a narrow stretch: the whole series leads.
      {"after a narrow stretch", rings({{40, 1.0f}, {10, 0.1f}}), 5.0f, false},
      {"rings of 0 tell no usual ring", rings({{12, 0.0f}}), 5.0f, false},
      {"earlywood/latewood: a part against the rings' totals", rings({{10, 0.5f}}), 4.5f, true, true},
      {"... within them", rings({{10, 0.5f}}), 3.9f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramOptions options;
    options.earlyLate = c.earlyLate;
    EXPECT_EQ(c.asked, widthImplausible(seriesOf(c.rings, c.earlyLate), c.width, options));
  }
}

// Every series of the real files of the test data, measured through the
// measuring loop forward and from the bark inwards: the rule must ask about
// at most one ring in 10,000 (it asks about none). Measured on from where the
// series before ended, as with a display not set back to zero, every series
// is asked about at its first ring.
const char* const siteFiles[] = {"wa082.rwl", "co021.rwl", "brit039.rwl", "turk044.rwl", "TTHH_raw.txt"};

std::vector<std::vector<double>> seriesWidths() {
  std::vector<std::vector<double>> all;
  for (const char* name : siteFiles) {
    FileLayout layout;
    SeriesFile file;
    std::string error;
    EXPECT_TRUE(readTreeRingFile(std::string(RWM_SOURCE_DIR) + "/tests/data/" + name, &layout, &file, &error))
        << error;
    for (const RingSeries& series : file.series) {
      std::vector<double> widths;
      // A negative value stands for a year not measured (-9.99 in wa082.rwl).
      for (double width : series.widths.values)
        if (hasValue(width) && width >= 0.0) widths.push_back(width);
      all.push_back(widths);
    }
  }
  return all;
}

struct Measured {
  int rings = 0;
  int questions = 0;
  int firstRingQuestions = 0;
};

// The rings measured one reading each, the display standing at `start`
// when the series begins; every question answered true.
void measure(const std::vector<double>& widths, bool reverse, double start, Measured* measured) {
  MeasureFixture f(std::vector<std::string>(widths.size(), "t"));
  f.options.reverseDirection = reverse;
  double position = start;
  for (size_t k = 0; k < widths.size(); ++k) {
    position += widths[reverse ? widths.size() - 1 - k : k];
    f.display.replies.push_back(ScriptedDisplay::sent(metronicsReply(position)));
  }
  MeasureContext context = f.context();
  resumeMeasuring(context);
  EXPECT_EQ(static_cast<int>(widths.size()), f.series->yearCount);
  const std::string& screen = f.terminal.screen();
  const std::string question = "is that right?";
  for (size_t at = screen.find(question); at != std::string::npos; at = screen.find(question, at + 1))
    ++measured->questions;
  if (screen.compare(textIndent, 11, "A width of ") == 0) ++measured->firstRingQuestions;
  measured->rings += static_cast<int>(widths.size());
}

TEST(PlausibleWidth, HowOftenTheRealFilesAreAsked) {
  const std::vector<std::vector<double>> all = seriesWidths();
  Measured forward, reverse, notZeroed;
  double lastEnd = 0.0;
  for (const std::vector<double>& widths : all) {
    measure(widths, false, 0.0, &forward);
    measure(widths, true, 0.0, &reverse);
    if (lastEnd > 0.0) measure(widths, false, lastEnd, &notZeroed);
    lastEnd = 0.0;
    for (double width : widths) lastEnd += width;
  }
  std::printf("rings asked about, measured forward: %d of %d; from the bark inwards: %d of %d\n",
              forward.questions, forward.rings, reverse.questions, reverse.rings);
  std::printf("measured on from the series before: first rings asked about %d of %zu\n",
              notZeroed.firstRingQuestions, all.size() - 1);
  EXPECT_EQ(227u, all.size());
  EXPECT_EQ(52733, forward.rings);
  EXPECT_EQ(0, forward.questions);
  EXPECT_EQ(0, reverse.questions);
  EXPECT_EQ(static_cast<int>(all.size()) - 1, notZeroed.firstRingQuestions);
}

}  // namespace
}  // namespace rwm
