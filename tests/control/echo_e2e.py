"""What is typed or read from a file and shown again: initials, series IDs,
file headings and file names holding bytes that drive a terminal (C0 control
bytes, DEL, the eight-bit C1 controls such as the control sequence introducer
0x9b and the operating system command 0x9d, and their UTF-8 forms C2 9B, C2 9D)
reach the screen as "?", one per byte, so every field keeps its
columns; the files keep the bytes they were given."""
import os
import re
import unittest

from rwmrun import run_rwm

I14 = " " * 14
START = ["", ""]
# Each byte sequence that must not reach the terminal, and what it shows as.
ECHO_TABLE = [
    ("escape", "\x1b", "?"),
    ("start of heading", "\x01", "?"),
    ("backspace", "\x08", "?"),
    ("delete", "\x7f", "?"),
    ("eight-bit CSI", "\x9b", "?"),
    ("UTF-8 CSI", "\xc2\x9b", "??"),
    ("eight-bit OSC", "\x9d", "?"),
    ("UTF-8 string terminator", "\xc2\x9c", "??"),
]
# Anything a terminal would obey: C0 but the line end, DEL, C1.
DRIVING = re.compile("[\x00-\x09\x0b-\x1f\x7f-\x9f]")


def on_disk(name):
    """A name the program was given, as the file system holds it."""
    return os.fsdecode(name.encode("latin-1"))


class Echo(unittest.TestCase):
    def assert_nothing_driving(self, stdout):
        found = DRIVING.search(stdout)
        self.assertIsNone(found, found and repr(stdout[max(0, found.start() - 60):found.end() + 20]))

    def test_initials_series_id_and_output_names_typed_in_plain_mode(self):
        for what, byte, shown in ECHO_TABLE:
            with self.subTest(what):
                initials = "J" + byte
                name = "s" + byte + "x"
                series_id = "A" + byte + "1"
                r = run_rwm(START + ["n", initials, "150391", name, "t", series_id, "1987", "t", "w", "f", ""],
                            display=["1.000", "0.500"], test=self)
                self.assertEqual(0, r.returncode)
                self.assert_nothing_driving(r.stdout)
                # Initials are kept to three bytes.
                self.assertIn(I14 + "Date = 150391 Initials are  " + ("J" + shown).ljust(3) + "\n", r.stdout)
                self.assertIn(I14 + " Opening files: " + ("s" + shown + "x.raw").ljust(20) + "\n", r.stdout)
                self.assertIn(" " * 25 + "-->> " + ("s" + shown + "x.rec").ljust(20) + "\n", r.stdout)
                self.assertIn(I14 + " ID = " + ("A" + shown + "1").ljust(8) + " FYOM = 1987\n", r.stdout)
                self.assertIn(I14 + "Series:  " + ("A" + shown + "1").ljust(8) + " written to file\n", r.stdout)
                self.assertIn(I14 + " Saved in file(s)      >> " + ("s" + shown + "x.raw").ljust(20) + "\n",
                              r.stdout)
                # The files keep the bytes typed.
                raw = (r.dir / on_disk(name + ".raw")).read_bytes().decode("latin-1")
                rec = (r.dir / on_disk(name + ".rec")).read_bytes().decode("latin-1")
                self.assertEqual(series_id.ljust(8) + "1987  1000 -9999\n", raw)
                self.assertTrue(rec.startswith("   Increment file =>> " + (name + ".raw").ljust(20) + "\n"
                                               + "   Record ID     AGE    FYOM    LYOM        150391   "
                                               + initials[:3].ljust(3) + "\n"), repr(rec))

    def test_heading_series_id_and_name_of_a_file_taken_up(self):
        for what, byte, shown in ECHO_TABLE:
            with self.subTest(what):
                name = "t" + byte + ".raw"
                site = ("HEAD " + byte + "ING\n"
                        + "B" + byte + "1".ljust(8 - len(byte) - 1) + "1995    50    60   999\n")
                r = run_rwm(START + ["ip", "n", "JWS", "1", "elog", name, "t", "1", "t", "", "w", "f", ""],
                            files={on_disk(name): site.encode("latin-1")}, test=self)
                self.assertEqual(0, r.returncode)
                self.assert_nothing_driving(r.stdout)
                self.assertIn(" " * 10 + ("HEAD " + shown + "ING").ljust(80) + "\n", r.stdout)
                shown_id = ("B" + shown + "1").ljust(8)
                self.assertIn(" " * 18 + "  1 ID = " + shown_id + " FYOM = 1995 LYOM = 1996\n", r.stdout)
                self.assertIn(I14 + " Extracting series >>" + shown_id + "<<\n", r.stdout)
                self.assertIn(I14 + "Opening file >>> " + ("t" + shown + ".raw").ljust(20) + "\n", r.stdout)
                self.assertIn(I14 + " Saved in file(s)      >> " + ("t" + shown + ".raw_new").ljust(20) + "\n",
                              r.stdout)
                new = (r.dir / on_disk(name + "_new")).read_bytes().decode("latin-1")
                self.assertEqual(("B" + byte + "1").ljust(8) + "1995   500   600 -9999\n", new)


if __name__ == "__main__":
    unittest.main()
