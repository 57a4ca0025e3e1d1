"""Two runs that save into one file, one of them dying inside its write-out:
in whatever order the other run saves and the dead run is recovered, every
series a live run saved is whole and reads back, and the dead run's series,
recovered and written, is in the file once. Nothing is appended after what
a dead run left half-written, and recovery takes out only what its own
write-out wrote, never a line that merely looks the same."""
import signal
import subprocess
import unittest

from rwmrun import Bench, message_lines, program_path

I14 = " " * 14
START = ["", ""]
RECOVER = ["", "r", ""]
SITE = ("AAA01   1995    50    60    70    80    90\n"
        "AAA01   2000   100   110   999\n")
# Both runs save a series of the same ID and years: their record lines are
# the same, their widths are not (the file is in hundredths).
DYING = ["1.000", "1.500", "2.250", "0.100"]
DYING_TEXT = "AAA02   2001  1000   500   750 -9999\n"
LIVE = ["2.000", "2.200", "2.500", "0.100"]
LIVE_TEXT = "AAA02   2001  2000   200   300 -9999\n"
RECORD_LINE = "    AAA02          3    2001    2003\n"
UNDONE = (I14 + "Undone first: series AAA02, half-written by a run that ended; its\n"
          + I14 + "journal keeps it.\n")
MENU = "Enter command  ==> "


def appending(initials, name):
    """Replies from the set-up menu to the interrupt menu, appending to `name`."""
    return ["ap", "n", initials, "1", name, "t", "AAA02", "2001", "t"]


def read_back(directory, name):
    """First and last year of each series, as the program's own reader takes them."""
    run = subprocess.run([program_path("rwm"), "--crossdate", name, "--csv"], cwd=directory, capture_output=True)
    return [",".join(line.split(",")[1:4]) for line in run.stdout.decode("latin-1").splitlines()
            if line.startswith("series,")]


class DeadWriteOut(unittest.TestCase):
    def two_runs_at_the_menu(self, dying_bench, live_bench, name):
        """The dying run (the test build) begins its series first and keeps
        the journal; the live run, started before that, measures after it,
        without one when both share a directory. Both wait at the menu."""
        live = live_bench.start(START)
        live.wait_until_waiting("Enter response         ==> ")
        dying = dying_bench.start(START + appending("JWS", name), program="rwm_faults",
                                  env={"RWM_FAULTS": self.fault})
        dying.wait_until_waiting(MENU)
        live.send(*appending("BOB", "site1.raw"))
        live.wait_until_waiting(MENU)
        return dying, live

    def dies_writing(self, dying):
        dying.send("w")
        ended = dying.finish(close_input=False)
        self.assertEqual(-signal.SIGKILL, ended.returncode, ended.stdout[-2000:])

    def test_the_other_runs_save_and_the_recovery_in_every_order(self):
        self.fault = "cut:write site1.raw"
        orders = [
            ("saved, then recovered", LIVE_TEXT + DYING_TEXT, True),
            ("recovered, then saved", DYING_TEXT + LIVE_TEXT, False),
            ("saved while the recovery question is open", LIVE_TEXT + DYING_TEXT, False),
        ]
        for order, added, told in orders:
            with self.subTest(order):
                bench = Bench(self, display=DYING + LIVE, files={"site1.raw": SITE})
                dying, live = self.two_runs_at_the_menu(bench, bench, "site1.raw")
                self.assertIn("kept only in memory", live.stdout)
                self.dies_writing(dying)
                recovering = None
                if order.startswith("recovered"):
                    self.assertEqual(0, bench.run(RECOVER + ["w", "f", ""]).returncode)
                elif order.startswith("saved while"):
                    recovering = bench.start(START[:1])
                    recovering.wait_until_waiting("(r)ecover them  (d)iscard them ==> ")
                live.send("w", "f", "")
                saved = live.finish()
                self.assertEqual(0, saved.returncode)
                self.assertEqual(told, UNDONE in saved.stdout, saved.stdout[-1500:])
                if recovering is not None:
                    recovering.send("r", "", "w", "f", "")
                    self.assertEqual(0, recovering.finish().returncode)
                elif order.startswith("saved, then"):
                    self.assertEqual(0, bench.run(RECOVER + ["w", "f", ""]).returncode)
                self.assertFalse(bench.dir.joinpath("rwm.journal").exists())
                self.assertEqual(SITE + added, bench.dir.joinpath("site1.raw").read_text())
                records = bench.dir.joinpath("site1.raw_nrec").read_text()
                self.assertEqual(2, records.count(RECORD_LINE), records)
                self.assertEqual(2, records.count("AAA02"), records)
                self.assertEqual(["AAA01,1995,2001", "AAA02,2001,2003", "AAA02,2001,2003"],
                                 read_back(bench.dir, "site1.raw"))

    def test_a_run_elsewhere_that_died_is_undone_and_a_look_alike_line_stays(self):
        # The dying run works in another directory and names the file by its
        # path: no journal is beside the file, but the mark beside it leads
        # the run that saves after it to the dying run's journal. Its series
        # is taken out and its journal marked, so its recovery takes nothing
        # out and writes it once, after the other's.
        files = Bench(self, display=LIVE, files={"site1.raw": SITE})
        elsewhere = Bench(self, display=DYING)
        shared = str(files.dir / "site1.raw")
        # Dead after writing its series whole, before its record line.
        self.fault = "stop:written " + shared
        dying, live = self.two_runs_at_the_menu(elsewhere, files, shared)
        self.dies_writing(dying)
        live.send("w", "f", "")
        saved = live.finish()
        self.assertIn(UNDONE, saved.stdout)
        recovered = elsewhere.run(RECOVER + ["w", "f", ""])
        self.assertNotIn("left as it is", recovered.stdout)
        # The record line the other run saved right where this one's would
        # have gone stays, however alike.
        records = files.dir.joinpath("site1.raw_nrec").read_text()
        self.assertEqual(2, records.count(RECORD_LINE), records)
        self.assertEqual(SITE + LIVE_TEXT + DYING_TEXT, files.dir.joinpath("site1.raw").read_text())
        self.assertEqual([], sorted(p.name for p in files.dir.iterdir() if p.name.endswith(".rwm-saving")))

if __name__ == "__main__":
    unittest.main()
