"""No ring lost: a run ended at any moment (kill -9, hang-up, termination)
leaves its series in rwm.journal, and a second start in the same directory
recovers it. After "r", the rest of the work and "w", every file is byte for
byte what a run that was never stopped writes with the same readings: plain
and earlywood/latewood, forward and reverse, the edit and append flows and
individual files, stopped while measuring, at the prompts of every editing
command, at the interrupt menu and inside the write-out."""
import signal
import unittest

from rwmrun import NO_REPLY, Bench

START = ["", ""]
IDENTITY = ["n", "JWS", "150391"]
SITE = ("HEADING ONE\n"
        "AAA01   1995    50    60    70    80    90\n"
        "AAA01   2000   100   110   999\n"
        "BBB02   1990   123   456   999\n")
RECOVER = ["", "r", ""]  # the start screen's pause, the answer, the summary's pause


def positions(*widths, start=0.0):
    out, at = [], start
    for w in widths:
        at = round(at + w, 3)
        out.append("%.3f" % at)
    return out


class Step:
    """What is typed from the interrupt menu (or, first, what begins
    measuring), then the readings the display gives."""

    def __init__(self, replies, readings=()):
        self.replies = list(replies)
        self.readings = list(readings)


class Flow:
    def __init__(self, head, steps, end=("f", ""), files=None, display_type=1):
        self.head = list(head)
        self.steps = steps
        self.end = list(end)
        self.files = files or {}
        self.display_type = display_type

    def replies(self, steps):
        return [r for step in steps for r in step.replies]

    def readings(self):
        return [r for step in self.steps for r in step.readings]


def plain_forward(options=()):
    return Flow(START + list(options) + IDENTITY + ["site", "t", "ABC01", "1987", "t"], [
        Step([], positions(0.4, 0.5, 0.4) + ["0.200"]),
        Step(["so", "f"], positions(0.512, 0.508, 0.0, 0.735, 1.2, 0.9, 1.1, 0.65) + ["1.000"]),
        Step(["d", "1", "1989", "t"]),
        Step(["i", "1990", "0.777"]),
        Step(["ss", "2"]),
        Step(["v", ""]),
        Step(["r", "2"], ["4.500", "5.000", "4.000"]),
        Step(["rs"], ["0.800", "0.300"]),
        Step(["c"], ["1.600", "2.200", "0.100"]),
        Step(["q", "t"]),
    ])


PLAIN = plain_forward()
REVERSE = Flow(START + ["rv"] + IDENTITY + ["site", "t", "REV01", "2001", "t"], [
    Step([], positions(0.3, 0.6, 0.45, 0.5, 0.71) + ["0.100"]),
    Step(["d", "1", "1999", "t"]),
    Step(["i", "2000", "1.25"]),
    Step(["w"]),
])
EARLY_LATE = Flow(START + ["el"] + IDENTITY + ["site", "t", "EL1", "1989", "t"], [
    Step([], positions(0.3, 0.5, 0.3, 0.4, 0.25, 0.35, 0.2) + ["0.100"]),
    Step(["i", "1990", "0.3", "0.2"]),
    Step(["c"], positions(0.45, 0.3, 0.4, start=2.35) + ["0.100"]),
    Step(["w"]),
])
EARLY_LATE_REVERSE = Flow(START + ["el", "rv"] + IDENTITY + ["site", "t", "EL2", "1990", "t"], [
    Step([], positions(0.5, 0.3, 0.4, 0.3, 0.2) + ["0.100"]),
    Step(["c"], positions(0.3, 0.6, start=1.7) + ["0.100"]),
    Step(["w"]),
])
# After the first series, the second of the same file: chosen from the list
# of the file's series, which a recovered run must still hold.
EDIT = Flow(START + ["ip"] + IDENTITY + ["elog", "site1.raw", "t", "1", "t", ""], [
    Step(["c"], ["1.000", "1.500", "2.250", "0.200"]),
    Step(["d", "1", "1996", "t"]),
    Step(["w", "t", "t", "2", "t", "", "c"], ["0.800", "0.100"]),
    Step(["w"]),
], files={"site1.raw": SITE})
# The file's last line has no line end: the series added starts with one.
APPEND = Flow(START + ["ap"] + IDENTITY + ["site1.raw", "t", "NEW01", "2001", "t"], [
    Step([], positions(1.0, 0.5, 0.25) + ["0.100"]),
    Step(["w"]),
], files={"site1.raw": SITE.rstrip("\n")})
INDIVIDUAL = Flow(START + ["if", "n", "JWS", "1", "runlog", "tree01", "t", "T1", "1990", "t"], [
    Step([], ["1.000", "0.100"]),
    Step(["w", "t", "tree02", "t", "T2", "1991", "t"], ["2.000", "3.500", "0.100"]),
    Step(["w"]),
])


