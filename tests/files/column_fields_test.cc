#include "files/column_fields.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/replies.h"

namespace rwm {
namespace {

// Bytes that sit at the edges of the fast reading's tests: the blank and the
// bytes that become digits when a blank would ('!', ')'), the neighbours of
// the digits ('/', ':'), signs, a tab, a NUL, and a byte that carries into its
// neighbour when six is added.
const std::string edgeBytes = std::string(" !)/09:-+\t\xFA") + '\0';

// Every field over `alphabet` of `width` columns, at the end of a line and
// inside one, read in place as the rules read it alone.
void expectEveryFieldAsTheRules(const std::string& alphabet, size_t width) {
  std::string field(width, ' ');
  std::vector<size_t> digit(width, 0);
  for (;;) {
    for (size_t i = 0; i < width; ++i) field[i] = alphabet[digit[i]];
    long expected = -7;
    const bool number = columnNumber(field, &expected);
    for (const std::string& line : {"ID      " + field, "ID      " + field + "12345678"}) {
      long value = -7;
      ASSERT_EQ(number, fieldNumber(line, 9, 8 + width, &value)) << "[" << field << "]";
      ASSERT_EQ(expected, value) << "[" << field << "]";
    }
    size_t i = 0;
    while (i < width && ++digit[i] == alphabet.size()) digit[i++] = 0;
    if (i == width) return;
  }
}

TEST(ColumnFields, EveryFieldReadsAsTheRulesReadIt) {
  expectEveryFieldAsTheRules(edgeBytes, 6);  // the values of a ring-width line
  expectEveryFieldAsTheRules(edgeBytes, 4);  // years and index values
  expectEveryFieldAsTheRules(" 1-+x", 7);
  expectEveryFieldAsTheRules(" 9-\t", 3);
}

TEST(ColumnFields, FieldsBeyondTheLineAreBlanks) {
  struct Case {
    const char* line;
    size_t first, last;
    bool number;
    long value;
  };
  const Case cases[] = {
      {"ID      1990   123", 13, 18, true, 123},
      {"ID      1990   123", 19, 24, true, 0},
      {"ID      1990   12", 13, 18, true, 12},
      {"ID      1990    -", 13, 18, false, -7},
      {"ID      1990", 9, 12, true, 1990},
      {"ID", 9, 12, true, 0},
      {"1990", 1, 4, true, 1990},
      {"  -9", 1, 4, true, -9},
  };
  for (const Case& c : cases) {
    long value = -7;
    EXPECT_EQ(c.number, fieldNumber(c.line, c.first, c.last, &value)) << c.line;
    EXPECT_EQ(c.value, value) << c.line;
  }
}

// Lines of ten value fields each drawn from plain fields and from fields the
// rules read otherwise: every line the whole-line reading takes holds only
// numbers, each the value the field alone reads as.
TEST(ColumnFields, AWholeLineIsReadOnlyWhenEveryFieldIsPlain) {
  const std::vector<std::string> plain = {"   123", "  1234", "999999", "     0",
                                          "      ", "000012", "    99"};
  const std::vector<std::string> other = {"  -123",  " -9999", "  +123", "  1 23", "123   ",
                                          "   12 ",  "   1!3", "  )123", "  12:3", "  12/3",
                                          "\t  123", "   x12", "  ! 12"};
  std::mt19937 random(13);
  int wholeLines = 0;
  for (int round = 0; round < 20000; ++round) {
    const bool allPlain = round % 2 == 0;
    const unsigned surelyOther = random() % 10;  // in the other lines, at least this field
    std::string line = "ID      1990";
    for (unsigned k = 0; k < 10; ++k) {
      const bool otherField = !allPlain && (k == surelyOther || random() % 4 == 0);
      const std::vector<std::string>& pick = otherField ? other : plain;
      line += pick[random() % pick.size()];
    }
    if (round % 3 == 0) line += "  tag";
    long values[10];
    const bool whole = plainDecadalValues(line, values);
    EXPECT_EQ(allPlain, whole) << line;
    if (!whole) continue;
    ++wholeLines;
    for (size_t k = 0; k < 10; ++k) {
      long alone = -7;
      ASSERT_TRUE(columnNumber(line.substr(12 + 6 * k, 6), &alone)) << line;
      ASSERT_EQ(alone, values[k]) << line << " field " << k + 1;
    }
  }
  EXPECT_EQ(10000, wholeLines);
  long values[10];
  EXPECT_FALSE(plainDecadalValues("ID      1990   123   456", values));  // not a full line
}

}  // namespace
}  // namespace rwm
