"""The crossdating check inside a measuring run (rwm --check, rwm --master
FILE), end to end with the display simulator: series of a real site file
measured ring by ring, one of them three rings short at its start."""
import random
import re
import subprocess
import unittest

from decadal_fixture import decadal_text, read_series
from rwmrun import TEST_DATA, Bench, program_path, run_rwm

I14 = " " * 14
START = ["", ""]
PLAIN = START + ["n", "JWS", "150391", "site", "t"]
X_LINE = I14 + "|++  (x)  =  Crossdate against the master    ++|\n"
PAUSE = " " * 13 + "Hit return to CONTINUE   "

RWM = program_path("rwm")
SITE = read_series((TEST_DATA / "co021.rwl").read_text(encoding="latin-1"))


def last_years(position, years):
    """The ID and the last `years` widths (hundredths) of a series of co021,
    all of whose series end in 1963."""
    series_id, first, values, _ = SITE[position]
    assert first + len(values) - 1 == 1963
    return series_id.strip(), values[-years:]


def positions(values):
    """The display's positions at each ring boundary of a core whose widths
    are `values` (hundredths of a millimetre), then a lower one: the menu."""
    out, at = [], 0
    for v in values:
        at += v
        out.append("%.3f" % (at / 100.0))
    return out + ["0.000"]


def thousandth_positions(values):
    """The display's positions for widths in thousandths of a millimetre, then
    the lower one that opens the menu."""
    out, at = [], 0
    for v in values:
        at += v
        out.append("%.3f" % (at / 1000.0))
    return out + ["0.000"]


def check_blocks(stdout):
    """Each check shown, as its lines: after x (up to the pause) and after a
    write-out (up to the question of another series)."""
    block = r"((?:" + I14 + r"\S.*\n)+)"
    return re.findall(r"Enter command  ==> \n" + block + r"\n" + PAUSE + r"|written to file\n\n" + block
                      + r"\n" + I14 + "Do you want", stdout)


def without_the_check(stdout):
    """The screens of a run that checks, with all the check added taken out:
    the menu's line of (x), each x up to the menu after its pause, and the
    lines after each write-out."""
    stdout = stdout.replace(X_LINE, "")
    block = r"(?:" + I14 + r"\S.*\n)+"
    stdout = re.sub(r"Enter command  ==> \n" + block + r"\n" + PAUSE + r".*?(?=Enter command  ==> )", "",
                    stdout, flags=re.S)
    return re.sub(r"(written to file\n)\n" + block + r"(?=\n" + I14 + "Do you want)", r"\1", stdout)


class ThreeSeriesOfASite(unittest.TestCase):
    # Three cores of co021, 1844 to 1963; the third measured from 1847 on but
    # typed as beginning in 1844, so each of its rings is dated 3 years early.
    CORES = [last_years(k, 120) for k in (1, 2, 3)]

    def run_three(self, args, x_before_the_last_write):
        (a, wa), (b, wb), (c, wc) = self.CORES
        x = ["x", ""] if x_before_the_last_write else []
        replies = (PLAIN + [a, "1844", "t", "w", "t", b, "1844", "t", "w", "t", c, "1844", "t"] + x
                   + ["w", "f", ""])
        return run_rwm(replies=replies, display=positions(wa) + positions(wb) + positions(wc[3:]),
                       args=args, timeout=60, test=self)

    def test_the_third_dates_better_at_plus_3_before_and_after_its_write_out(self):
        r = self.run_three(["--check"], True)
        self.assertEqual(0, r.returncode, r.stderr)
        blocks = check_blocks(r.stdout)
        shown = [x or written for x, written in blocks]
        self.assertEqual(4, len(shown))
        self.assertEqual(I14 + "Crossdating 641121, 1844 to 1963 (120 years),\n"
                         + I14 + "against site.raw (no other series):\n"
                         + I14 + "nothing to compare with yet\n", shown[0])
        second = shown[1].split("\n")
        self.assertEqual([I14 + "Crossdating 641132, 1844 to 1963 (120 years),",
                          I14 + "against site.raw (1 series):"], second[:2])
        self.assertRegex(second[2], "^" + I14 + r"tBP 1\d\.\d   tHO 1\d\.\d   Glk [78]\d\.\d % \*\*\*   "
                         r"120 years shared$")
        self.assertEqual(I14 + "dates at its years", second[3])
        # x before w shows what the write-out shows after it
        self.assertEqual(shown[2], shown[3])
        third = shown[2].split("\n")
        self.assertEqual([I14 + "Crossdating 641143, 1844 to 1960 (117 years),",
                          I14 + "against site.raw (2 series):"], third[:2])
        # every segment agrees: the first year was typed three years early
        self.assertEqual(I14 + "dates better at +3 years: check the first year typed", third[3])
        self.assertEqual(I14 + "tBP 17.5 against 0.1 at its years, Glk 85.9 % *** over 117 years", third[4])
        self.assertTrue(third[5].startswith(I14 + "segments at another shift: 1850 to 1899 at +3"), third[5])
        for line in "".join(shown).split("\n"):
            self.assertLessEqual(len(line), 80, line)

    def test_without_the_option_every_screen_and_file_is_as_it_was(self):
        checked = self.run_three(["--check"], True)
        plain = self.run_three([], False)
        self.assertNotIn("(x)", plain.stdout)
        self.assertNotIn("Crossdating", plain.stdout)
        # each run has a display of its own
        def shown(stdout):
            return re.sub(r"/dev/pts/\d+ *", "DEVICE ", stdout)
        self.assertEqual(shown(plain.stdout), shown(without_the_check(checked.stdout)))
        self.assertEqual(sorted(p.name for p in plain.dir.iterdir()),
                         sorted(p.name for p in checked.dir.iterdir()))
        for name in ("site.raw", "site.rec"):
            self.assertEqual(plain.read(name), checked.read(name), name)


