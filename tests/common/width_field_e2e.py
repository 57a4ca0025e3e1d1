"""Widths no ring-width file can hold (six columns of thousandths, or of
hundredths with the cp option) are refused where they enter: a value typed
at the insert prompt is asked again with the reason, a reading is an
unreadable reply with the reply shown. What is written reads back."""
import subprocess
import unittest

from rwmrun import program_path, run_rwm

I14 = " " * 14
START = ["", ""]
SERIES = ["n", "JWS", "1", "site", "t", "ABC01", "1981", "t"]
THOUSANDTHS = I14 + "The file holds widths of -99.999 to 999.999 mm only.\n"
HUNDREDTHS = I14 + "The file holds widths of -999.99 to 9999.99 mm only.\n"
COMPANION = "CD2     1981  1000  2000  3000 -9999\n"


def read_error(reply, widest):
    return (I14 + "Result = " + reply + "?" + "\0" * 4 + "\n"
            + I14 + "Its width is more than a file holds (%s mm at most).\n" % widest)


class Row:
    def __init__(self, what, options, display, commands, shown, written):
        self.what = what
        self.options = options
        self.display = display
        self.commands = commands  # at the interrupt menu
        self.shown = shown
        self.written = written


VALUE_TABLE = [
    Row("insert 99999", [], ["1.000", "2.000", "0.500"], ["i", "1982", "99999", "0.5"],
        I14 + "Enter value to insert   >> " + THOUSANDTHS + I14 + "Enter value to insert   >> ",
        "ABC01   1981  1000   500  1000 -9999\n"),
    Row("insert 1e39, then -1e39", [], ["1.000", "2.000", "0.500"], ["i", "1982", "1e39", "-1e39", "0.5"],
        THOUSANDTHS + I14 + "Enter value to insert   >> " + THOUSANDTHS,
        "ABC01   1981  1000   500  1000 -9999\n"),
    Row("insert 736 meant as 0.736", [], ["1.000", "2.000", "0.500"], ["i", "1982", "736", "f", "0.736"],
        I14 + "A width of 736.000 mm: is that right? (t)rue (f)alse ==> " + I14 + "Enter value to insert",
        "ABC01   1981  1000   736  1000 -9999\n"),
    Row("insert 10000 in hundredths", ["cp", "t"], ["1.000", "2.000", "0.500"], ["i", "1982", "10000", "0.5"],
        HUNDREDTHS, "ABC01   1981   100    50   100   999\n"),
    Row("a reading 1000 mm on", [], ["1.000", "1001.000", "2.000", "0.500"], ["", "c"],
        read_error("X   1001.000", "999.999"), "ABC01   1981  1000  1000 -9999\n"),
    Row("a reading 10000 mm on in hundredths", ["cp", "t"], ["1.000", "10001.000", "2.000", "0.500"], ["", "c"],
        read_error("X  10001.000", "9999.99"), "ABC01   1981   100   100   999\n"),
]


class UnwritableWidths(unittest.TestCase):
    def read_back(self, directory, written):
        """The series as the program's own reader takes it, beside another."""
        (directory / "both.raw").write_text(written + COMPANION, encoding="latin-1")
        run = subprocess.run([program_path("rwm"), "--crossdate", "both.raw", "--csv"], cwd=directory,
                             capture_output=True)
        self.assertEqual(0, run.returncode, run.stderr)
        return [line for line in run.stdout.decode("latin-1").splitlines() if line.startswith("series,")]

    def test_refused_where_they_enter_and_what_is_written_reads_back(self):
        for row in VALUE_TABLE:
            with self.subTest(row.what):
                r = run_rwm(START + row.options + SERIES + row.commands + ["w", "f", ""],
                            display=row.display, test=self)
                self.assertEqual(0, r.returncode)
                self.assertIn(row.shown, r.stdout)
                self.assertNotIn("*", r.read("site.raw"))
                self.assertEqual(row.written, r.read("site.raw"))
                years = len(row.written.split()) - 3  # the ID, first year and stop marker aside
                # kind, series, first and last year
                self.assertEqual(["series,ABC01,1981,%d" % (1980 + years), "series,CD2,1981,1983"],
                                 [",".join(line.split(",")[:4]) for line in self.read_back(r.dir, row.written)])


if __name__ == "__main__":
    unittest.main()