class KillPoints(unittest.TestCase):
    references = {}

    def reference(self, flow):
        """The files of the flow run through without a stop."""
        key = id(flow)
        if key not in self.references:
            bench = Bench(self, display=flow.readings(), display_type=flow.display_type, files=flow.files)
            run = bench.run(flow.head + flow.replies(flow.steps) + flow.end)
            self.assertEqual(0, run.returncode, run.stdout[-2000:])
            self.assertIn("Program terminating normally", run.stdout)
            self.references[key] = bench.files()
        return self.references[key]

    def recovered(self, bench, replies):
        second = bench.run(RECOVER + replies)
        self.assertIn("Unsaved measurements from an earlier run were found:", second.stdout)
        self.assertIn("Program terminating normally", second.stdout, second.stdout[-3000:])
        self.assertEqual(0, second.returncode)
        return second

    def stopped_in_reading(self, flow, step, readings, sig=signal.SIGKILL, measure_on_from_zero=False):
        """Stops the run while it waits for reading number `readings` (from
        0) of step `step`; the second run continues measuring with "c".
        `measure_on_from_zero`: after "c" the display stands at 0 (edit mode),
        so the readings after the stop are given from there."""
        display = [r for s in flow.steps[:step] for r in s.readings]
        taken = flow.steps[step].readings[:readings]
        rest = flow.steps[step].readings[readings:]
        if measure_on_from_zero and taken:
            rest = ["%.3f" % (float(r) - float(taken[-1])) for r in rest]
        display += taken + [NO_REPLY] + rest + [r for s in flow.steps[step + 1:] for r in s.readings]
        bench = Bench(self, display=display, display_type=flow.display_type, files=flow.files)
        first = bench.start(flow.head + flow.replies(flow.steps[:step + 1]))
        bench.wait_for_silent_reading()
        killed = first.stop(sig)
        self.assertEqual(-sig, killed.returncode)
        self.assertTrue(bench.dir.joinpath("rwm.journal").exists())
        self.recovered(bench, ["c"] + flow.replies(flow.steps[step + 1:]) + flow.end)
        self.assertEqual(self.reference(flow), bench.files())

    def stopped_at_prompt(self, flow, step, typed, tail, sig=signal.SIGKILL):
        """Stops the run at the prompt `tail` after the first `typed` replies
        of step `step`; the second run does that step again from its start."""
        bench = Bench(self, display=flow.readings(), display_type=flow.display_type, files=flow.files)
        first = bench.start(flow.head + flow.replies(flow.steps[:step]) + flow.steps[step].replies[:typed])
        first.wait_until_waiting(tail)
        killed = first.stop(sig)
        self.assertEqual(-sig, killed.returncode)
        self.recovered(bench, flow.replies(flow.steps[step:]) + flow.end)
        self.assertEqual(self.reference(flow), bench.files())

    def stopped_in_write_out(self, flow, fault, recover=True, step=-1):
        """The write-out of step `step` (it begins with it) ends the process
        at `fault`."""
        step = step % len(flow.steps)
        bench = Bench(self, display=flow.readings(), display_type=flow.display_type, files=flow.files)
        first = bench.start(flow.head + flow.replies(flow.steps) + flow.end, program="rwm_faults",
                            env={"RWM_FAULTS": fault})
        killed = first.finish(close_input=False)
        self.assertEqual(-signal.SIGKILL, killed.returncode, killed.stdout[-2000:])
        if recover:
            self.recovered(bench, flow.replies(flow.steps[step:]) + flow.end)
        else:
            # Saved before the end: nothing to recover, and the next run starts as usual.
            second = bench.run(["", "", "q", ""])
            self.assertNotIn("Unsaved measurements", second.stdout)
        self.assertEqual(self.reference(flow), bench.files())


