/*
 * Checks the writing side of trrw. The Writer helper opens a fresh file, hands trrw a series
 * through TrrwParams and 1-based value and depth arrays, and returns the file's text. The tests
 * compare that text with the expected decadal or index lines, or read it back with
 * SeriesFileFixture. writeinc is checked the same way, and a write to a file opened only for
 * reading must come back as WriteFailed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/formats.h"
#include "files/series_reader_fixture.h"
#include "files/trrw.h"
#include "files/writeinc.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

// Writes one series with trrw in `mode` to a new file and returns the text.
class Writer {
 public:
  // The temporary directory is built before the file opens in it; "TAG" is what full lines end
  // with below.
  explicit Writer(const std::string& mode) : dir_(false), arrays_(std::make_unique<TrrwArrays>()) {
    std::string error;
    EXPECT_TRUE(file_.open(dir_.file("out"), DataFile::Access::Create, &error)) << error;
    params.mode = mode;
    params.tag = "TAG";
  }
  std::string write(int firstYear, const std::vector<float>& values,
                    const std::vector<int>& depths = {}) {
    params.firstYear = firstYear;
    params.count = static_cast<int>(values.size());
    // The trrw arrays are 1-based, so the i-th value goes to index i + 1.
    for (size_t i = 0; i < values.size(); ++i) arrays_->values(i + 1) = values[i];
    for (size_t i = 0; i < depths.size(); ++i) arrays_->depths(i + 1) = depths[i];
    TrrwResult result = trrw(params, arrays_->values, arrays_->depths, file_, screen_);
    EXPECT_EQ(TrrwStatus::Ok, result.status) << result.message;
    return dir_.read("out");
  }
  TrrwParams params;

 private:
  ScopedTempDir dir_;
  DataFile file_;
  std::unique_ptr<TrrwArrays> arrays_;
  ScriptTerminal terminal_;
  // screen_ is declared after terminal_, and members are built in declaration order, so terminal_
  // exists when screen_ is built from it.
  Dialogue screen_{terminal_};
};

// Builds one index line's slots: fillersBefore and fillersAfter copies of "9990  0" around the
// given text. For example (2, "x", 1) gives "9990  09990  0x9990  0".
std::string indexSlots(const std::string& filled, int fillersBefore, int fillersAfter) {
  std::string out;
  for (int k = 0; k < fillersBefore; ++k) out += "9990  0";
  out += filled;
  for (int k = 0; k < fillersAfter; ++k) out += "9990  0";
  return out;
}

TEST(TrrwWrite, DecadalThousandthsWithTagsOnFullLines) {
  for (const char* mode : {"mw", "cw"}) {
    Writer w(mode);
    w.params.seriesId = "ABCDEFGH";
    w.params.title = "not blank";
    w.params.precision = 999;
    std::vector<float> values(10, 0.5f);
    values[0] = 0.999f;    // 999 is written as 1000 here
    values[1] = 1.0625f;   // halves away from zero
    values[2] = -0.0005f;
    // 1.0625 mm is 1062.5 thousandths, rounded to 1063; -0.0005 is -0.5, rounded to -1. Ten values
    // from 1990 fill the line, which alone ends with "  TAG". The precision of 999 on entry is
    // overwritten by -9999, and the title is set to 85 blanks.
    EXPECT_EQ(
        "ABCDEFGH1990  1000  1063    -1   500   500   500   500   500   500   500  TAG\n"
        "ABCDEFGH2000 -9999\n",
        w.write(1990, values))
        << mode;
    EXPECT_EQ(spaces(85), w.params.title);
    EXPECT_EQ(-9999, w.params.precision);
  }
  Writer w("mw");
  w.params.seriesId = "ABCDEFGH";
  // Thirteen values from -1003. The ID gives way to the wider years, "ABCDEFG" before -1003 and
  // "ABCDEF " before -1000, and is whole again before -990. Only the full middle line of ten
  // values is tagged.
  EXPECT_EQ(
      "ABCDEFG-1003   100   200   300\n"
      "ABCDEF -1000   400   500   600   700   800   900  1000  1100  1200  1300  TAG\n"
      "ABCDEFGH-990 -9999\n",
      w.write(-1003, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.1f, 1.2f, 1.3f}));
  Writer none("mw");
  // A series of no values writes nothing, not even a stop marker.
  EXPECT_EQ("", none.write(1990, {}));
}

TEST(TrrwWrite, IndexLayoutFillsTheDecadeSlots) {
  struct Case {
    const char* name;
    int firstYear;
    std::vector<float> values;
    std::vector<int> depths;
    std::string text;
  };
  // In "five values from 1995" the values end at 1999, the last slot of the line, and a second
  // line of ten fillers for 2000 follows; with four values, one filler closes the line instead.
  // The "no depths" case writes depth 1 in every slot. From -1003 the ID keeps five characters,
  // "SITE0", and before -1000 it keeps four.
  const Case cases[] = {
      {"five values from 1995", 1995, {1.0f, 1.1f, 0.9f, 0.8f, 1.2f}, {3, 3, 4, 4, 5},
       "SITE011995" + indexSlots("1000  31100  3 900  4 800  41200  5", 5, 0) + "  TAG\n" +
           "SITE012000" + indexSlots("", 10, 0) + "  TAG\n"},
      {"four values from 1995, no depths", 1995, {1.0f, 1.1f, 0.9f, 0.8f}, {0},
       "SITE011995" + indexSlots("1000  11100  1 900  1 800  1", 5, 1) + "  TAG\n"},
      {"negative years", -1003, {1.0f, 1.0f, 1.0f, 1.0f}, {2, 2, 2, 2},
       "SITE0-1003" + indexSlots("1000  21000  21000  2", 7, 0) + "  TAG\n" + "SITE -1000" +
           indexSlots("1000  2", 0, 9) + "  TAG\n"},
  };
  for (const Case& c : cases) {
    Writer w("iw");
    w.params.seriesId = "SITE0123";
    EXPECT_EQ(c.text, w.write(c.firstYear, c.values, c.depths)) << c.name;
  }
}

// Written, then read back: the same ID, first year and values.
TEST(TrrwWrite, EveryWriteModeReadsBack) {
  struct Case {
    const char* write;
    const char* read;
    int firstYear;
    std::string id;
    std::string readId;
  };
  // The read ID is the written one cut to the columns the year leaves: -12000 takes two of
  // "LONGID01", and the index line of -1000 keeps "ABCD".
  const Case cases[] = {
      {"mw", "mr", 1987, "ABC01   ", "ABC01   "}, {"cw", "mr", -2649, "SS004B  ", "SS004B  "},
      {"mw", "mr", -12000, "LONGID01", "LONGID  "}, {"iw", "ir", 1641, "STNDRD  ", "STNDRD  "},
      {"iw", "ir", -1000, "ABCDEF  ", "ABCD    "},
  };
  std::vector<float> values;
  std::vector<int> depths;
  for (int i = 1; i <= 37; ++i) {
    // i % 11 repeats the widths and gives 0.001 at i = 11, 22 and 33; the depths run from 1 to 7.
    values.push_back(0.137f * static_cast<float>(i % 11) + 0.001f);
    depths.push_back(i % 7 + 1);
  }
  for (const Case& c : cases) {
    Writer w(c.write);
    w.params.seriesId = c.id;
    std::string text = w.write(c.firstYear, values, depths);
    // The text twice over: both reads must give the same series, and a third call then finds the
    // end of the file.
    SeriesFileFixture f(text + text, c.read);
    for (int pass = 0; pass < 2; ++pass) {
      f.next();
      EXPECT_EQ(c.readId, f.params.seriesId) << c.write << " " << c.firstYear;
      EXPECT_EQ(c.firstYear, f.params.firstYear) << c.write;
      expectValues(values, f.series(), c.write);
      if (std::string(c.read) == "ir") {
        EXPECT_EQ(depths, f.seriesDepths());
      }
    }
    f.next();
    EXPECT_EQ(-999, f.params.callCounter);
  }
}

TEST(TrrwWrite, WrittenSeriesReadBackInBothPrecisions) {
  struct Case {
    int stopMarker;
    int firstYear;
    std::vector<float> widths;
    std::vector<float> read;
  };
  // A width whose field would equal a stop marker is written one step nearer zero. In thousandths
  // 0.999 would be 999 and reads back as 0.998, and -9.999 reads as -9.998. In hundredths 9.99
  // reads as 9.98 and -99.99 as -99.98.
  const Case cases[] = {
      {-9999, 1987, {1.234f, 0.999f, 2.0f}, {1.234f, 0.998f, 2.0f}},
      {999, 1987, {1.23f, 9.99f, 0.05f}, {1.23f, 9.98f, 0.05f}},
      // neither stop marker may stand for a width
      {-9999, 1987, {1.5f, -9.999f, 2.0f}, {1.5f, -9.998f, 2.0f}},
      {999, 1987, {1.5f, -99.99f, 2.0f}, {1.5f, -99.98f, 2.0f}},
      {999, 1990, std::vector<float>(10, 0.25f), std::vector<float>(10, 0.25f)},
      {-9999, -2649, {0.5f, 0.25f}, {0.5f, 0.25f}},
      {-9999, -1000, {0.5f}, {0.5f}},
      {999, -12000, {0.5f}, {0.5f}},
  };
  for (const Case& c : cases) {
    std::string text;
    writeinc(5000, c.widths.data(), c.firstYear, text, "ABCDEFGH",
             static_cast<int>(c.widths.size()), "label", true, c.stopMarker);
    SeriesFileFixture f(text);
    f.next();
    EXPECT_EQ(c.firstYear, f.params.firstYear);
    expectValues(c.read, f.series(), std::to_string(c.firstYear));
  }
}

TEST(TrrwWrite, AFailedWriteIsReported) {
  ScopedTempDir dir(false);
  dir.write("ro", "");
  DataFile file;
  std::string error;
  // The file is opened for reading only, so the write fails; the message joins the path with the
  // system's error text.
  ASSERT_TRUE(file.open(dir.file("ro"), DataFile::Access::Read, &error));
  ScriptTerminal terminal;
  Dialogue screen(terminal);
  auto arrays = std::make_unique<TrrwArrays>();
  TrrwParams params;
  params.mode = "mw";
  params.count = 1;
  TrrwResult result = trrw(params, arrays->values, arrays->depths, file, screen);
  EXPECT_EQ(TrrwStatus::WriteFailed, result.status);
  EXPECT_EQ("cannot write " + dir.file("ro") + ": Bad file descriptor", result.message);
}

TEST(Blank, EveryCharacterBecomesABlank) {
  std::string text = "abc";
  // The text ends as exactly 5 blanks, though it held only 3 characters.
  blank(text, 5);
  EXPECT_EQ("     ", text);
}

}  // namespace
}  // namespace rwm
