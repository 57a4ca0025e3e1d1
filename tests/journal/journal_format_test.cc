/*
 * Tests the journal's text form: journalText writes a RecoveredRun's state as one keyed line per
 * field, readJournal parses it back, and lines added during measuring (readings, asked readings,
 * write-out marks) are replayed on top in order. The fill functions build runs with fields away
 * from their defaults and expectSameRun compares two runs field by field. The tests check round
 * trips to the byte, the exact text of a small journal, replay against storeReading, and the
 * message for each kind of damage, which carries a line number counted from 1.
 */
#include "journal/journal_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "common/formats.h"
#include "measure/reading_store.h"

namespace rwm {
namespace {

using namespace std::string_literals;

// Compares all seriesCapacity floats as bytes, not only those within the counts, so entries left
// past the series and the sign of a zero must survive the round trip too.
bool sameArray(const SeriesArray& a, const SeriesArray& b) {
  return std::memcmp(a.data(), b.data(), sizeof(float) * seriesCapacity) == 0;
}

// A plain run in the middle of its third file, every record away from its
// start values, texts with quotes, escapes and bytes that are no text.
void fillPlainRun(RecoveredRun& r) {
  r.config.displayType = 2;
  r.config.portPath = padRight("/dev/ttyUSB0", 30);
  ProgramOptions& o = r.run.options;
  o.expandedId = true;
  o.changeLabelEachSeries = true;
  o.reverseDirection = true;
  o.individualFiles = true;
  o.earlyLate = true;
  o.coarsePrecision = true;
  o.stopMarker = 999;
  // The run stands at its third file; expectSameRun compares both current() and full().
  r.run.fileCounter = FileCounter::at(3, false);
  r.run.continueWithFile = true;
  // Quotes, a backslash, padding spaces, a tab and non-text bytes all have to pass through the
  // quoted-text escapes.
  r.files.initials = "J\"S";
  r.files.runDate = 10391;
  r.files.outputName = "si\\te   ";
  r.files.recordFileName = "run.log";
  r.files.fileNames(1) = "one two.raw";
  r.files.fileNames(2) = "tab\there.raw";
  r.files.fileNames(3) = "\xe9t\xe9.raw";
  r.files.earlywoodFileName = "\xe9t\xe9.ewr";
  r.files.latewoodFileName = "\xe9t\xe9.lwr";
  r.takenUp.lineEnd = "\r\n";
  r.takenUp.lineEndFirst = true;

  SeriesBuffer& s = *r.series;
  s.seriesId = "AB \"01  ";
  // The s suffix keeps the NUL and the text after it inside the string; a plain literal would end
  // at the NUL.
  s.idLabel = padRight("North\0slope"s, 30);
  s.startYear = -1234;
  s.recordNumber = 4;
  s.yearCount = 3;
  s.readingCount = 7;
  s.woodPhase = 1;
  for (int k = 1; k <= 7; ++k) s.positions(k) = 0.25f * k + 0.001f;
  s.positions(12) = 9.5f;        // left from an earlier series: insert may reach it
  for (int k = 1; k <= 3; ++k) {
    s.earlyWidth(k) = 0.1f * k;
    // One third has no short decimal form, so the text written must carry enough digits to read
    // back the same float.
    s.lateWidth(k) = 1.0f / 3.0f;
    s.totalWidth(k) = s.earlyWidth(k) + s.lateWidth(k);
  }
  s.lateWidth(4) = 0.125f;       // the first part of the ring in progress
  s.ringWidth(6) = 4.25f;        // beyond the series: remeasure left it
  s.earlyWidth(2) = -0.0f;       // typed in: shows as -0.000
  // The journal keeps the array as set, even a negative total that is not early plus late.
  s.totalWidth(3) = -1.5f;
}

// Edit mode: a file of two series taken up, the second measured on.
void fillEditRun(RecoveredRun& r) {
  r.config.displayType = 1;
  r.run.options.editExisting = true;
  r.run.fileCounter = FileCounter::at(2, false);
  // The run is on the table's second series, the one being measured on.
  r.run.seriesPosition = 2;
  r.files.recordFileName = "edits.log";
  r.files.fileNames(1) = "old.raw_new";
  r.files.fileNames(2) = "site.raw_new";
  r.takenUp.name = "site.raw";
  r.takenUp.loadedYearCount = 2;
  FileSeriesTable& t = *r.table;
  t.fileSeriesCount = 2;
  t.tableIds(1) = "A1      ";
  t.tableFirstYears(1) = 1901;
  t.tableCounts(1) = 3;
  t.tableLastYears(1) = 1903;
  t.tableIds(2) = "B2      ";
  t.tableFirstYears(2) = 1950;
  t.tableCounts(2) = 2;
  t.tableLastYears(2) = 1951;
  // Only PREC(2) is set; entry 1 keeps its default, which must read back as well.
  t.PREC(2) = 999;
  for (int k = 1; k <= 3; ++k) t.tableWidths(1)(k) = 0.5f * k;
  t.tableWidths(2)(1) = 0.0f;
  t.tableWidths(2)(2) = 1.25f;
  SeriesBuffer& s = *r.series;
  s.seriesId = "B2      ";
  s.startYear = 1950;
  s.yearCount = 3;
  s.readingCount = 3;
  s.ringWidth(1) = 0.0f;
  s.ringWidth(2) = 1.25f;
  s.ringWidth(3) = 0.7f;
  // rebuildPositions derives positions from the ring widths; positions 2 and 3 are then
  // overwritten as a continue leaves them, so positions and widths no longer agree and both must
  // be stored.
  s.rebuildPositions();
  s.positions(2) = 0.0f;  // continue: measured on from 0
  s.positions(3) = 0.7f;
}

void expectSameRun(const RecoveredRun& a, const RecoveredRun& b) {
  EXPECT_EQ(a.config.displayType, b.config.displayType);
  EXPECT_EQ(a.config.portPath, b.config.portPath);
  const ProgramOptions &x = a.run.options, &y = b.run.options;
  EXPECT_EQ(x.expandedId, y.expandedId);
  EXPECT_EQ(x.changeLabelEachSeries, y.changeLabelEachSeries);
  EXPECT_EQ(x.reverseDirection, y.reverseDirection);
  EXPECT_EQ(x.editExisting, y.editExisting);
  EXPECT_EQ(x.appendToFile, y.appendToFile);
  EXPECT_EQ(x.individualFiles, y.individualFiles);
  EXPECT_EQ(x.earlyLate, y.earlyLate);
  EXPECT_EQ(x.coarsePrecision, y.coarsePrecision);
  EXPECT_EQ(x.stopMarker, y.stopMarker);
  EXPECT_EQ(a.run.fileCounter.current(), b.run.fileCounter.current());
  EXPECT_EQ(a.run.fileCounter.full(), b.run.fileCounter.full());
  EXPECT_EQ(a.run.seriesPosition, b.run.seriesPosition);
  EXPECT_EQ(a.run.continueWithFile, b.run.continueWithFile);
  EXPECT_EQ(a.run.readerMode, b.run.readerMode);
  EXPECT_EQ(a.files.initials, b.files.initials);
  EXPECT_EQ(a.files.runDate, b.files.runDate);
  EXPECT_EQ(a.files.outputName, b.files.outputName);
  EXPECT_EQ(a.files.recordFileName, b.files.recordFileName);
  // File names are compared only up to the current file.
  for (int k = 1; k <= a.run.fileCounter.current(); ++k)
    EXPECT_EQ(a.files.fileNames(k), b.files.fileNames(k)) << k;
  EXPECT_EQ(a.files.earlywoodFileName, b.files.earlywoodFileName);
  EXPECT_EQ(a.files.latewoodFileName, b.files.latewoodFileName);
  EXPECT_EQ(a.takenUp.name, b.takenUp.name);
  EXPECT_EQ(a.takenUp.loadedYearCount, b.takenUp.loadedYearCount);
  EXPECT_EQ(a.takenUp.stopMarker, b.takenUp.stopMarker);
  EXPECT_EQ(a.takenUp.lineEnd, b.takenUp.lineEnd);
  EXPECT_EQ(a.takenUp.lineEndFirst, b.takenUp.lineEndFirst);
  const SeriesBuffer &s = *a.series, &t = *b.series;
  EXPECT_EQ(s.seriesId, t.seriesId);
  EXPECT_EQ(s.idLabel, t.idLabel);
  EXPECT_EQ(s.startYear, t.startYear);
  EXPECT_EQ(s.recordNumber, t.recordNumber);
  EXPECT_EQ(s.yearCount, t.yearCount);
  EXPECT_EQ(s.readingCount, t.readingCount);
  EXPECT_EQ(s.woodPhase, t.woodPhase);
  EXPECT_TRUE(sameArray(s.positions, t.positions));
  EXPECT_TRUE(sameArray(s.ringWidth, t.ringWidth));
  EXPECT_TRUE(sameArray(s.earlyWidth, t.earlyWidth));
  EXPECT_TRUE(sameArray(s.lateWidth, t.lateWidth));
  EXPECT_TRUE(sameArray(s.totalWidth, t.totalWidth));
  // The table is compared only in edit mode, and each series' widths only up to its count.
  if (!a.run.options.editExisting) return;
  const FileSeriesTable &p = *a.table, &q = *b.table;
  ASSERT_EQ(p.fileSeriesCount, q.fileSeriesCount);
  for (int k = 1; k <= p.fileSeriesCount; ++k) {
    EXPECT_EQ(p.tableIds(k), q.tableIds(k));
    EXPECT_EQ(p.tableFirstYears(k), q.tableFirstYears(k));
    EXPECT_EQ(p.tableLastYears(k), q.tableLastYears(k));
    EXPECT_EQ(p.tableCounts(k), q.tableCounts(k));
    EXPECT_EQ(p.PREC(k), q.PREC(k));
    for (int i = 1; i <= p.tableCounts(k); ++i) EXPECT_EQ(p.width(k, i), q.width(k, i)) << k << " " << i;
  }
}

TEST(JournalFormat, EveryRecordReadsBackAsItWasWritten) {
  for (auto fill : {fillPlainRun, fillEditRun}) {
    RecoveredRun written;
    fill(written);
    std::string text = journalText(written.view());
    RecoveredRun read;
    std::string error;
    ASSERT_TRUE(readJournal(text, &read, &error)) << error << "\n" << text;
    expectSameRun(written, read);
    // A journal without write-out lines leaves writeOutBegun false.
    EXPECT_FALSE(read.writeOutBegun);
    // Written again, the journal is the same to the byte.
    EXPECT_EQ(text, journalText(read.view()));
  }
}

// The writer and the reader go through one table of keys: every line the
// writer puts out is the one the reader expects in that place, so a line
// whose key is misspelt is refused where it stands, whatever it holds.
TEST(JournalFormat, EveryLineTheWriterWritesIsTheOneTheReaderTakesThere) {
  for (auto fill : {fillPlainRun, fillEditRun}) {
    RecoveredRun written;
    fill(written);
    const std::string text = journalText(written.view());
    std::vector<size_t> starts;
    // Collects the start of each line; the text ends with a newline, so the last find moves at to
    // size() and the loop stops.
    for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) starts.push_back(at);
    ASSERT_GT(starts.size(), 40u);
    // From the third line on: the first names the format, the second is a comment.
    for (size_t line = 2; line < starts.size(); ++line) {
      // An x before the key turns, for example, yearCount into xyearCount.
      const std::string misspelt = text.substr(0, starts[line]) + "x" + text.substr(starts[line]);
      const std::string key = text.substr(starts[line], text.find_first_of(" \n", starts[line]) - starts[line]);
      RecoveredRun read;
      std::string error;
      EXPECT_FALSE(readJournal(misspelt, &read, &error)) << key;
      // rfind(prefix, 0) == 0 checks that the error starts with the prefix; line + 1 because
      // starts counts from zero and messages from one.
      EXPECT_EQ(0u, error.rfind("line " + std::to_string(line + 1) + ": expected ", 0)) << key << ": " << error;
    }
  }
}

TEST(JournalFormat, ASmallJournalAsAPersonReadsIt) {
  RecoveredRun r;
  r.config.displayType = 1;
  r.config.portPath = padRight("/dev/pts/3", 30);
  r.files.initials = "JWS";
  r.files.runDate = 150391;
  r.files.outputName = "site    ";
  r.files.recordFileName = "site.rec";
  r.files.fileNames(1) = "site.raw";
  SeriesBuffer& s = *r.series;
  s.seriesId = "ABC01   ";
  s.startYear = 1987;
  s.yearCount = 2;
  s.readingCount = 2;
  s.positions(1) = 0.512f;
  s.positions(2) = 1.02f;
  s.ringWidth(1) = 0.512f;
  s.ringWidth(2) = 1.02f - 0.512f;
  // Every field is written even at its default: stopMarker -9999, fileCounter 1 0, seriesPosition
  // 1, readerMode mr, recordNumber 1. Texts are quoted with their padding, the newline line end as
  // the escape \x0a, arrays as a start index then values, and with earlyLate and editExisting off
  // no other arrays or table lines appear. The readings line ends the state; reading lines follow
  // it.
  std::string expected =
      "rwm journal 1\n"
      "# Unsaved measurements of a run of rwm: start rwm in this directory to recover them.\n"
      "displayType 1\n"
      "portPath \"/dev/pts/3                    \"\n"
      "expandedId 0\nchangeLabelEachSeries 0\nreverseDirection 0\neditExisting 0\n"
      "appendToFile 0\nindividualFiles 0\nearlyLate 0\ncoarsePrecision 0\n"
      "stopMarker -9999\n"
      "fileCounter 1 0\n"
      "seriesPosition 1\n"
      "continueWithFile 0\n"
      "readerMode \"mr\"\n"
      "initials \"JWS\"\n"
      "runDate 150391\n"
      "outputName \"site    \"\n"
      "recordFileName \"site.rec\"\n"
      "fileName 1 \"site.raw\"\n"
      "earlywoodFileName \"\"\n"
      "latewoodFileName \"\"\n"
      "takenUpFile \"\"\n"
      "loadedYearCount 0\n"
      "takenUpStopMarker -9999\n"
      "lineEnd \"\\x0a\"\n"
      "lineEndFirst 0\n"
      "seriesId \"ABC01   \"\n"
      "idLabel \"                              \"\n"
      "startYear 1987\n"
      "recordNumber 1\n"
      "yearCount 2\n"
      "readingCount 2\n"
      "woodPhase 0\n"
      "positions 1 0.512 1.02\n"
      "ringWidth 1 0.512 0.50799996\n"  // 1.02 - 0.512 as measuring stored it
      "readings\n";
  EXPECT_EQ(expected, journalText(r.view()));
}

// A journal of a series begun, then the readings the run appended.
std::string begunWith(const ProgramOptions& options, int startYear) {
  // Everything but one file name and the start year stays at its default.
  RecoveredRun r;
  r.run.options = options;
  r.files.fileNames(1) = "site.raw";
  r.series->startYear = startYear;
  return journalText(r.view());
}

TEST(JournalFormat, ReadingsAreStoredAgainAsMeasuringStoredThem) {
  struct Case {
    bool earlyLate, reverse;
  };
  // 1.02 twice makes a ring of width zero, which is accepted, unlike a lower reading.
  const float positions[] = {0.512f, 1.02f, 1.02f, 2.7351f, 3.1f};
  for (Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    ProgramOptions options;
    options.earlyLate = c.earlyLate;
    options.reverseDirection = c.reverse;
    std::string text = begunWith(options, 1990);
    SeriesBuffer measured;
    measured.startYear = 1990;
    for (float position : positions) {
      // Each reading goes through storeReading as measuring does and into the journal as a reading
      // line; replay must give the same arrays to the byte.
      storeReading(measured, position, options);
      text += readingLine(position);
    }
    RecoveredRun read;
    std::string error;
    ASSERT_TRUE(readJournal(text, &read, &error)) << error;
    const SeriesBuffer& s = *read.series;
    EXPECT_EQ(measured.yearCount, s.yearCount);
    EXPECT_EQ(measured.readingCount, s.readingCount);
    EXPECT_EQ(measured.woodPhase, s.woodPhase);  // five readings: a ring in progress
    EXPECT_TRUE(sameArray(measured.positions, s.positions));
    EXPECT_TRUE(sameArray(measured.ringWidth, s.ringWidth));
    EXPECT_TRUE(sameArray(measured.earlyWidth, s.earlyWidth));
    EXPECT_TRUE(sameArray(measured.lateWidth, s.lateWidth));
    EXPECT_TRUE(sameArray(measured.totalWidth, s.totalWidth));
  }
}

// A reading asked about is replayed as the operator answered: kept, it is
// stored as a reading line stores it; refused, nothing is, and the readings
// after it follow on from the one before it.
TEST(JournalFormat, AnAskedReadingIsReplayedAsAnswered) {
  const std::string begun = begunWith(ProgramOptions(), 1990) + readingLine(0.5f);
  // The answer is written as 1 for kept and 0 for refused.
  EXPECT_EQ("askedReading 22.442 1\n", askedReadingLine(22.442f, true));
  EXPECT_EQ("askedReading 22.442 0\n", askedReadingLine(22.442f, false));

  RecoveredRun kept;
  std::string error;
  ASSERT_TRUE(readJournal(begun + askedReadingLine(22.442f, true) + readingLine(23.0f), &kept, &error)) << error;
  EXPECT_EQ(3, kept.series->yearCount);
  // The first ring is the reading 0.5 itself, so ring 2 is 22.442 - 0.5 computed in float.
  EXPECT_EQ(22.442f - 0.5f, kept.series->ringWidth(2));
  EXPECT_EQ(23.0f - 22.442f, kept.series->ringWidth(3));

  RecoveredRun refused;
  ASSERT_TRUE(readJournal(begun + askedReadingLine(22.442f, false) + readingLine(0.9f), &refused, &error))
      << error;
  // Refused, 22.442 leaves no trace: the next reading 0.9 makes the second ring 0.9 - 0.5.
  EXPECT_EQ(2, refused.series->yearCount);
  EXPECT_EQ(2, refused.series->readingCount);
  EXPECT_EQ(0.9f - 0.5f, refused.series->ringWidth(2));

  // The checks of a reading line hold for it too, whatever the answer.
  const std::string appended = std::to_string(std::count(begun.begin(), begun.end(), '\n') + 1);
  struct Case {
    std::string line;
    std::string error;
  };
  // Even with the answer 0, a reading below the previous 0.5 or an infinite one is refused.
  const Case damaged[] = {
      {"askedReading 22.442\n", "line " + appended + ": askedReading needs 2 values"},
      {"askedReading 22.442 2\n", "line " + appended + ": askedReading: \"2\" is no whole number from 0 to 1"},
      {"askedReading x 1\n", "line " + appended + ": askedReading: \"x\" is no number"},
      {"askedReading 0.25 0\n", "line " + appended + ": a reading lower than the one before it"},
      {"askedReading inf 0\n", "line " + appended + ": a reading that is no finite number"},
  };
  for (const Case& c : damaged) {
    RecoveredRun read;
    EXPECT_FALSE(readJournal(begun + c.line, &read, &error)) << c.line;
    EXPECT_EQ(c.error, error);
  }
}

TEST(JournalFormat, ALastLineCutShortIsDropped) {
  std::string text = begunWith(ProgramOptions(), 1990) + readingLine(1.5f) + readingLine(2.25f);
  // Cutting one character drops only the newline; any cut short of the whole last line leaves one
  // reading, so a last line without its newline is discarded.
  for (size_t cut = 1; cut < readingLine(2.25f).size(); ++cut) {
    RecoveredRun read;
    std::string error;
    ASSERT_TRUE(readJournal(text.substr(0, text.size() - cut), &read, &error)) << error;
    EXPECT_EQ(1, read.series->yearCount);
    EXPECT_EQ(1.5f, read.series->ringWidth(1));
  }
  // What a power cut may leave in place of the last line.
  RecoveredRun read;
  std::string error;
  // Seven NULs after the last newline form an unfinished line and are dropped; both readings stay.
  ASSERT_TRUE(readJournal(text + std::string(7, '\0'), &read, &error)) << error;
  EXPECT_EQ(2, read.series->yearCount);
  // Cut short before the series is whole, the journal is damaged.
  std::string head = begunWith(ProgramOptions(), 1990);
  // The cut keeps yearC, the first five characters of yearCount; a journal ending inside the state
  // is an error with no line number.
  EXPECT_FALSE(readJournal(head.substr(0, head.find("yearCount") + 5), &read, &error));
  EXPECT_EQ("the journal ends before yearCount", error);
}

TEST(JournalFormat, TheMarksOfAWriteOut) {
  std::string text = begunWith(ProgramOptions(), 1990) + readingLine(1.5f);
  // A name holding quotes and a length of zero both have to read back.
  std::vector<FileLength> files = {{"site.raw", 1234}, {"my \"log\".rec", 0}};
  RecoveredRun begun;
  std::string error;
  ASSERT_TRUE(readJournal(text + writeOutBegunLine(files), &begun, &error)) << error;
  EXPECT_TRUE(begun.writeOutBegun);
  ASSERT_EQ(2u, begun.writeOutFiles.size());
  EXPECT_EQ("site.raw", begun.writeOutFiles[0].name);
  EXPECT_EQ(1234, begun.writeOutFiles[0].length);
  EXPECT_EQ("my \"log\".rec", begun.writeOutFiles[1].name);
  EXPECT_EQ(0, begun.writeOutFiles[1].length);
  // Without a file marked (a journal of an earlier build) every file counts
  // as begun; once one is, only those marked.
  EXPECT_TRUE(begun.writeOutFiles[0].begun && begun.writeOutFiles[1].begun);
  RecoveredRun marked;
  ASSERT_TRUE(readJournal(text + writeOutBegunLine(files) + writeOutFileLine("site.raw"), &marked, &error))
      << error;
  EXPECT_TRUE(marked.writeOutFiles[0].begun);
  EXPECT_FALSE(marked.writeOutFiles[1].begun);
  RecoveredRun both;
  ASSERT_TRUE(readJournal(text + writeOutBegunLine(files) + writeOutFileLine("site.raw") +
                              writeOutFileLine("my \"log\".rec"),
                          &both, &error))
      << error;
  EXPECT_TRUE(both.writeOutFiles[1].begun);
  // A failed write-out was cut back; measuring went on.
  RecoveredRun undone;
  // writeOutUndone clears the write-out, so a reading line may follow it.
  ASSERT_TRUE(readJournal(text + writeOutBegunLine(files) + writeOutUndoneLine() + readingLine(2.0f),
                          &undone, &error))
      << error;
  EXPECT_FALSE(undone.writeOutBegun);
  EXPECT_TRUE(undone.writeOutFiles.empty());
  EXPECT_EQ(2, undone.series->yearCount);
}

TEST(JournalFormat, OtherVersionsAndOtherFilesAreRefused) {
  std::string journal = begunWith(ProgramOptions(), 1990);
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"", "line 1: not an rwm journal"},
      {"hello\n", "line 1: not an rwm journal"},
      {"rwm journal 2\n" + journal.substr(journal.find('\n') + 1),
       "line 1: a journal of version 2, this program reads version 1"},
      {"rwm journal 1x\n", "line 1: a journal of version 1x, this program reads version 1"},
      {"rwm journal 1", "line 1: not an rwm journal"},  // its first line cut short
  };
  for (const Case& c : cases) {
    RecoveredRun read;
    std::string error;
    EXPECT_FALSE(readJournal(c.text, &read, &error)) << c.text;
    EXPECT_EQ(c.error, error) << c.text;
  }
}

