"""The measuring journal seen from the operator's side: the recovery question
at start, recovering and discarding, a damaged journal or one of another
version, two runs in one directory, and how a run that ends at a prompt
(end of input, Ctrl-C) says where its series is kept."""
import signal
import unittest

from rwmrun import NO_REPLY, Bench, wait_for_file

I14 = " " * 14
START = ["", ""]
PLAIN = START + ["n", "JWS", "150391", "site", "t"]
REVERSE = START + ["rv", "n", "JWS", "150391", "site", "t"]
PMS = " " * 13 + "Hit return to CONTINUE   "
KEPT = I14 + "The %d unsaved years are kept in rwm.journal:\n" + I14 + "start rwm here again to recover them."
KEPT_ONE = I14 + "The 1 unsaved year is kept in rwm.journal:\n" + I14 + "start rwm here again to recover them."
NOT_KEPT = (I14 + "rwm.journal of another run is in this directory: this series is\n"
            + I14 + "kept only in memory until it is written.\n")
QUESTION = ("\n" + I14 + "Unsaved measurements from an earlier run were found:\n"
            + I14 + "series %s, for file site.raw\n" + I14 + "(r)ecover them  (d)iscard them ==> ")


def positions(*widths):
    out, at = [], 0.0
    for w in widths:
        at = round(at + w, 3)
        out.append("%.3f" % at)
    return out


def left_at_the_menu(test, head, series, readings):
    """A run that measured `readings` and ended at the interrupt menu with
    its input: the bench it left, and the run."""
    bench = Bench(test, display=readings + ["-1.000"])
    run = bench.run(head + series)
    return bench, run


class RecoveryQuestion(unittest.TestCase):
    def test_the_question_names_the_series_its_years_in_calendar_order_and_its_file(self):
        cases = [
            (PLAIN, ["ABC01", "1987", "t"], positions(1.0, 1.0, 1.0), "ABC01, 3 years, 1987 to 1989", 3),
            (REVERSE, ["REV 02", "2001", "t"], positions(1.0, 1.0, 1.0), "REV 02, 3 years, 1999 to 2001", 3),
            (REVERSE, ["R1", "2001", "t"], positions(1.0), "R1, 1 year, 2001 to 2001", 1),
            (PLAIN, ["Z9", "1950", "t"], [], "Z9, 0 years", 0),
        ]
        for head, series, readings, named, years in cases:
            with self.subTest(named=named):
                bench, first = left_at_the_menu(self, head, series, readings)
                kept = KEPT_ONE if years == 1 else KEPT % years
                self.assertIn(I14 + "Enter command  ==> \n" + kept + "\n  \n", first.stdout)
                self.assertEqual(0, first.returncode)
                second = bench.run(["", "d"])
                self.assertIn(PMS + QUESTION % named, second.stdout)

    def test_recovered_the_run_goes_on_at_the_interrupt_menu_and_saves_the_series_once(self):
        bench = Bench(self, display=positions(0.5, 0.6, 0.7) + ["0.100", "2.600", "0.000"])
        bench.run(PLAIN + ["ABC01", "1987", "t"])
        second = bench.run(["", "x", "recover", "R", "", "c", "w", "f", ""])
        out = second.stdout
        # Asked again until it is answered; then the run start, and no set-up menu.
        self.assertEqual(3, out.count("(r)ecover them  (d)iscard them ==> "))
        self.assertIn("Program Configured for", out)
        self.assertNotIn("rwm11v1", out)
        self.assertIn(" " * 16 + "Set device to   1.800\n" + I14 + "  Continue measuring with year  1990\n", out)
        self.assertIn(I14 + " Saved in file(s)      >> site.raw            \n", out)
        self.assertEqual("ABC01   1987   500   600   700\nABC01   1990   800 -9999\n", second.read("site.raw"))
        self.assertTrue(second.read("site.rec").endswith("    ABC01          4    1987    1990\n"))
        self.assertFalse(second.exists("rwm.journal"))
        # Nothing is left to recover.
        third = bench.run(["", "", "q", ""])
        self.assertNotIn("Unsaved measurements", third.stdout)

    def test_discarded_the_journal_is_put_aside_and_the_run_starts_as_usual(self):
        bench, _ = left_at_the_menu(self, PLAIN, ["ABC01", "1987", "t"], positions(1.0))
        journal = bench.dir.joinpath("rwm.journal").read_bytes()
        bench.dir.joinpath("rwm.journal.discarded").write_text("an older one\n")
        second = bench.run(["", "D", "", "q", ""])
        self.assertIn("rwm11v1", second.stdout)
        self.assertEqual(journal, bench.dir.joinpath("rwm.journal.discarded").read_bytes())
        self.assertFalse(bench.dir.joinpath("rwm.journal").exists())

    def test_end_of_input_at_the_question_keeps_the_journal(self):
        bench, _ = left_at_the_menu(self, PLAIN, ["ABC01", "1987", "t"], positions(1.0, 1.0))
        journal = bench.dir.joinpath("rwm.journal").read_bytes()
        second = bench.run([""])
        self.assertIn("(d)iscard them ==> \n" + KEPT % 2 + "\n  \n" + I14 + " " + "+" * 42 + "\n"
                      + I14 + " ********** Program Aborted ***********\n", second.stdout)
        self.assertEqual(0, second.returncode)
        self.assertEqual(journal, bench.dir.joinpath("rwm.journal").read_bytes())

    def test_a_last_reading_cut_short_by_a_power_cut_is_dropped(self):
        bench, _ = left_at_the_menu(self, PLAIN, ["ABC01", "1987", "t"], positions(1.0, 0.5))
        with open(bench.dir / "rwm.journal", "a") as journal:
            journal.write("reading 2.2")  # no line end: cut short
        second = bench.run(["", "r", "", "w", "f", ""])
        self.assertIn("series ABC01, 2 years, 1987 to 1988", second.stdout)
        self.assertEqual("ABC01   1987  1000   500 -9999\n", second.read("site.raw"))


