"""The interrupt menu's editing commands in whole runs: what the operator sees
and what reaches the saved ring-width files."""
import os
import unittest

from rwmrun import lone_program, run_rwm

I14 = " " * 14
PAUSE = " " * 13 + "Hit return to CONTINUE   "

# Banner pause, configuration pause; then set-up menu codes and "n".
START = ["", ""]
IDENTITY = ["JWS", "150391", "out", "t"]
# Write the series, measure no other, the final pause.
FINISH = ["w", "f", ""]


def positions(widths):
    """Display readings that give these widths, then a lower one to stop."""
    total, readings = 0.0, []
    for width in widths:
        total += width
        readings.append("%.3f" % total)
    return readings + ["0.000" if total > 0 else "-1.000"]


def measure(test, widths, commands, first_year=1950, menu=(), files=None, **run):
    replies = START + list(menu) + ["n"] + IDENTITY + ["S1", str(first_year), "t"] + commands + FINISH
    r = run_rwm(replies=replies, display=positions(widths), files=files, test=test, **run)
    test.assertEqual(0, r.returncode, r.stdout + r.stderr)
    test.assertIn("Program terminating normally", r.stdout)
    return r


def saved(text):
    """(first year, values) of the one series in a decadal file."""
    lines = text.splitlines()
    values = []
    for line in lines:
        for k in range(10):
            field = line[12 + 6 * k:18 + 6 * k]
            if not field.strip():
                break
            values.append(int(field))
    assert values[-1] == -9999, text
    return int(lines[0][8:12]), values[:-1]


def thousandths(widths):
    return [round(w * 1000) for w in widths]


TEN = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]
FIVE = [1, 2, 3, 4, 5]


class Delete(unittest.TestCase):
    def test_forward_refused_range_declined_one_year_and_a_range(self):
        r = measure(self, TEN, [
            "d", "3", "1958", "",        # last year 1960: refused
            "d", "1", "1950", "f",       # shown, then declined
            "d", "1", "1952", "t",
            "d", "2", "1955", "t",       # 1955 and 1956 now hold 7 and 8
        ])
        self.assertIn("\n" + I14 + "Deleting    3 Annual Measurement(s) \n"
                      + I14 + "1958 -- 1960\n\n\n"
                      + I14 + "You must enter a year between 1950 - 1959\n\n\n" + PAUSE, r.stdout)
        self.assertIn(I14 + "Enter year to delete   >> ", r.stdout)
        self.assertIn(I14 + "Enter FIRST year of delete range >> ", r.stdout)
        self.assertEqual((1950, thousandths([1, 2, 4, 5, 6, 9, 10])), saved(r.read("out.raw")))
        self.assertIn("    S1             7    1950    1956", r.read("out.rec"))

    def test_reverse_refused_range_and_a_range(self):
        r = measure(self, TEN, [
            "d", "2", "1996", "",        # last year 1995: refused
            "d", "2", "2001", "t",       # 2001 and 2000
        ], first_year=2005, menu=["rv"])
        self.assertIn(I14 + "You must enter a range between 2005 - 1996\n", r.stdout)
        # Measured 2005 down to 1996; 1999 to 1996 now stand at 2001 to 1998.
        self.assertEqual((1998, thousandths([10, 9, 8, 7, 4, 3, 2, 1])), saved(r.read("out.raw")))

    def test_zero_and_negative_counts_change_nothing(self):
        r = measure(self, FIVE, ["d", "0", "d", "-2"])
        self.assertEqual((1950, thousandths(FIVE)), saved(r.read("out.raw")))


class Insert(unittest.TestCase):
    def test_forward_and_refused_year(self):
        r = measure(self, FIVE, ["i", "1955", "", "i", "1952", "9.5"])
        self.assertIn(I14 + "Enter year of insertion >> \n"
                      + I14 + "You must enter a year between 1950 - 1954\n\n\n" + PAUSE, r.stdout)
        self.assertEqual((1950, thousandths([1, 2, 9.5, 3, 4, 5])), saved(r.read("out.raw")))

    def test_reverse(self):
        r = measure(self, FIVE, ["i", "2003", "9.5"], first_year=2005, menu=["rv"])
        # 2005..2001 measured; the old 2003..2001 move to 2002..2000.
        self.assertEqual((2000, thousandths([5, 4, 3, 9.5, 2, 1])), saved(r.read("out.raw")))

    def test_earlywood_and_latewood(self):
        # Two readings a ring: earlywood then latewood.
        parts = [0.3, 0.5, 0.4, 0.6, 0.2, 0.1]
        r = measure(self, parts, ["i", "1951", "0.3", "0.2"], menu=["el"])
        self.assertIn(I14 + "Enter EARLY wood value   >> " + I14 + "Enter LATE wood value    >> ", r.stdout)
        self.assertEqual((1950, [300, 300, 400, 200]), saved(r.read("out.ewr")))
        self.assertEqual((1950, [500, 200, 600, 100]), saved(r.read("out.lwr")))
        self.assertEqual((1950, [800, 500, 1000, 300]), saved(r.read("out.raw")))


