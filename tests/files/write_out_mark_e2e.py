"""The mark beside each file a write-out appends to: whatever run dies
inside its write-out, with a journal or without, in whichever working
directory, the next run that takes the file's lock undoes what it left and
says so, so that no series is fused with another's fragment or written twice;
and no write-out goes ahead without its mark."""
import signal
import unittest

from rwmrun import Bench, message_lines

I14 = " " * 14
START = ["", ""]
MENU = "Enter command  ==> "
PAUSE = "Hit return to CONTINUE"
SITE = ("AAA01   1995    50    60    70    80    90\n"
        "AAA01   2000   100   110   999\n")
# Readings and what the write-out appends for them (the file keeps its -9999).
READINGS = {"RACEA": ["2.000", "2.200", "2.500", "0.100"], "RACEB": ["1.000", "1.500", "2.250", "0.100"]}
WIDTHS = {"RACEA": "  2000   200   300", "RACEB": "  1000   500   750"}


def text(series):
    return series.ljust(8) + "2001" + WIDTHS[series] + " -9999\n"


def record(series):
    return "    %s          3    2001    2003\n" % series


def appending(initials, name, series):
    """Replies from the set-up menu to the interrupt menu, appending to `name`."""
    return ["ap", "n", initials, "1", name, "t", series, "2001", "t"]


def undone(series, journal):
    kept = "its journal keeps it." if journal else "it kept no journal, so it must be measured again."
    return "Undone first: series %s, half-written by a run that ended; %s" % (series, kept)


def journal_less(bench, series, program, env):
    """A run measuring `series` without a journal, at the interrupt menu:
    begun before run A (bench.journal_holder), which holds the journal and
    measures first, its series RACEA."""
    run = bench.start(START, program=program, env=env)
    run.wait_until_waiting("Enter response         ==> ")
    bench.journal_holder = bench.start(START + appending("AAA", "site1.raw", "RACEA"))
    bench.journal_holder.wait_until_waiting(MENU)
    run.send(*appending("BBB", "site1.raw", series))
    run.wait_until_waiting(MENU)
    return run


def marks(directory):
    return sorted(p.name for p in directory.iterdir() if p.name.endswith(".rwm-saving"))


