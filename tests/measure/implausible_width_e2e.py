"""A width no ring has, end to end: the display was not set back to zero
between two series, so the first ring of the second comes out 21.942 mm.
The operator is asked before it is stored: true keeps it, false stores
nothing and opens the interrupt menu, where rs sets the stage to zero and
measuring goes on. The journal keeps the answer: a run killed after it is
recovered to the files an unstopped run writes."""
import signal
import unittest

from measurerun import INDENT, measure, measured_lines, resumed_lines, series_lines
from rwmrun import NO_REPLY, Bench

QUESTION = INDENT + "A width of 21.942 mm: is that right? (t)rue (f)alse ==> "
MENU_PROMPT = INDENT + "Enter command  ==> "
S21 = " " * 21
HEAD = ["", "", "n", "JWS", "150391", "site", "t", "ABC02", "1985", "t"]
RECOVER = ["", "r", ""]  # the start screen's pause, the answer, the summary's pause


class Asked(unittest.TestCase):
    def test_true_keeps_the_width(self):
        r = measure(self, ["21.942", "22.517", "22.943", "1.0"], ["t", "w"], series=["ABC02", "1985"])
        self.assertEqual(0, r.returncode)
        self.assertEqual([QUESTION + S21 + "1985    21.942 rrw = 21.942",
                          S21 + "1986    22.517 rrw =  0.575",
                          S21 + "1987    22.943 rrw =  0.426"], measured_lines(r))
        self.assertEqual(["ABC02   1985 21942   575   426 -9999"], series_lines(r.read("out.raw"), "ABC02"))

    def test_false_stores_nothing_and_opens_the_menu(self):
        # rs: the display is set to zero, and the rings are measured from there.
        r = measure(self, ["21.942", "0.575", "1.001", "0.5"], ["f", "rs", "w"], series=["ABC02", "1985"])
        self.assertEqual(0, r.returncode)
        out = r.stdout
        asked = out.index(QUESTION)
        menu = out.index("|+++++++++++++++ Interupt Menu ++++++++++++++++|", asked)
        self.assertNotIn("rrw", out[asked:menu])
        self.assertIn(INDENT + "  and continue measuring with year  1985\n", out[menu:])
        self.assertEqual([S21 + "1985     0.575 rrw =  0.575",
                          S21 + "1986     1.001 rrw =  0.426"],
                         resumed_lines(r, "and continue measuring with year"))
        self.assertEqual(["ABC02   1985   575   426 -9999"], series_lines(r.read("out.raw"), "ABC02"))


class AnswerRecovered(unittest.TestCase):
    """Killed after the answer, the run is recovered as it stood: the width
    kept, or nothing stored and the menu next."""

    # The answer; the readings after it; what the run that is not stopped
    # types at the menu, and what the recovered one types there.
    FLOWS = {
        "t": (["22.517", "22.943", "1.0"], ["w"], ["c", "w"]),
        "f": (["0.575", "1.001", "0.5"], ["rs", "w"], ["rs", "w"]),
    }

    def test_killed_after_the_answer(self):
        for answer, (after, commands, recovered) in self.FLOWS.items():
            with self.subTest(answer=answer):
                before = ["21.942"]
                reference = Bench(self, display=before + after)
                whole = reference.run(HEAD + [answer] + commands + ["f", ""])
                self.assertIn("Program terminating normally", whole.stdout)

                display = before + ([NO_REPLY] if answer == "t" else []) + after
                bench = Bench(self, display=display)
                first = bench.start(HEAD + [answer])
                if answer == "t":
                    bench.wait_for_silent_reading()
                else:
                    first.wait_until_waiting(MENU_PROMPT)
                killed = first.stop(signal.SIGKILL)
                self.assertEqual(-signal.SIGKILL, killed.returncode)
                self.assertIn(QUESTION, killed.stdout)
                journal = bench.dir.joinpath("rwm.journal").read_text()
                self.assertIn("askedReading 21.942 %d\n" % (answer == "t"), journal)

                second = bench.run(RECOVER + recovered + ["f", ""])
                years = 1 if answer == "t" else 0
                self.assertIn("series ABC02, %d year%s" % (years, "" if years == 1 else "s"), second.stdout)
                self.assertNotIn("is that right?", second.stdout)
                self.assertIn("Program terminating normally", second.stdout, second.stdout[-2000:])
                self.assertEqual(reference.files(), bench.files())


if __name__ == "__main__":
    unittest.main()