class Shift(unittest.TestCase):
    def test_both_ways(self):
        cases = [([], 1950, ["ss", "3"], 1953), (["rv"], 2005, ["ss", "-5"], 1996)]
        for menu, first_year, commands, saved_first in cases:
            r = measure(self, FIVE, commands, first_year=first_year, menu=menu)
            self.assertIn(I14 + "Enter number of years and \n" + I14 + "direction to shift > ", r.stdout)
            widths = FIVE if not menu else list(reversed(FIVE))
            self.assertEqual((saved_first, thousandths(widths)), saved(r.read("out.raw")), menu)


class View(unittest.TestCase):
    def test_short_series_and_an_exact_multiple_of_a_row(self):
        r = measure(self, [1.25, 0.5, 0.125], ["v", ""])
        self.assertIn("\n\n         ____________________>  MEASUREMENTS  <____________________\n"
                      "         1950 1.250  1951 0.500  1952 0.125  1953 0.000  1954 0.000\n"
                      "\n\n" + PAUSE, r.stdout)
        r = measure(self, FIVE, ["v", ""])
        self.assertIn("         1950 1.000  1951 2.000  1952 3.000  1953 4.000  1954 5.000\n"
                      "         1955 0.000  1956 0.000  1957 0.000  1958 0.000  1959 0.000\n"
                      "\n\n" + PAUSE, r.stdout)

    def test_twenty_rows_pause_after_the_twentieth_and_at_the_end(self):
        r = measure(self, [0.1] * 95, ["v", "", ""])
        table = r.stdout.split("MEASUREMENTS")[1]
        self.assertIn("         2045 0.000  2046 0.000  2047 0.000  2048 0.000  2049 0.000\n"
                      "\n" + PAUSE + "\n\n" + PAUSE, table)
        self.assertEqual(2, table.count(PAUSE))


def shown_help(line):
    return " " * 6 + line[6:86].ljust(80)


class Help(unittest.TestCase):
    def real_help(self):
        with open(os.environ.get("RWM_DOC", "doc/rwm.doc"), encoding="latin-1") as doc:
            return doc.read()

    def test_the_real_help_file_pages_and_quits(self):
        text = self.real_help()
        lines = text.split("\n")
        r = measure(self, FIVE, ["h", "q", ""], files={"rwm.doc": text})
        shown = [shown_help(line) for line in lines[:21]]
        self.assertIn("\n".join(shown[:20]) + "\n\n Type (c) to Continue, or (q) to Quit => "
                      + "  \n\n" + PAUSE, r.stdout)
        self.assertNotIn(shown[20], r.stdout)

    def test_on_a_terminal_narrower_than_its_lines_they_end_at_their_text(self):
        # Padded to 86 columns, each line would take two lines of an 80-column
        # terminal; 86 columns and a terminal that tells no width get the
        # padded lines, as a pipe does.
        text = self.real_help()
        lines = text.split("\n")
        for columns, shown in ((80, [shown_help(line).rstrip() for line in lines[:20]]),
                               (86, [shown_help(line) for line in lines[:20]]),
                               (0, [shown_help(line) for line in lines[:20]])):
            with self.subTest(columns=columns):
                r = measure(self, FIVE, ["h", "q", ""], files={"rwm.doc": text},
                            screen_columns=columns)
                page = r.stdout[r.stdout.index(shown[0]):]
                self.assertTrue(page.startswith("\n".join(shown) + "\n\n Type (c) to Continue"), page)
                self.assertIn("Program terminating normally", r.stdout)

    def test_missing_help_file(self):
        # Neither here nor beside the program, nor installed.
        r = measure(self, FIVE, ["H", ""], program=lone_program(self))
        self.assertIn("\n" + I14 + "The file rwm.doc does NOT exist in this directory.\n"
                      + I14 + "To read the help information for this program you must\n"
                      + I14 + "have the help file \"rwm.doc\" in the same directory as\n"
                      + I14 + "the program.\n\n\n" + PAUSE, r.stdout)
        self.assertEqual((1950, thousandths(FIVE)), saved(r.read("out.raw")))

    def test_the_help_file_beside_the_program_when_the_working_directory_has_none(self):
        beside = "".join("123456beside the program, line %d\n" % n for n in range(1, 4))
        program = lone_program(self, beside={"rwm.doc": beside})
        for files, first in (({}, "beside the program, line 1"),
                             ({"rwm.doc": "123456this directory's own\n"}, "this directory's own")):
            with self.subTest(own_help=bool(files)):
                r = measure(self, FIVE, ["h", ""], files=files, program=program)
                self.assertIn("\n" + shown_help("123456" + first) + "\n", r.stdout)
                self.assertNotIn("does NOT exist", r.stdout)
        # The build directory's own help text beside the built program.
        r = measure(self, FIVE, ["h", "q", ""])
        self.assertIn("\n" + shown_help(self.real_help().split("\n")[0]) + "\n", r.stdout)


class UnknownCommand(unittest.TestCase):
    def test_unknown_replies_show_the_notice_and_the_menu_again(self):
        r = measure(self, FIVE, ["x", "", "Rs", ""])
        notice = "\n" + I14 + " !!! Unknown Command !!!\n\n" + PAUSE
        self.assertEqual(2, r.stdout.count(notice))
        # The menu again after each, then for the write.
        self.assertEqual(3, r.stdout.count("Enter command  ==> "))
        self.assertEqual((1950, thousandths(FIVE)), saved(r.read("out.raw")))


if __name__ == "__main__":
    unittest.main()
