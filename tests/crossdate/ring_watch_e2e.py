"""The watch while measuring (rwm --master FILE, rwm --check), end to end with
the display simulator: a real core of co021 measured against the file's other
series, with a ring passed over or one boundary pressed inside a ring, forward
and from the bark inwards; the warning after the ring it follows, once; what
edits, the journal and recovery make of it; and the screens without it."""
import re
import unittest

from decadal_fixture import file_text, read_series
from rwmrun import TEST_DATA, Bench, run_rwm

I14 = " " * 14
BEL = "\a"
START = ["", ""]
PAUSE = " " * 13 + "Hit return to CONTINUE   "

SITE = read_series((TEST_DATA / "co021.rwl").read_text(encoding="latin-1"))
CORE = 2  # 641132, 1256 to 1963: it dates cleanly against the others
CORE_ID, CORE_FIRST, CORE_WIDTHS, _ = SITE[CORE]
CORE_ID = CORE_ID.strip()
MASTER = file_text([s for k, s in enumerate(SITE) if k != CORE])
LAST_120 = CORE_WIDTHS[-120:]  # 1844 to 1963, in hundredths


def positions(widths, passed_over=None, inside=None):
    """The display's positions at each ring boundary of a core whose widths are
    `widths` (hundredths of a millimetre, in the order measured): the boundary
    after ring `passed_over` not pressed (two rings measured as one), a
    boundary pressed 40 % into ring `inside` (one ring measured as two)."""
    out, at = [], 0
    for k, width in enumerate(widths):
        if k == inside:
            out.append("%.3f" % ((at + 0.4 * width) / 100.0))
        at += width
        if k != passed_over:
            out.append("%.3f" % (at / 100.0))
    return out


def echo(year, position):
    """The plain echo line of a ring, its width left out."""
    return " " * 21 + "%4d %9.3f rrw = " % (year, position)


def warning(year, later, kind):
    return [BEL + I14 + "! Rings since about %d fit the master 1 year %s:" % (year, later),
            I14 + "  a ring %s near %d? (x at the menu shows the check)" % (kind, year)]


def warnings(stdout):
    """Each warning shown: the line before it and its two lines."""
    lines = stdout.split("\n")
    return [(lines[k - 1], lines[k:k + 2]) for k, line in enumerate(lines) if line.startswith(BEL + I14 + "! ")]


def measure(test, display, commands=("x", "", "w", "f", ""), first_year=1844, options=(),
            args=("--master", "master.rwl"), **kwargs):
    replies = START + list(options) + ["n", "JWS", "150391", "site", "t", CORE_ID, str(first_year), "t"]
    return run_rwm(replies=replies + list(commands), display=display, args=list(args),
                   files={"master.rwl": MASTER}, timeout=60, test=test, **kwargs)


def check_lines(stdout):
    """The lines of the check shown at each x."""
    block = r"((?:" + I14 + r"\S.*\n)+)"
    return [b.split("\n")[:-1] for b in re.findall(r"Enter command  ==> \n" + block + r"\n" + PAUSE, stdout)]


class ARingPassedOver(unittest.TestCase):
    """Two rings measured as one: the later rings are dated a year early."""

    def test_forward_the_warning_after_its_ring_with_its_year_told_once(self):
        # the boundary between 1903 and 1904 passed over: the ring read as
        # 1904 is that of 1905
        r = measure(self, positions(LAST_120, passed_over=59) + ["0.000"])
        self.assertEqual(0, r.returncode, r.stderr)
        [(before, lines)] = warnings(r.stdout)
        self.assertTrue(before.startswith(echo(1927, 24.61)), before)
        self.assertEqual(warning(1904, "later", "missed"), lines)
        # the check at x names the break as the watch did: nothing is added
        [x] = check_lines(r.stdout)
        self.assertIn(I14 + "a ring missed near 1904", x)
        self.assertFalse(any("told while measuring" in line for line in x), x)

    def test_from_the_bark_inwards(self):
        # from 1963 inwards, the boundary between 1904 and 1903 passed over:
        # the rings read from 1904 on are a year older
        bark = list(reversed(LAST_120))
        r = measure(self, positions(bark, passed_over=59) + ["0.000"], first_year=1963, options=["rv"])
        [(before, lines)] = warnings(r.stdout)
        self.assertTrue(before.startswith(echo(1892, 21.04)), before)
        self.assertEqual(warning(1905, "earlier", "missed"), lines)

    def test_with_earlywood_and_latewood_after_the_rings_total(self):
        parts = []
        for k, at in enumerate(positions(LAST_120, passed_over=59)):
            end = float(at)
            begin = float(parts[-1]) if parts else 0.0
            parts += ["%.3f" % ((begin + end) / 2), at]
        r = measure(self, parts + ["0.000"], options=["el"])
        [(before, lines)] = warnings(r.stdout)
        self.assertEqual(" " * 25 + "1927   rrw =  0.430", before)
        self.assertEqual(warning(1904, "later", "missed"), lines)

    def test_in_a_long_core_told_once_however_long_it_is_measured_on(self):
        # the whole core, 708 rings, the boundary after 1556 passed over
        r = measure(self, positions(CORE_WIDTHS, passed_over=300) + ["0.000"], first_year=CORE_FIRST)
        [(before, lines)] = warnings(r.stdout)
        self.assertTrue(before.startswith(" " * 21 + "1575 "), before)
        self.assertEqual(warning(1557, "later", "missed"), lines)


