// The reader's results on every file of tests/data and on generated files
// that hold every reading rule's edge (line ends, byte-order mark, step-back,
// long lines, blanks, signs, out-of-range fields, heading lines, self-described
// series), compared with the results recorded in tests/files/reader_results.
// Any change in what the reader takes from a file shows here, down to the
// last bit of a value.
//
// On a difference the results read are written beside the test's working
// directory as reader_results/NAME.actual; after a change that is meant to
// alter the results, check the difference and copy that file over the
// recorded one.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/formats.h"
#include "files/data_file.h"
#include "files/file_series_table.h"
#include "files/trrw.h"
#include "support/script_terminal.h"
#include "support/temp_dir.h"

namespace rwm {
namespace {

using namespace std::string_literals;

// The source directory comes from the build as RWM_SOURCE_DIR, so the test data and the recorded
// results are found whatever the working directory is; only the .actual files go under the working
// directory.
const std::string sourceDir = RWM_SOURCE_DIR;

// Printable ASCII as it stands; every other byte, the backslash and the quote
// as \xHH, so that the recorded results are plain text.
std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    // Bytes 32 to 126 pass through except the backslash and the quote; a tab (9) becomes \x09 and
    // a byte 0xE9 becomes \xE9. Escaping the backslash keeps a text that already holds a literal
    // backslash-x apart from an escaped byte, and escaping the quote keeps quoted fields from
    // ending early.
    if (byte >= 32 && byte < 127 && c != '\\' && c != '"') {
      out += c;
    } else {
      // Eight bytes hold the four characters of \xHH and the terminating zero; the cast to
      // unsigned char above keeps the value to two hex digits.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return out;
}

// A text field: its length and its text without the trailing blanks.
std::string field(const std::string& text) {
  // Only spaces are trimmed, so a trailing tab still shows; an empty or all-blank text gives npos
  // and prints as "" while the bracketed length keeps the full size, e.g. an 80-blank title prints
  // as [80] "".
  size_t end = text.find_last_not_of(' ');
  return "[" + std::to_string(text.size()) + "] \"" +
         escaped(end == std::string::npos ? "" : text.substr(0, end + 1)) + "\"";
}

// Every bit of a float: %.9g reads back as the same float.
std::string exact(float value) {
  char text[32];
  // Nine significant digits are enough for any float to read back to the same bits, so 0.1f prints
  // as 0.100000001 and a change in its last bit changes the text.
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

struct Digest {
  // 64-bit FNV-1a: the start value is the offset basis, and each byte is XORed in and then
  // multiplied by the prime, the product wrapping modulo 2^64. With no bytes added, the text is
  // the offset basis itself.
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  void add(const void* data, size_t size) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  }
  std::string text() const {
    char out[24];
    // Zero-padded to sixteen hex digits, so every digest has the same width; 24 bytes leave room
    // for the terminating zero.
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
    return out;
  }
};

// Short series in full; longer ones by their first and last values and a
// digest of every value's bits.
constexpr int listedInFull = 24;

// Up to 24 values are shown one by one. Above that come the first five, the last five and a digest
// of the raw bytes of all count values, so a change anywhere in a 5003-value series shows even
// though only positions 1-5 and 4999-5003 are printed. The digest hashes the bytes in memory: for
// floats it tells -0 from 0 and any changed bit, and for ints it follows the platform's int size
// and byte order. Callers pass only a positive count.
template <typename T, typename Show>
std::string valueList(const char* what, const T* values, int count, Show show) {
  std::ostringstream out;
  out << "  " << what << " " << count << ":";
  if (count <= listedInFull) {
    for (int i = 0; i < count; ++i) out << " " << show(values[i]);
  } else {
    Digest digest;
    digest.add(values, sizeof(T) * static_cast<size_t>(count));
    for (int i = 0; i < 5; ++i) out << " " << show(values[i]);
    out << " ...";
    for (int i = count - 5; i < count; ++i) out << " " << show(values[i]);
    out << " digest " << digest.text();
  }
  out << "\n";
  return out.str();
}

// Each screen line is framed between bars so that leading and trailing blanks stay visible.
// getline drops the line ends, so a screen whose last line has none gets the extra note, and an
// empty screen adds nothing.
std::string screenText(const std::string& screen) {
  std::string out;
  std::istringstream lines(screen);
  std::string line;
  while (std::getline(lines, line)) out += "  screen |" + escaped(line) + "|\n";
  if (!screen.empty() && screen.back() != '\n') out += "  (no line end)\n";
  return out;
}

// The four named statuses give their names; any other value of the enum prints as "?".
const char* statusName(TrrwStatus status) {
  switch (status) {
    case TrrwStatus::Ok:
      return "Ok";
    case TrrwStatus::TooManyHeadingLines:
      return "TooManyHeadingLines";
    case TrrwStatus::UnknownMode:
      return "UnknownMode";
    case TrrwStatus::WriteFailed:
      return "WriteFailed";
  }
  return "?";
}

// Both arrays are created with make_unique in readCalls, so they live on the heap rather than in
// the function's frame.
struct ReaderArrays {
  SeriesArray values;
  DepthArray depths;
};

// Every trrw call on the file until the end, with what each call leaves in
// its parameters, on the screen and on the listing; then the file's own state.
std::string readCalls(const std::string& path, const std::string& mode) {
  std::ostringstream out;
  out << "== read " << mode << "\n";
  DataFile file;
  std::string error;
  // A file that cannot be opened ends the section with the error text, so a missing or unreadable
  // file still gives a result to compare instead of stopping the test.
  if (!file.open(path, DataFile::Access::Read, &error)) return out.str() + "  open failed: " + error + "\n";
  auto arrays = std::make_unique<ReaderArrays>();
  ScriptTerminal terminal;
  Dialogue screen(terminal);
  std::string listing;
  TrrwParams params;
  params.mode = mode;
  params.listingFile = &listing;
  // The copy starts from the params' own text lines, so a text line is printed only for a call
  // that changed it from what was last shown.
  std::array<std::string, 3> shownTextLines = params.textLines;
  // Offsets into the screen and the listing, up to which earlier calls have already printed, so
  // each call's block shows only the output that call added.
  size_t screenSeen = 0, listingSeen = 0;
  // The loop stops once trrw leaves callCounter at -999, or after 1000 calls, so a reader that
  // never sets -999 still ends the test, with 1000 call blocks in the results.
  for (int call = 1; params.callCounter != -999 && call <= 1000; ++call) {
    // The id is reset to eight blanks before every call, so an id left by the previous call is not
    // printed again as this call's.
    params.seriesId = std::string(8, ' ');
    TrrwResult result = trrw(params, arrays->values, arrays->depths, file, screen);
    out << "call " << call << ": " << statusName(result.status) << (result.truncated ? ", truncated" : "")
        << (result.message.empty() ? "" : ", \"" + escaped(result.message) + "\"") << "\n";
    out << "  id \"" << escaped(params.seriesId) << "\" first " << params.firstYear << " count "
        << params.count << " calls " << params.callCounter << " precision " << params.precision << "\n";
    if (params.title.find_first_not_of(' ') != std::string::npos)
      out << "  title " << field(params.title) << "\n";
    for (int k = 0; k < 3; ++k)
      if (params.textLines[k] != shownTextLines[k])
        out << "  text line " << k + 1 << " " << field(params.textLines[k]) << "\n";
    shownTextLines = params.textLines;
    out << screenText(terminal.screen().substr(screenSeen));
    screenSeen = terminal.screen().size();
    if (listing.size() > listingSeen) out << "  listing |" << escaped(listing.substr(listingSeen)) << "\n";
    listingSeen = listing.size();
    // Values are printed only for a positive count, and depths only in mode "ir"; the depths are
    // shown as plain ints.
    if (params.count > 0) {
      out << valueList("values", arrays->values.data(), params.count, exact);
      if (mode == "ir")
        out << valueList("depths", arrays->depths.data(), params.count, [](int d) { return d; });
    }
  }
  // The file's own state closes the section: whether it failed and with what error, the line end
  // it reports, escaped so that CR and LF show as \x0D and \x0A, and whether its last line lacked
  // a line end.
  out << "end: " << (file.failed() ? "failed \"" + escaped(file.error()) + "\"" : "not failed")
      << ", line end \"" << escaped(file.lineEnd()) << "\", "
      << (file.endsWithoutLineEnd() ? "last line unended" : "last line ended") << "\n";
  return out.str();
}

// The file loaded into a table as the edit and append flows load it.
std::string loadTable(const std::string& path, const std::string& mode) {
  std::ostringstream out;
  out << "== load " << mode << "\n";
  DataFile file;
  std::string error;
  if (!file.open(path, DataFile::Access::Read, &error)) return out.str() + "  open failed: " + error + "\n";
  auto table = std::make_unique<FileSeriesTable>();
  ScriptTerminal terminal({""});
  Dialogue screen(terminal);
  LoadResult result = loadFileSeries(file, *table, screen, mode);
  // One line gives whether the load was refused, with its message, and the counts of series kept,
  // dropped and shortened; then comes one line per series.
  out << "  " << (result.ok ? "ok" : "refused \"" + escaped(result.message) + "\"") << ", "
      << table->fileSeriesCount << " series, " << result.seriesDropped << " dropped, "
      << result.seriesShortened << " shortened\n";
  Digest digest;
  // Series are numbered from 1 to fileSeriesCount. Every series' widths go into one digest, each
  // hashed over its own count of floats, so a series with a count of 0 adds nothing and a change
  // in any width changes the single digest line.
  for (int k = 1; k <= table->fileSeriesCount; ++k) {
    out << "  " << k << " \"" << escaped(table->tableIds(k)) << "\" " << table->tableFirstYears(k) << ".."
        << table->tableLastYears(k) << " count " << table->tableCounts(k) << " prec " << table->PREC(k)
        << "\n";
    if (table->tableCounts(k) > 0)
      digest.add(table->tableWidths(k).data(), sizeof(float) * static_cast<size_t>(table->tableCounts(k)));
  }
  out << "  widths digest " << digest.text() << "\n";
  out << screenText(terminal.screen());
  return out.str();
}

// Each file gives three sections in this order: read call by call in mode "mr", read again in mode
// "ir", then loaded into a table in mode "mr".
std::string results(const std::string& path) {
  return readCalls(path, "mr") + readCalls(path, "ir") + loadTable(path, "mr");
}

// ---- Generated files -------------------------------------------------------

const std::string bom = "\xEF\xBB\xBF";

// The id takes columns 1-8, the year 9-12, and each value six columns after that, the layout every
// generated line keeps. ABC01 begins at 1987, mid-decade, and ends on 999 after its value for
// 2000; DEF02 begins at year -3 and ends on -9999.
const std::string twoSeries =
    "Heading of a generated site\n"
    "ABC01   1987   123    57   200\n"
    "ABC01   1990   100   106    35    42    50    61    70    81    90   101\n"
    "ABC01   2000   112   999\n"
    "DEF02     -3  1000  2000  3000\n"
    "DEF02      0  4000 -9999\n";

// A decadal line of ten values from `year`.
std::string decade(const std::string& id, int year, int base) {
  // Twelve columns of id and year, then ten six-column values base, base+7, ..., base+63, 72
  // columns in all; decade("LONG", 2000, 10) holds 10, 17, ..., 73.
  std::string line = padRight(id, 8) + formatInt(year, 4);
  for (int k = 0; k < 10; ++k) line += formatInt(base + 7 * k, 6);
  return line;
}

// A series of `years` values from year 1000, its lines ended by `end`.
std::string longSeries(const std::string& id, int years, const std::string& end, const std::string& stop) {
  std::string text;
  int year = 1000;
  // Whole ten-value lines run while they fit within the count, each starting at a year ending in 0
  // with year % 97 as its base. The last line starts at the year reached and holds the values
  // left, 10 + year % 89 each, then the stop value. For 5003 years the decades run 1000-5990 and
  // the last line starts at 6000 with three values; for 5000 it holds only the stop value.
  for (; year + 10 <= 1000 + years; year += 10) text += decade(id, year, year % 97) + end;
  text += padRight(id, 8) + formatInt(year, 4);
  for (; year < 1000 + years; ++year) text += formatInt(10 + year % 89, 6);
  return text + formatInt(std::stoi(stop), 6) + end;
}

// Blank lines (passed over by the reader) with a one-line series now and
// then, until `text` reaches near `offset`, then a blank line so long that the
// next byte appended lands exactly at `offset`.
void fillTo(std::string& text, size_t offset, const std::string& end) {
  // Ordinary lines are 72 blanks; every 200th is a one-line FILL series with the line number as
  // its value. The loop stops with one to two lines of room left, and the last blank line is
  // padded to fill that room exactly, so text must start well below offset for the padding length
  // to stay positive.
  for (int line = 1; text.size() + 2 * (72 + end.size()) < offset; ++line)
    text += (line % 200 == 0 ? "FILL    2000" + formatInt(line, 6) + "   999" : spaces(72)) + end;
  text += spaces(offset - text.size() - end.size()) + end;
}

// Exactly 80 columns, with a hash in column 80; every self-described series below starts with this
// line.
const std::string selfDescribedTitle = padRight("Self-described series of a generated site", 79) + "#";

// The count line: the value count in columns 3-10, the first year in 13-20,
// the layout text from column 23.
std::string countLine(const std::string& count, const std::string& year, const std::string& layout) {
  // Count and year are each right-aligned in eight columns, so neither may be longer than eight
  // characters. countLine("3", "1900", "(10F8.3)") gives n, a blank, seven blanks and 3 in columns
  // 3-10, two blanks, four blanks and 1900 in columns 13-20, two blanks, and the layout from
  // column 23.
  return "n " + std::string(8 - count.size(), ' ') + count + "  " + std::string(8 - year.size(), ' ') + year +
         "  " + layout;
}

struct EdgeFile {
  std::string name;
  std::string content;
};

// The files come back in the order they are added, and GeneratedEdgeFiles writes their results in
// that order, so adding a file in the middle moves every later section of generated.txt.
std::vector<EdgeFile> edgeFiles() {
  std::vector<EdgeFile> files;
  auto add = [&](const std::string& name, const std::string& content) { files.push_back({name, content}); };

  // Line ends, with and without a last line end and a byte-order mark.
  const std::pair<const char*, const char*> ends[] = {
      {"lf", "\n"}, {"crlf", "\r\n"}, {"cr", "\r"}, {"crcrlf", "\r\r\n"}, {"lfcr", "\n\r"}};
  // Each line end gives three files: twoSeries passed through withLineEnds with that end, the same
  // without its last line end, and the same behind a byte-order mark.
  for (const auto& [name, end] : ends) {
    std::string text = withLineEnds(twoSeries, end);
    add(std::string("line ends ") + name, text);
    // Dropping strlen(end) bytes removes exactly the last line end, one to three bytes.
    add(std::string("line ends ") + name + ", last unended", text.substr(0, text.size() - std::strlen(end)));
    add(std::string("line ends ") + name + ", byte-order mark", bom + text);
  }
  // A lone CR, CR LF, CR CR LF, LF, an empty line and a closing CR CR all appear in one file.
  add("line ends mixed",
      "Heading\r\nABC01   1987   123    57   200\rABC01   1990   100\r\r\n"
      "ABC01   1990   100   999\n\nDEF02   2000    10   999\r\r");
  add("lone cr pairs", "Heading\r\r\rABC01   2000   100   999\r\r\r\nDEF02   2000   200   999");
  add("empty", "");
  add("byte-order mark only", bom);
  add("byte-order mark twice", bom + bom + "ABC01   2000   100   999\n");
  // The literal is split here because A, B and C are hex digits and would otherwise be read into
  // the \xBB escape.
  add("byte-order mark cut short",
      "\xEF\xBB"
      "ABC01   2000   100   999\n");
  add("byte-order mark inside", "ABC01   2000   100   999\n" + bom + "DEF02   2000   100   999\n");
  add("line ends only", "\n\r\n\r\r\n\r\n\n");

  // Line ends across the reader's blocks, at several block sizes.
  for (size_t boundary : {size_t(4096), size_t(65536), size_t(131072)}) {
    const std::string at = " at " + std::to_string(boundary);
    for (const auto& [name, end] : ends) {
      const std::string line = "EDGE    2000   100   200   300";
      const size_t endLength = std::strlen(end);
      // the line end's first byte is the last byte before the boundary
      std::string split = "Heading" + std::string(end);
      // The line is 30 bytes, so filling to boundary - 31 puts its last byte at boundary - 2 and
      // the line end's first byte at boundary - 1. At 4096, the line runs from 4065 to 4094 and
      // the end starts at 4095.
      fillTo(split, boundary - 1 - line.size(), end);
      split += line + end + "EDGE    2010   400   999" + end;
      add(std::string("line end ") + name + " split" + at, split);
      if (endLength == 1) continue;  // "split" already ends right before the boundary
      // the line end ends right before the boundary; the next line begins on it
      std::string before = "Heading" + std::string(end);
      // For CR LF at 4096, the fill reaches 4064, the line takes 4064-4093, and CR LF sits at
      // 4094-4095.
      fillTo(before, boundary - endLength - line.size(), end);
      before += line + end + "EDGE    2010   400   999" + end;
      add(std::string("line end ") + name + " before" + at, before);
    }
    // CR CR LF split after its second byte
    std::string crcr = "Heading\n";
    // The filler lines also end in CR CR LF. At 4096, the line starts at 4064, its CRs are at 4094
    // and 4095, and the LF is at 4096, the first byte past the boundary.
    fillTo(crcr, boundary - 2 - 30, "\r\r\n");
    crcr += "EDGE    2000   100   200   300\r\r\nEDGE    2010   400   999\r\r\n";
    add("line end crcrlf split after two" + at, crcr);
    // a self-described series whose title line runs across the boundary and
    // is read again after the step back
    std::string stepBack = "Heading\n";
    // The 19-byte EDGE line ends at boundary - 22, so the 80-column title starts at boundary - 21
    // and crosses the boundary 21 bytes in.
    fillTo(stepBack, boundary - 40, "\n");
    stepBack += "EDGE    2000   999\n" + selfDescribedTitle + "\n" + countLine("3", "1900", "(10F8.3)") +
                "\n   1.234   0.567   2.000\nNEXT    2000    50   999\n";
    add("step back across the boundary" + at, stepBack);
    std::string onBoundary = "Heading\n";
    // Here the 19-byte EDGE line ends right before the boundary, so the title line begins on it;
    // the later lines end in CR LF, and the count line holds a negative year.
    fillTo(onBoundary, boundary - 19, "\n");
    onBoundary += "EDGE    2000   999\n" + selfDescribedTitle + "\r\n" + countLine("2", "-20", "(2F8.0)") +
                  "\r\n     100     200\r\n";
    add("step back on the boundary" + at, onBoundary);
    // the byte-order mark shifts every offset by three
    add("byte-order mark, cr lf" + at, bom + crcr);
  }

  // Long lines: cut at 80 columns, however long.
  add("long data line", decade("LONG", 2000, 10) + std::string(200, '7') + "\nLONG    2010   999\n");
  // The heading alone is longer than 65536 bytes, one of the boundaries tested above.
  add("long heading line",
      std::string(70000, 'H') + "\r\n" + decade("LONG", 2000, 10) + "\r\nLONG    2010   999\r\n");
  // 200000 unended bytes, longer than any boundary tested above.
  add("very long unended line", "ABC01   2000   100   999\n" + std::string(200000, 'x'));
  add("line of exactly 80 columns",
      padRight("ABC01   2000   100   999", 80) + "\nDEF02   2000   200   999\n");
  add("line of 79 columns and a hash",
      padRight("ABC01   2000   100   999", 79) + "#\nDEF02   2000   200   999\n");
  add("label with a hash in column 80",
      "ABC01   2005   100   200   300   999" + spaces(37) + "North slope #1\nDEF02   2000   200   999\n");

  // Blanks.
  add("blank lines and blank years",
      "\n        \n    \t   \nABC01       \nABC01            100   200\n"
      "ABC01   2000   100          300   400   999\n");
  add("blanks and tabs inside fields",
      "ABC01   2000     1 2  1\t3 \t\t\t   \t 4    5  999\n"
      "DEF02   20 0   100   999\nGHI03  2 0 0   100   999\n");
  add("short lines read as blanks",
      "ABC01   2000\nABC01   2010  100\nABC01   2020   100     5\nX 2030\n999\n"
      "ABC01   2030   999\n");
  add("tabs as the year", "ABC01   \t\t\t\t   100   999\nDEF02   2000   200   999\n");

  // Signs.
  add("signs",
      "ABC01   2000  +123  -123  - 12  + 12    -0    +0  -  9  +  9   +10    -1\n"
      "ABC01   2010   999\n");
  add("stop markers with signs and blanks",
      "A       2000   100- 9999\nB       2000   100-09999\nC       2000   100  +999\nD       2000   100 "
      "+0999\n"
      "E       2000   100  9 99\n");
  add("refused signs",
      "ABC01   2000     -\nABC01   2000     +\nABC01   2000   +-1\nABC01   2000   --1\nABC01   2000    1-\n"
      "ABC01   2000  12+3\nDEF02   2000   100   999\n");
  add("signed years",
      "ABC01   +200   100   999\nDEF02   -200   100   999\nGHI03   - 20   100   999\n"
      "JKL04  -2000   100   999\nMNO05 -20000   100   999\nPQR06    -0    100   999\n");

  // Out-of-range fields and values next to the stop markers.
  add("large values", "ABC01   2000999999-99999   998  1000 -9998-10000999999 99999  9999 -9999\n");
  // The year field is columns 9-12, so the minus of -9999 falls in column 8 and -99999 reaches
  // into column 7, both inside the id's columns.
  add("years at the field's ends",
      "A       9999   100   999\nB      -9999   100   999\nC     -99999   100   999\n"
      "D       -999   100   999\nE      12345   100   999\nF          0   100   999\n"
      "G         -1   100   999\nH        -10   100   999\nI      -1000   100   999\n");
  // Each line has twelve columns before its first value, so the minus stands in column 7, 8, 1 and
  // 3 of the id in turn.
  add("ids with a minus",
      "ABCDEF-11990   100   999\nABCDEFG-1990   100   999\n-BCDEFGH1990   100   999\n"
      "AB-DEFGH1990   100   999\n");
  // X's first line holds seven values from 1995, two past 1999; Y's holds two from 1999, one past;
  // Z's holds ten from 1990, exactly one decade.
  add("first line to its decade's end",
      "X       1995    10    20    30    40    50    60    70\nX       2000    60   999\n"
      "Y       1999    10    20\nY       2000   999\nZ       1990    10    20    30    40    50    60    70"
      "    80    90   100\nZ       2000   999\n");
  add("stop markers",
      "A       2000   999\nB       2000   100 -9999\nC       2000   100   999 -9999\n"
      "D       2000   100 -9999   999\nE       2000  -999  9999  -998\nE       2010   999\n");
  add("missing stop marker runs into the next series",
      "A       2000    10\nB       2001    20   999\nC       2000   300\n");
  add("missing stop marker at the end",
      "A       2000    10    20    30    40    50    60    70    80    90   100\n"
      "A       2010   110");
  // The s suffix makes the whole joined literal a std::string, so the NUL byte after GHI03's 1
  // stays in the content. The literals are split after \x00 and \xE9 so that the 0 after each is
  // not read into the escape as another hex digit.
  add("letters and other bytes in fields",
      "ABC01   2000   1O0   999\nABC01   2000   100   999\nDEF02   2000 \x01\x02\x03   999\n"
      "GHI03   2000   1\x00"
      "0   999\n"s
      "JKL04   20\xE9"
      "0   100   999\nMNO05   2000   100   999\n");
  // 500 decade lines and a last line from 6000 with three values, then -9999. In the next file
  // FULL1 ends at byte 37020 (500 lines of 74 bytes and a 20-byte last line), so FULL2 crosses
  // 65536.
  std::string series5003 = longSeries("LONG", 5003, "\n", "-9999");
  add("series longer than the capacity", series5003 + "NEXT    2000   100   999\n");
  // the second series runs across the end of the first 64 KiB
  add("series of the capacity",
      longSeries("FULL1", 5000, "\r\n", "999") + longSeries("FULL2", 5000, "\r\n", "-9999"));
  std::string many;
  // 103 one-line series, S1 to S103, each with its own number as its only value.
  for (int k = 1; k <= 103; ++k)
    many += padRight("S" + std::to_string(k), 8) + "2000" + formatInt(k, 6) + "   999\n";
  add("more series than the table holds", many);

  // The index layout: ten slots of a 4-column value and a 3-column depth.
  auto indexLine = [](const std::string& head, const std::vector<std::string>& slots) {
    std::string line = head;
    for (const std::string& slot : slots) line += slot;
    return line + "\n";
  };
  const std::string filler = "9990  0";
  // A slot splits into four columns of value and three of depth: "1001999" gives 1001 and 999,
  // "99991 1" gives 9999 and "1 1", and "10 0 1 " gives "10 0" and " 1 ".
  add("index layout",
      "HEAD   1 Index file\n" +
          indexLine("IDX1  1995", {filler, filler, filler, filler, filler, "1000  1", " 998 12", "  -5  3",
                                   "+100 +4", "10 0 1 "}) +
          indexLine("IDX1  2000", {"   0   ", "       ", "1001999", "9989  1", "9990  1"}) +
          indexLine("IDX2  2000", {"1000  1", "99991 1"}) + indexLine("IDX3 -1000", {"1000  1", "9990  0"}) +
          indexLine("IDX4-12000", {"1000  1", "9990  0"}) + indexLine("IDX5 -  12", {"1000  1", "9990  0"}) +
          indexLine("IDX6  2000", {"10O0  1"}) + indexLine("IDX6      ", {"1000  1"}) +
          indexLine("IDX7  2000", {"1000  1", "1100  2"}));

  // Heading lines.
  std::string headings;
  for (int i = 1; i <= 25; ++i) headings += "heading line " + std::to_string(i) + "\n";
  // The 25 lines stand before twoSeries without its own heading, so the file holds exactly 25
  // heading lines.
  add("twenty-five heading lines", headings + twoSeries.substr(twoSeries.find('\n') + 1));
  add("twenty-six heading lines", headings + "heading line 26\n" + twoSeries);
  add("heading lines between and inside series",
      "first heading\nABC01   1990   100   200\nA heading inside a series\nABC01   2000   300   999\n"
      "heading between\nsecond heading between\nthird heading between\nfourth heading between\n"
      "DEF02   2000   400   999\ntrailing heading\n");
  // escaped() turns the ESC, BEL, tab and non-ASCII bytes into \xHH in the results, so these bytes
  // never reach the recorded text raw.
  add("heading lines with control bytes",
      "\x1B]0;title\x07 heading with escapes\x1B[2J\nheading\twith\ttabs\nlatin-1 \xE9t\xE9 UTF-8 "
      "\xC3\xA9t\xC3\xA9\n"
      "ABC01   2000   100   999\n");
  add("heading line with a hash after a series",
      "ABC01   2000   100   999\n" + selfDescribedTitle + "\nDEF02   2000   100   999\n");

  // Self-described series.
  const std::string values12 =
      "   1.234   0.567   2.000   0.999   1.063   0.350   0.420   0.500   0.610   0.700\n"
      "   0.810   0.900\n";
  // Twelve values under (10F8.3), ten eight-column values on the first line and two on the next,
  // followed by an ordinary series.
  add("self-described series", selfDescribedTitle + "\nsecond title line\n" +
                                   countLine("12", "1900", "(10F8.3)") + "\n" + values12 +
                                   "ABC01   2000   100   999\n");
  // The count line's leading n becomes x, and values12 still follows it.
  add("self-described series, count line without n",
      selfDescribedTitle + "\n" + countLine("12", "1900", "(10F8.3)").replace(0, 1, "x") + "\n" + values12);
  // The layouts, in turn: a one-column skip, integers with signs, wider fields with E and D
  // exponents, a lower-case e, and a 40-column skip before a third field that the count of 2 never
  // reaches.
  add("self-described layouts",
      selfDescribedTitle + "\n" + countLine("4", "-50", "(1X,9F8.3)") +
          "\n    1.5     2.5    3.50      400\n" + selfDescribedTitle + "\n" +
          countLine("3", "10", "(10I6)") + "\n   100  -200    +3\n" + selfDescribedTitle + "\n" +
          countLine("3", "10", "(8F10.2)") + "\n       150      1.5E2      1.5D1\n" + selfDescribedTitle +
          "\n" + countLine("2", "10", "(2e10.3)") + "\n 1.234E+01    -5E-01\n" + selfDescribedTitle + "\n" +
          countLine("2", "10", "(2F8.3,40X,F4.1)") + "\n   1.000   2.000\n");
  // Three series under one layout: a field of letters; 1E+39 and 1E+45, beyond the largest finite
  // float (about 3.4E+38); and a count of 3 with only one value given.
  add("self-described errors",
      selfDescribedTitle + "\n" + countLine("3", "1900", "(10F8.3)") + "\n   1.234   abcde   2.000\n" +
          selfDescribedTitle + "\n" + countLine("3", "1900", "(10F8.3)") + "\n   1.234   1E+39   1E+45\n" +
          selfDescribedTitle + "\n" + countLine("3", "1900", "(10F8.3)") + "\n   1.234\n");
  // Counts of 0, of -5, and of +2 with the year " 19 00" holding a blank, then 99999999 filling
  // all eight count columns with only two values after it.
  add("self-described counts", selfDescribedTitle + "\n" + countLine("0", "1900", "(10F8.3)") + "\n" +
                                   selfDescribedTitle + "\n" + countLine("-5", "1900", "(10F8.3)") + "\n" +
                                   selfDescribedTitle + "\n" + countLine("+2", " 19 00", "(10F8.3)") +
                                   "\n   1.000   2.000\n" + selfDescribedTitle + "\n" +
                                   countLine("99999999", "1900", "(1F8.3)") + "\n   1.000\n   2.000\n");
  // A line starting with n that has no numbers, a line with no layout, a layout without
  // parentheses, and one missing its closing parenthesis.
  add("self-described, no count line", selfDescribedTitle + "\nn  no count here\ncount line (no layout)\n" +
                                           countLine("2", "1900", "F8.3") + "\n" +
                                           countLine("2", "1900", "(F8.3") + "\n");
  // The layout holds a Q; its values and an ordinary series follow.
  add("self-described, layout refused", selfDescribedTitle + "\n" + countLine("2", "1900", "(2Q8.3)") +
                                            "\n   1.000   2.000\nABC01   2000   100   999\n");
  std::string longSelf = selfDescribedTitle + "\n" + countLine("5003", "1", "(10F8.3)") + "\n";
  // The values cycle from 0.000 to 0.976 in eight columns, ten to a line; 5003 = 500 * 10 + 3, so
  // the last line holds three values and has no line end until the "\n" added below.
  for (int i = 0; i < 5003; ++i) longSelf += formatFixed(0.001 * (i % 977), 8, 3) + (i % 10 == 9 ? "\n" : "");
  add("self-described series longer than the capacity", longSelf + "\nABC01   2000   100   999\n");
  return files;
}

// ---- Comparison ------------------------------------------------------------

std::string expectedPath(const std::string& name) {
  // The recorded results sit in the source tree under tests/files/reader_results, one file per
  // name.
  return sourceDir + "/tests/files/reader_results/" + name;
}

std::string readWhole(const std::string& path, bool* found) {
  // Opened in binary mode so that bytes, CR included, compare exactly as stored; when the file
  // cannot be opened, found is false and the text is empty.
  std::ifstream in(path, std::ios::binary);
  *found = static_cast<bool>(in);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first line where the two texts differ, with its neighbours.
std::string firstDifference(const std::string& expected, const std::string& actual) {
  // Lines are taken from both texts in step; the first line that differs, or where one text ends
  // first, is reported with the recorded line before it as context.
  std::istringstream e(expected), a(actual);
  std::string el, al, previous;
  for (int line = 1;; ++line) {
    bool more = static_cast<bool>(std::getline(e, el));
    bool moreActual = static_cast<bool>(std::getline(a, al));
    if (!more && !moreActual) return "";
    if (!more || !moreActual || el != al)
      return "line " + std::to_string(line) + " (after \"" + previous +
             "\")\n  recorded: " + (more ? el : "<end>") + "\n  read now: " + (moreActual ? al : "<end>");
    previous = el;
  }
}

void compareWithRecorded(const std::string& name, const std::string& actual) {
  bool found = false;
  const std::string expected = readWhole(expectedPath(name), &found);
  // A recorded file that matches ends the check, with nothing written.
  if (found && expected == actual) return;
  // The .actual file is written in binary mode, into a reader_results directory created under the
  // working directory if needed, so its bytes are exactly what was compared.
  std::filesystem::create_directories("reader_results");
  const std::string actualPath = std::filesystem::absolute("reader_results/" + name + ".actual").string();
  std::ofstream(actualPath, std::ios::binary) << actual;
  // ADD_FAILURE does not stop the test, so every data file is still compared after one of them
  // differs.
  if (!found)
    ADD_FAILURE() << "no recorded results " << expectedPath(name) << "; the results read are in "
                  << actualPath;
  else
    ADD_FAILURE() << name << " differs from the recorded results at " << firstDifference(expected, actual)
                  << "\nthe results read are in " << actualPath;
}

// Each data file's three sections go to NAME.txt among the recorded results; tn013.crn alone also
// gets a table load in mode "ir". A missing data file fails at once through ASSERT_TRUE, ending
// this test.
TEST(ReaderResults, EveryFileOfTheTestData) {
  const char* const dataFiles[] = {"wa082.rwl",   "co021.rwl",    "brit039.rwl",
                                   "turk044.rwl", "TTHH_raw.txt", "tn013.crn"};
  for (const char* name : dataFiles) {
    const std::string path = sourceDir + "/tests/data/" + name;
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    std::string actual = "# " + std::string(name) + "\n" + results(path);
    if (std::string(name) == "tn013.crn") actual += loadTable(path, "ir");
    compareWithRecorded(std::string(name) + ".txt", actual);
  }
}

TEST(ReaderResults, GeneratedEdgeFiles) {
  // Every generated file is written under the same name, "edge", in one temporary directory, each
  // overwriting the one before, and all their sections collect in generated.txt.
  ScopedTempDir dir(false);
  std::string actual;
  for (const EdgeFile& edge : edgeFiles()) {
    dir.write("edge", edge.content);
    Digest digest;
    digest.add(edge.content.data(), edge.content.size());
    // the digest of the content shows when a generated file itself changes
    actual += "# " + edge.name + " (" + std::to_string(edge.content.size()) + " bytes, " + digest.text() +
              ")\n" + results(dir.file("edge"));
  }
  compareWithRecorded("generated.txt", actual);
}

}  // namespace
}  // namespace rwm