// The journal with the line that begins with `key` replaced.
std::string withLine(const std::string& text, const std::string& key, const std::string& line) {
  // Searching for the key after a newline matches only at a line start, so yearCount does not hit
  // loadedYearCount; the key must be present and not on the first line.
  size_t at = text.find("\n" + key) + 1;
  size_t end = text.find('\n', at);
  return text.substr(0, at) + line + text.substr(end);
}

TEST(JournalFormat, DamageIsFoundAndNamed) {
  ProgramOptions options;
  const std::string journal = begunWith(options, 1990) + readingLine(1.5f);
  auto lineOf = [&](const std::string& key) {
    // The number of the key's line is the count of newlines before it plus one.
    std::string head = journal.substr(0, journal.find("\n" + key) + 1);
    return std::to_string(std::count(head.begin(), head.end(), '\n') + 1);
  };
  const std::string appended = std::to_string(std::count(journal.begin(), journal.end(), '\n') + 1);
  struct Case {
    std::string text;
    std::string error;
  };
  // yearCount must lie from 0 to 5000 and fileCounter from 1 to 50; positions 4999 with three
  // values would need elements up to 5001. A reading after writeOutBegun is refused with the
  // number of the reading's own line, one after the begun line.
  const Case cases[] = {
      {withLine(journal, "yearCount", "yearCount 5001"),
       "line " + lineOf("yearCount") + ": yearCount: \"5001\" is no whole number from 0 to 5000"},
      {withLine(journal, "woodPhase", "woodPhase 2"),
       "line " + lineOf("woodPhase") + ": woodPhase: \"2\" is no whole number from 0 to 1"},
      {withLine(journal, "yearCount", "yearcount 3"), "line " + lineOf("yearCount") + ": expected yearCount"},
      {withLine(journal, "startYear", "startYear"), "line " + lineOf("startYear") + ": startYear needs 1 value"},
      {withLine(journal, "seriesId", "seriesId \"ABC\""),
       "line " + lineOf("seriesId") + ": seriesId must be a quoted text of 8 characters"},
      {withLine(journal, "seriesId", "seriesId \"ABC01  \\q\""),
       "line " + lineOf("seriesId") + ": a quoted text is not closed or holds a wrong escape"},
      {withLine(journal, "seriesId", "seriesId \"ABC01  \\x 1\""),
       "line " + lineOf("seriesId") + ": a quoted text is not closed or holds a wrong escape"},
      {withLine(journal, "seriesId", "seriesId \"ABC01   "),
       "line " + lineOf("seriesId") + ": a quoted text is not closed or holds a wrong escape"},
      {withLine(journal, "readerMode", "readerMode mr"),
       "line " + lineOf("readerMode") + ": readerMode must be a quoted text of 2 characters"},
      {withLine(journal, "fileCounter", "fileCounter 51 0"),
       "line " + lineOf("fileCounter") + ": fileCounter: \"51\" is no whole number from 1 to 50"},
      {withLine(journal, "readings", "positions 4999 1 2 3"),
       "line " + lineOf("readings") + ": positions runs past element 5000"},
      {withLine(journal, "readings", "positions 1 1.5 x"),
       "line " + lineOf("readings") + ": positions: \"x\" is no number"},
      {withLine(journal, "readings", "positions 1"),
       "line " + lineOf("readings") + ": positions needs an index and values"},
      {journal + "reading 1.25\n", "line " + appended + ": a reading lower than the one before it"},
      {journal + "reading nan\n", "line " + appended + ": a reading that is no finite number"},
      {journal + "reading inf\n", "line " + appended + ": a reading that is no finite number"},
      {journal + "writeOutUndone\n", "line " + appended + ": writeOutUndone without a write-out"},
      {journal + "writeOutBegun \"a.raw\"\n",
       "line " + appended + ": writeOutBegun needs a name and a length per file"},
      {journal + "writeOutBegun \"a.raw\" 10\nreading 2\n",
       "line " + std::to_string(std::stoi(appended) + 1) + ": a reading inside a write-out"},
      {journal + "writeOutFile \"a.raw\"\n", "line " + appended + ": writeOutFile without a write-out"},
      {journal + "writeOutBegun \"a.raw\" 10\nwriteOutFile \"b.raw\"\n",
       "line " + std::to_string(std::stoi(appended) + 1) + ": writeOutFile of a file the write-out does not name"},
      {journal + "eading 2\n", "line " + appended + ": a line this program does not know: eading"},
      {journal + "\n", "line " + appended + ": a line this program does not know: \"\""},
  };
  for (const Case& c : cases) {
    RecoveredRun read;
    std::string error;
    EXPECT_FALSE(readJournal(c.text, &read, &error)) << c.error;
    EXPECT_EQ(c.error, error);
  }
}

TEST(JournalFormat, ASeriesFullOfReadingsTakesNoMore) {
  ProgramOptions options;
  std::string text = begunWith(options, 1000);
  // Readings 1, 2, up to 5000 give seriesCapacity rings of width 1.
  for (int k = 1; k <= seriesCapacity; ++k) text += readingLine(static_cast<float>(k));
  RecoveredRun read;
  std::string error;
  ASSERT_TRUE(readJournal(text, &read, &error)) << error;
  EXPECT_EQ(seriesCapacity, read.series->yearCount);
  // One reading more is refused with the number of the line it stands on.
  EXPECT_FALSE(readJournal(text + readingLine(6000.0f), &read, &error));
  EXPECT_EQ("line " + std::to_string(std::count(text.begin(), text.end(), '\n') + 1) +
                ": a reading beyond the series' room",
            error);
}

}  // namespace
}  // namespace rwm