class MarkBesideTheFile(unittest.TestCase):
    def assert_site_holds(self, bench, *series, name="site1.raw"):
        self.assertEqual(SITE + "".join(text(s) for s in series), bench.dir.joinpath(name).read_text())
        records = bench.dir.joinpath(name + "_nrec").read_text()
        self.assertEqual(["    " + s for s in series], [line[:9] for line in records.splitlines()
                                                        if line.startswith("    RACE")], records)
        for s in series:
            self.assertIn(record(s), records)
        self.assertEqual([], marks(bench.dir))

    def dies_writing(self, run):
        run.send("w")
        ended = run.finish(close_input=False)
        self.assertEqual(-signal.SIGKILL, ended.returncode, ended.stdout[-2000:])
        return ended

    def test_a_run_without_a_journal_dies_inside_its_write_out(self):
        # Run A holds rwm.journal; run B, in the same directory, measures
        # without one and dies inside its write-out; A's save undoes what B left.
        for fault in ("cut:write site1.raw", "stop:written site1.raw_nrec", "stop:write-out synced"):
            with self.subTest(fault=fault):
                bench = Bench(self, display=READINGS["RACEA"] + READINGS["RACEB"], files={"site1.raw": SITE})
                b = journal_less(bench, "RACEB", "rwm_faults", {"RWM_FAULTS": fault})
                a = bench.journal_holder
                self.assertIn("kept only in memory", b.stdout)
                self.dies_writing(b)
                a.send("w", "f", "")
                saved = a.finish()
                self.assertEqual(0, saved.returncode)
                self.assert_site_holds(bench, "RACEA")
                self.assertIsNotNone(message_lines(saved.stdout, undone("RACEB", journal=False)), saved.stdout)

    def test_runs_in_two_directories_append_to_one_file(self):
        # Two stations with their own working directories save to one site
        # file elsewhere: A dies inside its write-out, B saves, A recovers.
        for fault in ("cut:write %s", "stop:written %s", "cut:write %s_nrec"):
            with self.subTest(fault=fault):
                site = Bench(self, display=READINGS["RACEB"], files={"site1.raw": SITE})
                station = Bench(self, display=READINGS["RACEA"])
                shared = str(site.dir / "site1.raw")
                a = station.start(START + appending("AAA", shared, "RACEA"), program="rwm_faults",
                                  env={"RWM_FAULTS": fault % shared})
                a.wait_until_waiting(MENU)
                self.dies_writing(a)
                b = site.run(START + appending("BBB", "site1.raw", "RACEB") + ["w", "f", ""])
                self.assertEqual(0, b.returncode)
                self.assertEqual(SITE + text("RACEB"), site.dir.joinpath("site1.raw").read_text())
                self.assertIsNotNone(message_lines(b.stdout, undone("RACEA", journal=True)), b.stdout)
                recovered = station.run(["", "r", "", "w", "f", ""])
                self.assertEqual(0, recovered.returncode)
                self.assertNotIn("left as it is", recovered.stdout)
                self.assert_site_holds(site, "RACEB", "RACEA")

    def test_a_write_out_whose_journal_cannot_be_written(self):
        # The journal's disk refuses writes from the save on: the run says so,
        # saves all the same, and dies inside the write-out. The journal on
        # disk has no mark of it; the mark beside the file does.
        for fault in ("cut:write site1.raw", "stop:write-out synced"):
            with self.subTest(fault=fault):
                bench = Bench(self, display=READINGS["RACEA"], files={"site1.raw": SITE})
                refuse = bench.dir.parent / "refuse"
                run = bench.start(START + appending("AAA", "site1.raw", "RACEA"), program="rwm_faults",
                                  env={"RWM_FAULTS": "fail:write rwm.journal:%s;%s" % (refuse, fault)})
                run.wait_until_waiting(MENU)
                refuse.write_text("")
                self.dies_writing(run)
                recovered = bench.run(["", "r", "", "w", "f", ""])
                self.assertEqual(0, recovered.returncode)
                self.assert_site_holds(bench, "RACEA")
                self.assertIsNotNone(message_lines(recovered.stdout, undone("RACEA", journal=True)), recovered.stdout)

    def test_no_save_goes_ahead_without_its_mark(self):
        # With a journal, and without one (another run holds it): the save
        # writes nothing and says why; the series stays in hand and is saved
        # once the mark can be made.
        for journal in (True, False):
            with self.subTest(journal=journal):
                bench = Bench(self, display=READINGS["RACEA"] + READINGS["RACEB"], files={"site1.raw": SITE})
                refuse = bench.dir.parent / "refuse"
                refuse.write_text("")
                env = {"RWM_FAULTS": "fail:mark site1.raw:%s" % refuse}
                other = None
                if journal:
                    run = bench.start(START + appending("AAA", "site1.raw", "RACEA"), program="rwm_faults", env=env)
                    run.wait_until_waiting(MENU)
                else:
                    run = journal_less(bench, "RACEB", "rwm_faults", env)
                    other = bench.journal_holder
                run.send("w")
                run.wait_until_waiting(PAUSE)
                self.assertIn("\n\n" + I14 + "cannot create site1.raw.rwm-saving: Input/output error\n" + I14 +
                              "Nothing of this series was saved; it is still in hand.\n", run.stdout)
                self.assertEqual(SITE, bench.dir.joinpath("site1.raw").read_text())
                self.assertEqual([], marks(bench.dir))
                refuse.unlink()
                run.send("", "w", "f", "")
                self.assertEqual(0, run.finish().returncode)
                if other:
                    other.send("w", "f", "")
                    self.assertEqual(0, other.finish().returncode)
                    self.assert_site_holds(bench, "RACEB", "RACEA")
                else:
                    self.assert_site_holds(bench, "RACEA")


if __name__ == "__main__":
    unittest.main()
