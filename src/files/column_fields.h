#pragma once
// The numeric fields of a data file's line, read in place. The rules are those
// of columnNumber (blanks anywhere passed over, an optional sign, digits, a
// blank field 0); a line is read as it stands, a column beyond its end being
// a blank. Most fields of a ring-width file are blanks and digits to the
// field's end: those are read eight bytes at a time, a whole line's values
// at once where they all are, the rest (signs among them) by columnNumber
// itself.
#include <cstdint>
#include <string_view>

#include "common/replies.h"

namespace rwm {

namespace columnFieldsDetail {

inline uint64_t byteAt(const char* at, int i) {
  return static_cast<uint64_t>(static_cast<unsigned char>(at[i])) << (8 * i);
}

// Eight bytes from `at`, the first in the lowest byte, whatever the machine's
// byte order (compilers make it one load).
inline uint64_t eightBytes(const char* at) {
  return byteAt(at, 0) | byteAt(at, 1) | byteAt(at, 2) | byteAt(at, 3) | byteAt(at, 4) | byteAt(at, 5) |
         byteAt(at, 6) | byteAt(at, 7);
}

// Every byte a digit.
inline bool eightDigits(uint64_t bytes) {
  return (((bytes & 0xF0F0F0F0F0F0F0F0ull) |
           (((bytes + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4)) == 0x3333333333333333ull);
}

// Eight digits, the most significant in the lowest byte, as a number: the
// neighbouring digits paired, then the four pairs weighed and summed by two
// multiplications.
inline uint32_t eightDigitValue(uint64_t bytes) {
  bytes -= 0x3030303030303030ull;
  bytes = bytes * 10 + (bytes >> 8);
  bytes = ((bytes & 0x000000FF000000FFull) * 0x000F424000000064ull +
           ((bytes >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull) >>
          32;
  return static_cast<uint32_t>(bytes);
}

// A field of `width` (1 to 7) columns that ends in the last of the eight
// bytes: true with its value when it is blanks, then digits to its end (a
// blank field reads 0); false for any other field, to be read by the rules.
inline bool plainField(uint64_t bytes, unsigned width, long* value) {
  constexpr uint64_t low = 0x0101010101010101ull;
  // the bytes before the field become blanks
  bytes = (bytes & (~0ull << (8 * (8 - width)))) | (0x2020202020202020ull >> (8 * width));
  // blanks become zeros and digits stay: then every byte must be a digit,
  // and every byte that was no digit exactly a blank
  const uint64_t zeroed = bytes | 0x10 * low;
  if (!eightDigits(zeroed)) return false;
  // 0xFF in each byte that was no digit; those must be the lowest bytes (the
  // blanks before the digits) and each exactly a blank
  const uint64_t blanks = ((~bytes >> 4) & low) * 0xFF;
  if (((blanks & (blanks + 1)) | (bytes & blanks & 0x0F * low)) != 0) return false;
  *value = static_cast<long>(eightDigitValue(zeroed));
  return true;
}

}  // namespace columnFieldsDetail

namespace columnFieldsDetail {

// Eight of the sixty value columns of a decadal line, from `offset`: false
// unless each is a digit or a blank; the blanks are set in `blankBits`, bit
// `offset` + i for the column at `offset` + i.
inline bool digitsAndBlanks(const char* columns, int offset, uint64_t* blankBits) {
  constexpr uint64_t low = 0x0101010101010101ull;
  const uint64_t bytes = eightBytes(columns + offset);
  const uint64_t blanks = (~bytes >> 4) & low;  // 1 in each byte that is no digit
  // one bit per byte: the byte's 1 moves to bit 56 + its place
  *blankBits |= ((blanks * 0x0102040810204080ull) >> 56) << offset;
  return eightDigits(bytes | 0x10 * low) & ((bytes & blanks * 0x0F) == 0);
}

// The plain field from `offset` of the sixty value columns: the field in the
// top six of eight bytes, the two before it and its blanks made zeros.
inline long plainValue(const char* columns, int offset) {
  const uint64_t bytes = eightBytes(columns + offset - 2);
  return static_cast<long>(eightDigitValue(((bytes | 0x1010101010101010ull) & ~0xFFFFull) | 0x3030));
}

}  // namespace columnFieldsDetail

// The ten value fields of a full decadal line (columns 13 to 72, six columns
// each), when every one is plain: blanks, then digits to its end, or blanks
// only. True with their values; false, the values untouched, for any other
// line, to be read field by field. The sixty columns are checked eight at a
// time and each field is then converted without a check of its own (written
// out, not in loops, so that every offset is a constant).
inline bool plainDecadalValues(std::string_view line, long values[10]) {
  using namespace columnFieldsDetail;
  constexpr uint64_t fieldStarts = 0x41041041041041ull;  // bits 0, 6, ..., 54
  constexpr uint64_t sixtyColumns = (1ull << 60) - 1;
  if (line.size() < 72) return false;
  const char* columns = line.data() + 12;
  uint64_t blankBits = 0;  // bit i: column 13 + i is a blank
  // the last eight overlap the seven before
  const bool checked = digitsAndBlanks(columns, 0, &blankBits) & digitsAndBlanks(columns, 8, &blankBits) &
                       digitsAndBlanks(columns, 16, &blankBits) & digitsAndBlanks(columns, 24, &blankBits) &
                       digitsAndBlanks(columns, 32, &blankBits) & digitsAndBlanks(columns, 40, &blankBits) &
                       digitsAndBlanks(columns, 48, &blankBits) & digitsAndBlanks(columns, 52, &blankBits);
  // no blank after a digit of the same field
  const uint64_t digitBits = ~blankBits & sixtyColumns;
  if (!checked || (blankBits & (digitBits << 1) & ~fieldStarts) != 0) return false;
  values[0] = plainValue(columns, 0);
  values[1] = plainValue(columns, 6);
  values[2] = plainValue(columns, 12);
  values[3] = plainValue(columns, 18);
  values[4] = plainValue(columns, 24);
  values[5] = plainValue(columns, 30);
  values[6] = plainValue(columns, 36);
  values[7] = plainValue(columns, 42);
  values[8] = plainValue(columns, 48);
  values[9] = plainValue(columns, 54);
  return true;
}

// Columns first..last (from 1) of `line`, as far as the line reaches.
inline std::string_view lineColumns(std::string_view line, size_t first, size_t last) {
  if (first > line.size()) return {};
  return line.substr(first - 1, last - first + 1);
}

// The number in columns first..last (from 1, at most 7 columns) of `line`;
// false, with `value` untouched, when the field is no number.
// Inlined where it is called, so that the width folds into the masks.
[[gnu::always_inline]] inline bool fieldNumber(std::string_view line, size_t first, size_t last,
                                               long* value) {
  const size_t width = last - first + 1;
  if (last >= 8 && last <= line.size() && width <= 7 &&
      columnFieldsDetail::plainField(columnFieldsDetail::eightBytes(line.data() + last - 8),
                                     static_cast<unsigned>(width), value))
    return true;
  return columnNumber(lineColumns(line, first, last), value);
}

}  // namespace rwm