class PlainForward(KillPoints):
    def test_stopped_while_measuring(self):
        for step, readings in ((0, 0), (0, 2), (1, 0), (1, 5), (1, 8), (6, 1), (7, 0), (8, 1)):
            with self.subTest(step=step, readings=readings):
                self.stopped_in_reading(PLAIN, step, readings)

    def test_stopped_at_the_prompts_of_the_menu_and_its_commands(self):
        points = [
            (1, 1, "(t)rue (f)alse  ==> "),                      # start over
            (2, 0, "Enter command  ==> "),
            (2, 2, "Enter year to delete   >> "),
            (2, 3, "OK?  (t)rue (f)alse     >> "),
            (3, 2, "Enter value to insert   >> "),
            (4, 1, "direction to shift > "),
            (5, 1, "Hit return to CONTINUE   "),                  # view
            (6, 1, "Enter Number of YEARS to Remeasure => "),
            (9, 1, "(t)rue (f)alse ==> "),                        # quit's save question
        ]
        for step, typed, tail in points:
            with self.subTest(step=step, typed=typed):
                self.stopped_at_prompt(PLAIN, step, typed, tail)

    def test_hang_up_termination_and_quit_signals(self):
        self.stopped_in_reading(PLAIN, 1, 5, sig=signal.SIGHUP)
        self.stopped_at_prompt(PLAIN, 2, 3, "OK?  (t)rue (f)alse     >> ", sig=signal.SIGTERM)
        self.stopped_in_reading(PLAIN, 7, 0, sig=signal.SIGTERM)
        self.stopped_at_prompt(PLAIN, 4, 1, "direction to shift > ", sig=signal.SIGHUP)
        self.stopped_at_prompt(PLAIN, 3, 2, "Enter value to insert   >> ", sig=signal.SIGQUIT)

    def test_stopped_inside_the_write_out(self):
        for fault in ("stop:write-out locked", "stop:write-out begun", "cut:write site.raw",
                      "stop:written site.raw", "cut:write site.rec", "stop:written site.rec",
                      "stop:write-out synced"):
            with self.subTest(fault=fault):
                self.stopped_in_write_out(PLAIN, fault)

    def test_stopped_once_the_write_out_is_done_leaves_nothing_to_recover(self):
        self.stopped_in_write_out(PLAIN, "stop:journal removed", recover=False)


class OtherModes(KillPoints):
    def test_reverse(self):
        self.stopped_in_reading(REVERSE, 0, 3)
        self.stopped_at_prompt(REVERSE, 1, 3, "OK?  (t)rue (f)alse     >> ", sig=signal.SIGHUP)
        self.stopped_in_write_out(REVERSE, "stop:written site.raw")

    def test_earlywood_and_latewood_forward(self):
        self.stopped_in_reading(EARLY_LATE, 0, 3)  # the earlywood of a ring measured
        self.stopped_at_prompt(EARLY_LATE, 1, 3, "Enter LATE wood value    >> ")
        self.stopped_in_reading(EARLY_LATE, 2, 1, sig=signal.SIGTERM)
        # The ring-width and earlywood files written, the latewood file not.
        self.stopped_in_write_out(EARLY_LATE, "stop:written site.ewr")
        self.stopped_in_write_out(EARLY_LATE, "cut:write site.lwr")

    def test_earlywood_and_latewood_reverse(self):
        self.stopped_in_reading(EARLY_LATE_REVERSE, 0, 1)
        self.stopped_in_reading(EARLY_LATE_REVERSE, 1, 1, sig=signal.SIGHUP)
        self.stopped_in_write_out(EARLY_LATE_REVERSE, "stop:written site.lwr")

    def test_edit_flow(self):
        self.stopped_at_prompt(EDIT, 0, 0, "Enter command  ==> ")
        self.stopped_in_reading(EDIT, 0, 2, measure_on_from_zero=True)
        self.stopped_at_prompt(EDIT, 1, 3, "OK?  (t)rue (f)alse     >> ", sig=signal.SIGTERM)
        self.stopped_in_write_out(EDIT, "stop:written site1.raw_new", step=2)
        self.stopped_in_write_out(EDIT, "cut:write elog.log", step=2)

    def test_append_flow(self):
        self.stopped_in_reading(APPEND, 0, 2, sig=signal.SIGHUP)
        self.stopped_in_write_out(APPEND, "cut:write site1.raw")
        self.stopped_in_write_out(APPEND, "stop:written site1.raw_nrec")

    def test_individual_files_the_ending_names_every_file(self):
        self.stopped_in_reading(INDIVIDUAL, 1, 1)
        self.stopped_in_write_out(INDIVIDUAL, "stop:written tree02.raw")


if __name__ == "__main__":
    unittest.main()
