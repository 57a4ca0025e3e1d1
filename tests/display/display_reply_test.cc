/*
 * Tests how replies from the position displays become readings. readNumberField turns one text
 * field into a number, with implied decimals, exponents, blanks ignored and strict rejection of
 * anything else. parseDisplayReply takes each display model's column layout and reply marker,
 * sorts a reply into a value, no reading or unreadable, and keeps the bytes as they came for
 * display.
 */
#include "display/display_reply.h"

#include <gtest/gtest.h>

#include <string>

namespace rwm {
namespace {

using namespace std::string_literals;

// readable says whether a value should come back at all; value is checked only when it does.
struct FieldCase {
  std::string field;
  bool readable;
  float value;
};

// Without a point the last three digits are decimals, so 1234 gives 1.234 and 812 gives 0.812. An
// exponent then applies to that value, so 1500q-1 is 1.500 × 10^-1 = 0.15. An empty or all-blank
// field reads as 0, while a NUL, a carriage return, a value beyond float range or any character
// outside the number makes the field unreadable.
TEST(NumberField, ReadsTheDisplaysNumbers) {
  const FieldCase cases[] = {
      {"    1.234", true, 1.234f},
      {"     1234", true, 1.234f},   // no point: three implied decimals
      {"812", true, 0.812f},
      {"12", true, 0.012f},
      {"1.5", true, 1.5f},          // a point overrides the implied decimals
      {"12.", true, 12.0f},
      {".5", true, 0.5f},
      {"", true, 0.0f},
      {"  \t  ", true, 0.0f},
      {" 1 2. 3\t4", true, 12.34f},  // blanks and tabs anywhere are ignored
      {"-0.250", true, -0.25f},
      {"+1234", true, 1.234f},
      {"1.5E1", true, 15.0f},
      {"1.5e1", true, 15.0f},
      {"1.5D+1", true, 15.0f},
      {"1.5d1", true, 15.0f},
      {"15.Q-1", true, 1.5f},
      {"1500q-1", true, 0.15f},     // implied decimals, then the exponent
      {"12.34\0\0\0\0"s, false, 0},  // a short reply's NUL bytes
      {"\0"s, false, 0},
      {"1.2.3", false, 0},
      {"1,5", false, 0},
      {"1.5E", false, 0},
      {"1.5E+", false, 0},
      {"E5", false, 0},
      {"-", false, 0},
      {".", false, 0},
      {"+-1", false, 0},
      {"1.5F1", false, 0},
      {"1.5E1.0", false, 0},
      {"0x1A", false, 0},
      {"inf", false, 0},
      {"1E99", false, 0},  // beyond single precision
      {"1.234\r", false, 0},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE("field \"" + c.field + "\"");
    std::optional<float> value = readNumberField(c.field);
    ASSERT_EQ(c.readable, value.has_value());
    if (c.readable) {
      EXPECT_FLOAT_EQ(c.value, *value);
    }
  }
}

struct ReplyCase {
  int displayType;
  std::string reply;
  DisplayReplyStatus status;
  float value;
};

// Type 2 reads columns 1 to 9. Type 3 skips column 1 and reads columns 2 to 9, so "00012.34" gives
// 12.34 and the final 5 is dropped. Types 1 and 4 need an uppercase 'X' in column 1 and read from
// column 3, so "X -0012345" ends as -12.345 through the implied decimals, and any other first
// byte, or an empty reply, gives no reading. A field cut short by the end of the reply is
// unreadable.
TEST(DisplayReply, EachDisplayHasItsOwnLayout) {
  const ReplyCase cases[] = {
      {2, "    1.234\r", DisplayReplyStatus::Value, 1.234f},
      {2, "     1234\r", DisplayReplyStatus::Value, 1.234f},
      {2, "12.34", DisplayReplyStatus::Unreadable, 0},  // NULs up to column 9
      {2, "", DisplayReplyStatus::Unreadable, 0},
      {2, "  -12.500junk", DisplayReplyStatus::Value, -12.5f},  // only columns 1 to 9
      {3, "+00012.345\r", DisplayReplyStatus::Value, 12.34f},   // column 1 skipped
      {3, "?00012.345\r", DisplayReplyStatus::Value, 12.34f},
      {3, "+00001234\r", DisplayReplyStatus::Value, 1.234f},
      {3, "+0001", DisplayReplyStatus::Unreadable, 0},
      {1, "X 000012.345\r", DisplayReplyStatus::Value, 12.345f},
      {1, "X 000012.345", DisplayReplyStatus::Value, 12.345f},
      {1, "x 000012.345\r", DisplayReplyStatus::NoReading, 0},
      {1, " X000012.345\r", DisplayReplyStatus::NoReading, 0},
      {1, "", DisplayReplyStatus::NoReading, 0},
      {1, "XY000012.345\r", DisplayReplyStatus::Value, 12.345f},  // column 2 not looked at
      {1, "X 12.345", DisplayReplyStatus::Unreadable, 0},
      {4, "X   -0012345\r", DisplayReplyStatus::Value, -12.345f},
      {4, "Y 000012.345\r", DisplayReplyStatus::NoReading, 0},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.displayType) + " reply \"" + c.reply + "\"");
    DisplayReply reply = parseDisplayReply(c.reply, *displayModel(c.displayType));
    EXPECT_EQ(c.status, reply.status);
    EXPECT_EQ(c.reply, reply.bytes);
    if (c.status == DisplayReplyStatus::Value) {
      EXPECT_FLOAT_EQ(c.value, reply.position);
    }
  }
}

// The type 2 field is nine columns, so eight bytes leave it short by one and nine fill it.
TEST(DisplayReply, AReplyShorterThanItsFieldIsUnreadable) {
  const DisplayModel& acuRite = *displayModel(2);
  EXPECT_EQ(DisplayReplyStatus::Unreadable, parseDisplayReply("    1.23", acuRite).status);
  EXPECT_EQ(DisplayReplyStatus::Value, parseDisplayReply("    1.234", acuRite).status);
}

// In each case the reading is 18 bytes, as many as displayReplySize for the empty reply. Byte 16
// becomes NUL, bytes 17 and 18 stay, and shorter replies are padded with NULs. The bytes kept stop
// at 18, so of a 20-byte reply "ST" is lost.
TEST(DisplayReply, TheReadingKeepsFifteenBytesAndThoseAfterTheSixteenth) {
  // The bytes as read stay whole (the probe shows them); the reading, which
  // the read error screen shows, loses its 16th byte and ends in NULs.
  struct Case {
    std::string bytes;
    std::string kept;
    std::string reading;
  };
  const Case cases[] = {
      {"1234\r", "1234\r", "1234\r" + std::string(13, '\0')},
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO" + std::string(3, '\0')},
      {"ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNO\0QR"s},
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNO\0QR"s},
      {"", "", std::string(displayReplySize, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    DisplayReply reply = parseDisplayReply(c.bytes, *displayModel(2));
    EXPECT_EQ(c.kept, reply.bytes);
    EXPECT_EQ(c.reading, reply.readingText());
  }
}

}  // namespace
}  // namespace rwm