class TheRunChecksWhatItWrites(unittest.TestCase):
    """The check of a run is the check of the file it saves: its widths are
    taken as the file holds them, in thousandths or, with cp, hundredths."""

    def test_the_runs_figures_are_those_of_the_saved_file_to_the_last_digit(self):
        # three cores whose boundaries the display gives to the thousandth; the
        # third with a ring left out in its middle
        jitter = random.Random(25)
        cores = []
        for k in (1, 2, 3):
            sid, values = last_years(k, 120)
            cores.append((sid, [max(1, v * 10 + jitter.randint(-4, 4)) for v in values]))  # thousandths
        third = cores[2][1]
        third = third[:60] + third[61:]
        # rings as wide as the one before: no change to Glk in the file, while
        # the positions' differences may differ in their last bits
        for k in range(7, len(third), 7):
            third[k] = third[k - 1]
        cores[2] = (cores[2][0], third)
        for precision, setup in (("thousandths", []), ("hundredths", ["cp", "t"])):
            with self.subTest(precision=precision):
                replies = START + setup + ["n", "JWS", "150391", "site", "t"]
                display = []
                for sid, widths in cores:
                    replies += [sid, "1844", "t"] + (["x", ""] if sid == cores[2][0] else []) + ["w", "t"]
                    display += thousandth_positions(widths)
                replies[-1] = "f"
                r = run_rwm(replies=replies + [""], display=display, args=["--check"], timeout=60, test=self)
                self.assertEqual(0, r.returncode, r.stderr)
                shown = [x or written for x, written in check_blocks(r.stdout)]
                self.assertEqual(shown[-2], shown[-1], "x and the check after the write-out")
                lines = [line[len(I14):] for line in shown[-1].split("\n") if line]
                saved = subprocess.run([str(RWM), "--crossdate", "site.raw"], cwd=r.dir, stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE, timeout=60)
                table = saved.stdout.decode("latin-1").split("\n")
                row = next(line for line in table if line.startswith(cores[2][0]))
                # the table's columns: n, tBP, tHO, Glk and its stars
                n, tbp, tho, glk, stars = (row[a:b].strip() for a, b in ((23, 28), (29, 35), (36, 42), (43, 48), (49, 52)))
                self.assertEqual("tBP %s   tHO %s   Glk %s %%%s   %s years shared"
                                 % (tbp, tho, glk, " " + stars if stars else "", n), lines[2])
                # the verdict, the strength of the suggestion and the parts, word for word
                notes = []
                for line in table[table.index(row) + 1:]:
                    if not line.startswith(" " * 10):
                        break
                    if line.startswith(" " * 12):
                        notes[-1] += " " + line.strip()
                    else:
                        notes.append(line.strip())
                self.assertEqual(notes[:3], [lines[3], " ".join(lines[4:-1]), lines[-1]])
                self.assertTrue(lines[3].startswith("a ring missed near 190"), lines)