class UnreadableJournal(unittest.TestCase):
    def check_put_aside(self, text, reason):
        bench = Bench(self, files={"rwm.journal": text})
        run = bench.run(["", "", "q", ""])
        # Right after the start screen's pause, within 80 columns over as
        # many lines as the reason takes.
        start = run.stdout.index(PMS) + len(PMS)
        lines = run.stdout[start:run.stdout.index(".damaged\n", start) + len(".damaged")].split("\n")
        self.assertTrue(all(line.startswith(I14) and len(line) <= 80 for line in lines), lines)
        self.assertEqual("rwm.journal cannot be read (" + reason + "): renamed rwm.journal.damaged",
                         " ".join(line[len(I14):] for line in lines))
        self.assertIn("rwm11v1", run.stdout)  # the run starts as usual
        self.assertEqual(text.encode("latin-1"), bench.dir.joinpath("rwm.journal.damaged").read_bytes())
        self.assertFalse(bench.dir.joinpath("rwm.journal").exists())
        return bench

    def test_another_version_or_no_journal_at_all(self):
        self.check_put_aside("rwm journal 2\nwhatever comes\n",
                             "line 1: a journal of version 2, this program reads version 1")
        self.check_put_aside("Dear diary\n", "line 1: not an rwm journal")

    def test_a_damaged_line(self):
        bench, _ = left_at_the_menu(self, PLAIN, ["ABC01", "1987", "t"], positions(1.0))
        text = bench.dir.joinpath("rwm.journal").read_text(encoding="latin-1")
        lines = text.split("\n")
        number = next(k for k, line in enumerate(lines) if line.startswith("yearCount")) + 1
        damaged = text.replace("\nyearCount 0\n", "\nyearCount -4\n")
        self.check_put_aside(damaged, "line %d: yearCount: \"-4\" is no whole number from 0 to 5000" % number)


class TwoRunsInOneDirectory(unittest.TestCase):
    def test_a_second_run_does_not_start_while_the_first_holds_its_journal(self):
        bench = Bench(self, display=positions(1.0) + [NO_REPLY])
        first = bench.start(PLAIN + ["ABC01", "1987", "t"])
        bench.wait_for_silent_reading()
        journal = bench.dir.joinpath("rwm.journal").read_bytes()
        second = bench.run(["", "", "q", ""])
        self.assertEqual(1, second.returncode)
        self.assertEqual("Another run of rwm is measuring in this directory (it holds rwm.journal):\n"
                         "start this one in another directory.\n", second.stdout)
        self.assertEqual(journal, bench.dir.joinpath("rwm.journal").read_bytes())
        first.stop(signal.SIGKILL)
        third = bench.run(["", "r", "", "w", "f", ""])
        self.assertEqual("ABC01   1987  1000 -9999\n", third.read("site.raw"))

    def test_a_series_begun_while_another_run_keeps_its_journal_is_measured_without_one(self):
        bench = Bench(self, display=["1.000", "0.000", "3.000", "0.000"])
        # The second run started first, and waits at the set-up menu.
        later = bench.start(START)
        later.wait_until_waiting("Enter response         ==> ")
        first = bench.start(PLAIN + ["ABC01", "1987", "t"])
        first.wait_until_waiting("Enter command  ==> ")
        journal = bench.dir.joinpath("rwm.journal").read_bytes()
        later.send("n", "AB", "1", "other", "t", "OTH01", "1990", "t")
        later.wait_until_waiting("Enter command  ==> ")
        self.assertIn(NOT_KEPT, later.stdout)
        later.send("w", "f", "")
        self.assertEqual(0, later.finish().returncode)
        self.assertEqual("OTH01   1990  3000 -9999\n", bench.dir.joinpath("other.raw").read_text())
        self.assertEqual(journal, bench.dir.joinpath("rwm.journal").read_bytes())
        first.stop(signal.SIGKILL)