class WithCheck(unittest.TestCase):
    def test_against_the_file_appended_to_as_it_stood_when_the_series_began(self):
        r = run_rwm(replies=START + ["ap", "n", "JWS", "1", "site.rwl", "t", CORE_ID, "1844", "t", "w", "f", ""],
                    display=positions(LAST_120, passed_over=59) + ["0.000"], args=["--check"],
                    files={"site.rwl": MASTER}, timeout=60, test=self)
        self.assertEqual(0, r.returncode, r.stderr)
        [(before, lines)] = warnings(r.stdout)
        self.assertTrue(before.startswith(echo(1927, 24.61)), before)
        self.assertEqual(warning(1904, "later", "missed"), lines)


class ARingCountedTwice(unittest.TestCase):
    def test_a_boundary_pressed_inside_a_ring(self):
        r = measure(self, positions(LAST_120, inside=59) + ["0.000"])
        [(before, lines)] = warnings(r.stdout)
        self.assertTrue(before.startswith(echo(1923, 22.6)), before)
        self.assertEqual(warning(1904, "earlier", "counted twice"), lines)


class ACleanCore(unittest.TestCase):
    def test_measured_to_the_end_either_way_without_a_warning(self):
        for first_year, options, widths in ((CORE_FIRST, [], CORE_WIDTHS),
                                            (1963, ["rv"], list(reversed(CORE_WIDTHS)))):
            with self.subTest(options=options):
                r = measure(self, positions(widths) + ["0.000"], first_year=first_year, options=options)
                self.assertEqual([], warnings(r.stdout))
                self.assertNotIn("! Rings", r.stdout)
                [x] = check_lines(r.stdout)
                self.assertIn(I14 + "dates at its years", x)
                self.assertFalse(any("told while measuring" in line for line in x), x)


class EditsResetTheWatch(unittest.TestCase):
    PASSED_OVER = positions(LAST_120, passed_over=59)

    def test_the_ring_inserted_before_the_warning_none_comes(self):
        # Stopped after 1914, the ring of 1904 inserted, the stage reset and
        # measuring goes on: the watch takes the series as it now stands.
        display = self.PASSED_OVER[:71] + ["0.000"] + positions(LAST_120[72:]) + ["0.000"]
        r = measure(self, display, commands=["i", "1904", "0.30", "rs", "x", "", "w", "f", ""])
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertEqual([], warnings(r.stdout))
        [x] = check_lines(r.stdout)
        self.assertIn(I14 + "dates at its years", x)

    def test_rings_measured_again_from_before_the_break_forget_it(self):
        # Stopped after 1930, past the warning; the last 28 rings taken back
        # (to 1902) and measured again without passing a boundary over: no
        # second warning, and x tells nothing of the first.
        measured_again = [float(self.PASSED_OVER[58]) + p for p in map(float, positions(LAST_120[59:]))]
        display = self.PASSED_OVER[:87] + ["0.000"] + ["%.3f" % p for p in measured_again] + ["0.000"]
        r = measure(self, display, commands=["r", "28", "x", "", "w", "f", ""])
        self.assertEqual(0, r.returncode, r.stderr)
        [(before, lines)] = warnings(r.stdout)
        self.assertTrue(before.startswith(echo(1927, 24.61)), before)
        [x] = check_lines(r.stdout)
        self.assertIn(I14 + "dates at its years", x)
        self.assertFalse(any("told while measuring" in line for line in x), x)
        self.assertNotIn("near 1904", "\n".join(x))


class TheWarningIsTheOnlyChange(unittest.TestCase):
    def test_without_the_option_every_screen_and_file_as_before(self):
        display = positions(LAST_120, passed_over=59) + ["0.000"]
        watched = measure(self, display, commands=["w", "f", ""])
        plain = measure(self, display, commands=["w", "f", ""], args=[])
        self.assertNotIn("! Rings", plain.stdout)
        [(_, lines)] = warnings(watched.stdout)
        # the two lines of the warning, and the check after the write-out
        shown = watched.stdout.replace("\n".join(lines) + "\n", "")
        shown = re.sub(r"(written to file\n)\n(?:" + I14 + r"\S.*\n)+(?=\n" + I14 + "Do you want)", r"\1", shown)
        shown = shown.replace(I14 + "|++  (x)  =  Crossdate against the master    ++|\n", "")

        def device(stdout):
            return re.sub(r"/dev/pts/\d+ *", "DEVICE ", stdout)
        self.assertEqual(device(plain.stdout), device(shown))
        for name in ("site.raw", "site.rec"):
            self.assertEqual(plain.read(name), watched.read(name), name)


class ARecoveredRun(unittest.TestCase):
    def test_nothing_of_the_warning_is_journaled_and_a_recovered_run_warns_again(self):
        passed_over = positions(LAST_120, passed_over=59)
        # 1844 to 1935 measured, the warning after 1927; the run ends at the
        # menu, its series in the journal
        bench = Bench(self, display=passed_over[:92] + ["0.000"] + passed_over[92:] + ["0.000"],
                      files={"master.rwl": MASTER})
        first = bench.run(START + ["n", "JWS", "150391", "site", "t", CORE_ID, "1844", "t"],
                          args=["--master", "master.rwl"])
        [(before, lines)] = warnings(first.stdout)
        self.assertTrue(before.startswith(echo(1927, 24.61)), before)
        journal = (bench.dir / "rwm.journal").read_text(encoding="latin-1")
        self.assertNotIn("Rings since", journal)
        self.assertNotIn("near 1904", journal)
        # Recovered and measured on: the watch takes the series as recovered
        # and tells the break it sees at the first ring.
        recovered = bench.run(["", "r", "", "c", "w", "f", ""], args=["--master", "master.rwl"])
        [(before, lines)] = warnings(recovered.stdout)
        self.assertTrue(before.startswith(" " * 21 + "1936 "), before)
        self.assertEqual(warning(1904, "later", "missed"), lines)


if __name__ == "__main__":
    unittest.main()