class AFileTakenUp(unittest.TestCase):
    """The master is the file taken up: in append mode the file appended to,
    in edit mode the file without the series taken up."""
    CORES = ThreeSeriesOfASite.CORES

    def site(self, third_first_year):
        (a, wa), (b, wb), (c, wc) = self.CORES
        return (decadal_text(a, 1844, wa, 999) + decadal_text(b, 1844, wb, 999)
                + decadal_text(c, third_first_year, wc[3:], 999))

    def test_appended_to_the_file(self):
        (a, wa), (b, wb), (c, wc) = self.CORES
        site = decadal_text(a, 1844, wa, 999) + decadal_text(b, 1844, wb, 999)
        r = run_rwm(replies=START + ["ap", "n", "JWS", "1", "site.rwl", "t", c, "1844", "t",
                                     "x", "", "w", "f", ""],
                    display=positions(wc[3:]), args=["--check"], files={"site.rwl": site}, timeout=60, test=self)
        [(x, _), (_, written)] = check_blocks(r.stdout)
        self.assertEqual(x, written)
        self.assertIn(I14 + "against site.rwl (2 series):\n", x)
        self.assertIn(I14 + "dates better at +3 years: check the first year typed\n", x)

    def test_a_series_taken_up_is_not_its_own_master(self):
        # The third core as a file holds it dated three years early, then dated right.
        for first_year, verdict in ((1844, "dates better at +3 years: check the first year typed\n"),
                                    (1847, "dates at its years\n")):
            r = run_rwm(replies=START + ["ip", "n", "JWS", "1", "elog", "site.rwl", "t", "3", "t", "", "x", "",
                                         "q", "f", ""],
                        args=["--check"], files={"site.rwl": self.site(first_year)}, test=self)
            [(x, _)] = check_blocks(r.stdout)
            self.assertIn(I14 + "against site.rwl (2 series):\n", x)
            self.assertIn(I14 + verdict, x)


class AMasterGiven(unittest.TestCase):
    def measure_one(self, master, files):
        core, widths = last_years(2, 80)
        return run_rwm(replies=PLAIN + [core, "1884", "t", "x", "", "w", "f", ""], display=positions(widths),
                       args=["--master", master], files=files, test=self)

    def test_a_ring_width_file_of_the_site(self):
        r = self.measure_one("co021.rwl", {"co021.rwl": (TEST_DATA / "co021.rwl").read_bytes()})
        [(x, _), (_, written)] = check_blocks(r.stdout)
        self.assertEqual(x, written)
        lines = x.split("\n")
        self.assertEqual([I14 + "Crossdating 641132, 1884 to 1963 (80 years),",
                          I14 + "against co021.rwl (35 series):"], lines[:2])
        self.assertEqual(I14 + "dates at its years", lines[3])

    def test_a_chronology(self):
        r = self.measure_one("tn013.crn", {"tn013.crn": (TEST_DATA / "tn013.crn").read_bytes()})
        [(x, _), (_, written)] = check_blocks(r.stdout)
        self.assertEqual(x, written)
        self.assertIn(I14 + "against tn013.crn (chronology):\n", x)
        # The run's own file plays no part: site.raw holds nothing yet.
        self.assertNotIn("nothing to compare", x)

    def test_a_file_that_cannot_be_used_stops_the_run_before_it_starts(self):
        cases = [("missing.crn", {}, "rwm --master: cannot open missing.crn: No such file or directory\n"),
                 ("notes.txt", {"notes.txt": "no tree-ring lines\n"},
                  "rwm --master: notes.txt holds neither ring widths nor a chronology.\n")]
        for master, files, said in cases:
            r = run_rwm(replies=PLAIN, args=["--master", master], files=files, test=self)
            self.assertEqual(2, r.returncode, master)
            self.assertEqual(said, r.stderr)
            self.assertEqual("", r.stdout)
            self.assertEqual(sorted(["rwmsetup"] + list(files)), sorted(p.name for p in r.dir.iterdir()))


class ARecoveredRun(unittest.TestCase):
    def test_checks_when_it_was_started_with_the_option(self):
        (a, wa), (b, wb) = [last_years(k, 60) for k in (1, 2)]
        bench = Bench(self, display=positions(wa) + positions(wb))
        # The first run writes one series and ends at the menu of the second.
        bench.run(PLAIN + [a, "1904", "t", "w", "t", b, "1904", "t"], args=["--check"])
        self.assertTrue((bench.dir / "rwm.journal").exists())
        # recovered without the option, and left at the menu again
        plain = bench.run(["", "r", ""])
        self.assertIn("Interupt Menu", plain.stdout)
        self.assertNotIn("(x)", plain.stdout)
        recovered = bench.run(["", "r", "", "x", "", "w", "f", ""], args=["--check"])
        [(x, _), (_, written)] = check_blocks(recovered.stdout)
        self.assertEqual(x, written)
        self.assertIn(I14 + "against site.raw (1 series):\n", x)
        self.assertIn(I14 + "dates at its years\n", x)


if __name__ == "__main__":
    unittest.main()
