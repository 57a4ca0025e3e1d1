/*
 * Checks that lineSettingsFor fills a termios for each known display code with 9600 baud, that
 * code's frame, and a raw line without flow control. For any other code it must return false and
 * leave the structure byte for byte as it was. Each test first fills the structure with a fixed
 * byte, so only fields the function itself writes can pass.
 */
#include "display/serial_settings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace rwm {
namespace {

TEST(LineSettings, FramePerDisplayCode) {
  // One expected frame per code: the CSIZE bits, whether CSTOPB is set and whether PARENB is set;
  // 'a', for example, expects 7 data bits, one stop bit and parity on.
  struct Case { char code; tcflag_t size; bool twoStopBits; bool parity; };
  const Case cases[] = {
      {'m', CS8, true, false},
      {'a', CS7, false, true},
      {'b', CS7, true, false},
      {'v', CS8, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    termios t;
    std::memset(&t, 0xff, sizeof t);  // nothing may survive from before
    ASSERT_TRUE(lineSettingsFor(c.code, &t));
    EXPECT_EQ(B9600, cfgetispeed(&t));
    EXPECT_EQ(B9600, cfgetospeed(&t));
    EXPECT_EQ(c.size, t.c_cflag & CSIZE);
    EXPECT_EQ(c.twoStopBits, (t.c_cflag & CSTOPB) != 0);
    EXPECT_EQ(c.parity, (t.c_cflag & PARENB) != 0);
    EXPECT_EQ(0u, t.c_cflag & PARODD) << "parity, when on, is even";
    // CREAD (receiver on) and CLOCAL (ignore modem lines) must both be set, whatever else is in
    // c_cflag.
    EXPECT_EQ(tcflag_t(CREAD | CLOCAL), t.c_cflag & (CREAD | CLOCAL));
    EXPECT_EQ(0u, t.c_cflag & CRTSCTS) << "no hardware flow control";
    EXPECT_EQ(0u, t.c_cflag & HUPCL) << "no hang-up on close";
  }
}

TEST(LineSettings, RawForEveryCode) {
  for (char code : {'m', 'a', 'b', 'v'}) {
    SCOPED_TRACE(code);
    termios t;
    std::memset(&t, 0xff, sizeof t);
    ASSERT_TRUE(lineSettingsFor(code, &t));
    EXPECT_EQ(0u, t.c_iflag & (IXON | IXOFF | IXANY)) << "no software flow control";
    EXPECT_EQ(0u, t.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK));
    EXPECT_EQ(0u, t.c_oflag & OPOST);
    EXPECT_EQ(0u, t.c_lflag & (ECHO | ECHONL | ICANON | ISIG | IEXTEN));
    // A read returns as soon as one byte is there, with no inter-byte timer.
    EXPECT_EQ(1, t.c_cc[VMIN]);
    EXPECT_EQ(0, t.c_cc[VTIME]);
  }
}

TEST(LineSettings, UnknownCodeIsRefused) {
  // A NUL byte and uppercase 'M' show that matching is exact and case-sensitive.
  for (char code : {'\0', 'x', 'M', ' '}) {
    termios t;
    std::memset(&t, 0x5a, sizeof t);
    EXPECT_FALSE(lineSettingsFor(code, &t)) << int(code);
    termios untouched;
    std::memset(&untouched, 0x5a, sizeof untouched);
    // A second buffer filled with the same byte gives the expected contents, so any write by the
    // refused call fails the comparison.
    EXPECT_EQ(0, std::memcmp(&t, &untouched, sizeof t));
  }
}

}  // namespace
}  // namespace rwm