class JournalCreation(unittest.TestCase):
    """A run begins a series and is held (by the test build) after making its
    journal and before locking it, while another run starts."""

    def held_while_making(self, bench, series):
        go = bench.dir.parent / "go"
        first = bench.start(PLAIN + series, program="rwm_faults",
                            env={"RWM_FAULTS": "wait:journal made:%s" % go})
        wait_for_file(go.parent / "go.waiting")
        # Not yet locked and whole: nothing has the journal's name.
        self.assertFalse(bench.dir.joinpath("rwm.journal").exists())
        return first, go

    def test_a_run_started_meanwhile_finds_no_journal_to_take(self):
        bench = Bench(self, display=positions(1.0) + [NO_REPLY])
        first, go = self.held_while_making(bench, ["ABC01", "1987", "t"])
        second = bench.run(["", "", "q", ""])
        self.assertNotIn("Unsaved measurements", second.stdout)
        self.assertEqual(0, second.returncode)
        go.write_text("")
        bench.wait_for_silent_reading()
        self.assertNotIn("kept only in memory", first.stdout)
        first.stop(signal.SIGKILL)
        third = bench.run(["", "r", "", "w", "f", ""])
        self.assertEqual("ABC01   1987  1000 -9999\n", third.read("site.raw"))

    def test_a_run_that_begins_a_series_meanwhile_takes_the_name_and_the_first_is_told(self):
        bench = Bench(self, display=positions(1.0) + ["0.000"])
        first, go = self.held_while_making(bench, ["ABC01", "1987", "t"])
        second = bench.start(START + ["n", "AB", "1", "other", "t", "OTH01", "1990", "t"])
        second.wait_until_waiting("Enter command  ==> ")
        journal = bench.dir.joinpath("rwm.journal").read_bytes()
        self.assertIn(b'seriesId "OTH01   "', journal)
        go.write_text("")
        first.wait_for(NOT_KEPT)
        self.assertEqual(journal, bench.dir.joinpath("rwm.journal").read_bytes())
        self.assertEqual([], [p.name for p in bench.dir.iterdir() if p.name.endswith(".new")])
        first.stop(signal.SIGKILL)
        second.stop(signal.SIGKILL)

    def test_where_no_link_can_be_made_the_journal_is_made_in_place(self):
        bench = Bench(self, display=positions(1.0) + [NO_REPLY])
        first = bench.start(PLAIN + ["ABC01", "1987", "t"], program="rwm_faults",
                            env={"RWM_FAULTS": "fail:link rwm.journal"})
        bench.wait_for_silent_reading()
        self.assertNotIn("kept only in memory", first.stdout)
        first.stop(signal.SIGKILL)
        again = bench.run(["", "r", "", "w", "f", ""])
        self.assertEqual("ABC01   1987  1000 -9999\n", again.read("site.raw"))


class EndingsAtPrompts(unittest.TestCase):
    def test_end_of_input_without_a_series_says_nothing_of_a_journal(self):
        bench = Bench(self)
        for replies in (START, PLAIN + ["q"]):
            run = bench.run(replies)
            self.assertNotIn("rwm.journal", run.stdout)
            self.assertEqual(0, run.returncode)
        self.assertFalse(bench.dir.joinpath("rwm.journal").exists())

    def test_ctrl_c_at_a_prompt_with_a_series_in_hand(self):
        # Ctrl-C in the wait for the display opens the menu; a second one at
        # its prompt ends the run, and the series is kept.
        bench = Bench(self, display=positions(1.0, 1.0) + [NO_REPLY, "2.500", "0.000"])
        run = bench.start(PLAIN + ["ABC01", "1987", "t"])
        bench.wait_for_silent_reading()
        run.process.send_signal(signal.SIGINT)
        run.wait_until_waiting("Enter command  ==> ")
        ended = run.stop(signal.SIGINT)
        self.assertEqual(-signal.SIGINT, ended.returncode)
        self.assertTrue(ended.stdout.endswith(I14 + "Enter command  ==> \n" + KEPT % 2 + "\n"),
                        ended.stdout[-300:])
        second = bench.run(["", "r", "", "c", "w", "f", ""])
        self.assertEqual("ABC01   1987  1000  1000   500\nABC01   1990 -9999\n", second.read("site.raw"))

    def test_ctrl_c_at_a_prompt_without_a_series(self):
        bench = Bench(self)
        run = bench.start(START)
        run.wait_until_waiting("Enter response         ==> ")
        ended = run.stop(signal.SIGINT)
        self.assertEqual(-signal.SIGINT, ended.returncode)
        self.assertTrue(ended.stdout.endswith("Enter response         ==> "))

    def test_the_journal_goes_when_the_series_is_written_or_abandoned(self):
        cases = [
            ("written", ["w", "f", ""]),
            ("quit without saving", ["q", "f", ""]),
            ("begun anew, then quit", ["so", "t", "q", ""]),
        ]
        for what, commands in cases:
            with self.subTest(what):
                bench = Bench(self, display=positions(1.0) + ["0.000"])
                run = bench.run(PLAIN + ["ABC01", "1987", "t"] + commands)
                self.assertNotIn("rwm.journal", run.stdout)
                self.assertEqual([], [p.name for p in bench.dir.iterdir() if p.name.startswith("rwm.journal")])


if __name__ == "__main__":
    unittest.main()
