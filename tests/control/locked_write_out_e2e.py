"""Two runs that save into one file: every file of a write-out is locked from
before its length is taken until it is synced or cut back, so a write-out
that fails never takes away a series the other run saved, and a run that
waits for the other says so."""
import unittest

from rwmrun import Bench, wait_for_file

I14 = " " * 14
START = ["", "", "ap", "n", "JWS", "150391"]
SITE = ("AAA01   1995    50    60    70    80    90\n"
        "AAA01   2000   100   110   999\n")


class LockedWriteOut(unittest.TestCase):
    def test_a_failed_write_out_cut_back_under_its_locks_leaves_the_other_runs_series(self):
        first = Bench(self, display=["1.000", "0.100"], files={"site1.raw": SITE})
        second = Bench(self, display=["2.000", "0.100"])
        shared = str(first.dir / "site1.raw")
        go = first.dir.parent / "go"
        # The second run takes the file up (under its lock) and measures.
        b = second.start(START + [shared, "t", "BBB02", "2001", "t"])
        b.wait_until_waiting("Enter command  ==> ")
        # The first run stops inside its write-out, its files locked and their
        # lengths taken; its sync of the ring-width file will fail.
        a = first.start(START + ["site1.raw", "t", "AAA02", "2001", "t", "w"], program="rwm_faults",
                        env={"RWM_FAULTS": "wait:write-out begun:%s;fail:sync site1.raw" % go})
        wait_for_file(go.parent / "go.waiting")
        # The second run saves into the same file and waits for it.
        b.send("w")
        # It waits for the first of the two files it locks (in an order every
        # run keeps).
        # One line within 80 columns, the long path shortened from the front.
        b.wait_for(I14 + "Waiting for another run to finish writing ...")
        waiting = next(line for line in b.stdout.split("\n") if "Waiting for another run" in line)
        self.assertEqual(80, len(waiting), waiting)
        self.assertTrue(waiting.endswith(("/site1.raw ...", "/site1.raw_nrec ...")), waiting)
        go.write_text("")
        a.wait_until_waiting(" " * 13 + "Hit return to CONTINUE   ")
        self.assertIn(I14 + "cannot write site1.raw: Input/output error\n"
                      + I14 + "Nothing of this series was saved; it is still in hand.\n", a.stdout)
        b.wait_until_waiting("(t)rue  (f)alse   ==> ")  # saved: measure another?
        b.send("f", "")
        self.assertEqual(0, b.finish().returncode)
        a.send("", "q", "f", "")
        self.assertEqual(0, a.finish().returncode)
        self.assertEqual(SITE + "BBB02   2001  2000 -9999\n", (first.dir / "site1.raw").read_text())
        self.assertTrue((first.dir / "site1.raw_nrec").read_text().endswith(
            "     --- New Series ---\n    BBB02          1    2001    2001\n"))
        self.assertNotIn("AAA02", (first.dir / "site1.raw_nrec").read_text().split("New Series")[-1])

    def test_a_failed_write_out_after_the_other_run_saved_cuts_back_only_its_own(self):
        first = Bench(self, display=["1.000", "0.100"], files={"site1.raw": SITE})
        second = Bench(self, display=["2.000", "0.100"])
        a = first.start(START + ["site1.raw", "t", "AAA02", "2001", "t"], program="rwm_faults",
                        env={"RWM_FAULTS": "fail:sync site1.raw_nrec"})
        a.wait_until_waiting("Enter command  ==> ")
        b = second.run(START + [str(first.dir / "site1.raw"), "t", "BBB02", "2001", "t", "w", "f", ""])
        self.assertEqual(0, b.returncode)
        a.send("w")
        a.wait_until_waiting(" " * 13 + "Hit return to CONTINUE   ")
        self.assertIn(I14 + "cannot write site1.raw_nrec: Input/output error\n", a.stdout)
        a.send("", "q", "f", "")
        a.finish()
        self.assertEqual(SITE + "BBB02   2001  2000 -9999\n", (first.dir / "site1.raw").read_text())

    def test_a_new_file_made_by_a_failed_write_out_goes_and_the_run_that_waited_makes_its_own(self):
        site = "AAA01   1995    50    60   999\n"
        edit = ["", "", "ip", "n", "JWS", "1"]
        first = Bench(self, files={"site1.raw": site})
        second = Bench(self)
        shared = str(first.dir / "site1.raw")
        go = first.dir.parent / "go"
        # The first run makes site1.raw_new, locks it and stops; its sync will fail.
        a = first.start(edit + ["alog", "site1.raw", "t", "1", "t", "", "w"], program="rwm_faults",
                        env={"RWM_FAULTS": "wait:write-out locked:%s;fail:sync site1.raw_new" % go})
        wait_for_file(go.parent / "go.waiting")
        # The second opens the same new file and waits for its lock.
        b = second.start(edit + ["blog", shared, "t", "1", "t", "", "w"])
        head = I14 + "Waiting for another run to finish writing ..."
        b.wait_for(head + (shared + "_new")[-(80 - len(head) - len(" ...")):] + " ...\n")
        go.write_text("")
        a.wait_until_waiting(" " * 13 + "Hit return to CONTINUE   ")
        self.assertIn(I14 + "cannot write site1.raw_new: Input/output error\n", a.stdout)
        b.wait_until_waiting("(t)rue  (f)alse   ==> ")  # saved: measure another?
        b.send("f", "")
        self.assertEqual(0, b.finish().returncode)
        a.send("", "q", "f", "")
        self.assertEqual(0, a.finish().returncode)
        # The file the first run made went; the second run's series is in the
        # one it made afresh.
        self.assertEqual("AAA01   1995   500   600 -9999\n", (first.dir / "site1.raw_new").read_text())
        self.assertTrue((second.dir / "blog.log").read_text().endswith("    AAA01          2    1995    1996\n"))


if __name__ == "__main__":
    unittest.main()
