"""The whole program from its start to both endings, through the setup
dialogue, the set-up menu and the output files, with typed replies."""
import os
import pathlib
import re
import subprocess
import tempfile
import unittest

from rwmrun import read_trace, run_rwm, traced

I14 = " " * 14
PLUS = I14 + " " + "+" * 42


def abort_summary(count):
    # The spacer before it follows the last prompt on the same line: replies
    # typed into a pipe are not echoed.
    return [PLUS, I14 + " ********** Program Aborted ***********",
            I14 + "%4d Cores measured and saved " % count, PLUS, "  "]


def contains_run(lines, block):
    """True when `block` stands in `lines` as consecutive lines."""
    for start in range(len(lines) - len(block) + 1):
        if lines[start:start + len(block)] == block:
            return True
    return False


# Banner pause, configuration pause.
START = ["", ""]


class QuittingAndMenu(unittest.TestCase):
    def test_quit_at_the_menu_gives_the_abort_summary_with_count_0(self):
        for reply in ("q", "Q", "q more"):
            r = run_rwm(START + [reply, ""], test=self)
            self.assertEqual(0, r.returncode)
            self.assertTrue(contains_run(r.lines, abort_summary(0)), r.stdout)
            self.assertTrue(r.stdout.endswith("\n" + " " * 13 + "Hit return to Quit       "))

    def test_quit_reply_leaves_the_menu_for_the_initials(self):
        r = run_rwm(START + ["quit", "q", ""], test=self)
        self.assertIn(I14 + "Enter initials         ==> ", r.stdout)
        self.assertTrue(contains_run(r.lines, abort_summary(0)))

    def test_stars_refusals_and_precision(self):
        r = run_rwm(START + ["el", "ip", "cp", "t", "ex", "f", "n", "q", ""], test=self)
        self.assertIn("\n" + " " * 15 + "Appending measurements to an existing data file \n"
                      + " " * 15 + "is not yet possible, sorry.\n", r.stdout)
        menus = r.stdout.split("rwm11v1")
        self.assertEqual(6, len(menus))  # shown after every choice
        last = menus[-1]
        self.assertIn("|    Earlywood/Latewood Measurement    *(el) |", last)
        self.assertIn("|     Change Measurement Precision     *(cp) |", last)
        self.assertIn("|        Use Expanded ID Field         *(ex) |", last)
        self.assertNotIn("(ip)", last)
        self.assertIn(" " * 15 + "This setting will change the mesurement precision \n"
                      + " " * 15 + "from .001mm to .01 mm ok?\n\n" + I14 + " Enter (t)rue (f)alse  => ", r.stdout)
        self.assertIn(" " * 15 + " Do you want to change the extended ID field \n"
                      + " " * 15 + "  with each new series?\n" + " " * 15 + " Enter (t)rue (f)alse  => ", r.stdout)

    def test_precision_follows_the_last_answer_and_mixed_case_leaves_the_menu(self):
        r = run_rwm(START + ["cp", "t", "cp", "f", "Ex", "q", ""], test=self)
        menus = r.stdout.split("rwm11v1")
        self.assertIn("*(cp)", menus[2])
        self.assertNotIn("*(cp)", menus[3])
        self.assertEqual(4, len(menus))
        self.assertIn("Enter initials", menus[3])

    def test_edit_then_earlywood_is_refused(self):
        # Edit mode saves the file's ring widths: earlywood/latewood would be lost.
        r = run_rwm(START + ["ip", "el", "q", ""], test=self)
        self.assertIn(" " * 15 + "Earlywood/latewood measurement cannot be combined\n", r.stdout)
        last = r.stdout.split("rwm11v1")[-1]
        self.assertIn("*(ip)", last)
        self.assertIn("  (el)", last)


class OutputFiles(unittest.TestCase):
    def test_summary_confirmation_and_files_created(self):
        r = run_rwm(START + ["el", "n", "JWS", "150391", "abcdefghij", "f",
                             "ABC", "050391", "site1", "t", "q", ""], test=self)
        self.assertTrue(contains_run(r.lines, [
            I14 + "Date = 150391 Initials are  JWS",
            "",
            I14 + " Opening files: abcdefgh.raw        ",
            I14 + "           -->> abcdefgh.ewr        ",
            I14 + "           -->> abcdefgh.lwr        ",
            " " * 25 + "-->> abcdefgh.rec        ",
            "  "]), r.stdout)
        # false asked the initials again; the leading zero of the date is lost
        self.assertIn(I14 + "Date =  50391 Initials are  ABC", r.stdout)
        self.assertEqual(sorted(["site1.raw", "site1.rec", "site1.ewr", "site1.lwr", "rwmsetup"]),
                         sorted(os.listdir(r.dir)))
        self.assertEqual("   Increment file =>> site1.raw           \n"
                         "   Record ID     AGE    FYOM    LYOM         50391   ABC\n", r.read("site1.rec"))
        self.assertEqual("", r.read("site1.raw"))

    def test_blank_in_the_name_and_empty_name(self):
        r = run_rwm(START + ["n", "a", "1", "ab cd", "t", "q", ""], test=self)
        self.assertTrue((r.dir / "ab.raw").exists() and (r.dir / "ab.rec").exists())
        r = run_rwm(START + ["n", "a", "1", "", "t", "q", ""], test=self)
        self.assertTrue((r.dir / ".raw").exists() and (r.dir / ".rec").exists())

    def test_existing_ring_width_file_warns_and_asks_again(self):
        r = run_rwm(START + ["n", "JWS", "1", "site1", "t", "", "site2", "t", "q", ""],
                    files={"site1.raw": "precious\n"}, test=self)
        name = "site1.raw" + " " * 11
        self.assertTrue(contains_run(r.lines, [
            " " * 16 + " **************!! Hati Hati !!**************",
            " " * 16 + " File " + name + " exists.",
            " " * 16 + " Please use a different file name or exit ",
            " " * 16 + " the program and move " + name,
            " " * 16 + " to a different directory otherwise the ",
            " " * 16 + " data in file " + name + " will be lost. ",
            " " * 16 + " Do not say I didnt warn you ",
            " " * 16 + " ********************************************   ",
            "  "]), r.stdout)
        self.assertEqual("precious\n", r.read("site1.raw"))
        self.assertTrue((r.dir / "site2.raw").exists())
        self.assertFalse((r.dir / "site1.rec").exists())

    def test_existing_record_file_is_never_overwritten(self):
        r = run_rwm(START + ["el", "n", "JWS", "1", "site1", "t", "", "site2", "t", "q", ""],
                    files={"site1.lwr": "latewood of last year\n"}, test=self)
        self.assertIn(" File site1.lwr            exists.", r.stdout)
        self.assertEqual("latewood of last year\n", r.read("site1.lwr"))
        # what the refused attempt had created is gone again
        for name in ("site1.raw", "site1.rec", "site1.ewr"):
            self.assertFalse((r.dir / name).exists(), name)
        self.assertTrue((r.dir / "site2.lwr").exists())

    def test_log_file_in_individual_file_mode(self):
        r = run_rwm(START + ["if", "n", "JWS", "1", "mylog", "abcdefgh", "f", "abcdefgh", "t", "Q", ""],
                    test=self)
        self.assertIn(I14 + "Enter log file name\n" + I14 + " (maximum of 8 chars)  ==> ", r.stdout)
        self.assertIn(I14 + "(maximum of 8 chars)     ==> ", r.stdout)
        self.assertTrue((r.dir / "abcdef.raw").exists())
        self.assertEqual("   Increment file =>> abcdef.raw          \n"
                         "   Record ID     AGE    FYOM    LYOM             1   JWS\n", r.read("mylog.log"))
        self.assertTrue(contains_run(r.lines, abort_summary(0)))

    def test_quit_at_initials_and_output_name(self):
        for replies in (["n", "q"], ["n", "Q"], ["n", "x", "1", "q"], ["if", "n", "x", "1", "Q"]):
            r = run_rwm(START + replies + [""], test=self)
            self.assertTrue(contains_run(r.lines, abort_summary(0)), replies)


class SetupDialogue(unittest.TestCase):
    def device_table(self, stdout):
        table = {}
        for m in re.finditer(r"\[([ \d]\d)\] (.{27})", stdout):
            table[int(m.group(1))] = m.group(2)
        return table

    def test_dialogue_writes_the_setup_file_for_each_display_type(self):
        labels = {1: "metronics qc-1000", 2: "acurite iii", 3: "boeckeler microcode ii", 4: "Velmex VRO-1"}
        confirm = {1: "DISPLAY type: [1] Metronics QC-1000/QUADRA CHECK-10", 2: "DISPLAY type: [2] Acurite III",
                   3: "DISPLAY type: [3] Boeckeler microcode II", 4: "DISPLAY type: [4] Velmex VRO-1"}
        for display_type in (1, 2, 3, 4):
            r = run_rwm(["", "", str(display_type), "1", "t", "", "q", ""], setup=False, test=self)
            self.assertIn(I14 + "There does not appear to be a rwmsetup file\n", r.stdout)
            self.assertIn(I14 + confirm[display_type] + "\n", r.stdout)
            entry = self.device_table(r.stdout).get(1, "").rstrip()
            text = r.read("rwmsetup")
            self.assertEqual(" display type: [%d] %s\n port address:  %s\n"
                             % (display_type, labels[display_type], entry.ljust(30)), text)
            self.assertFalse((r.dir / "portlist.txt").exists())
            self.assertIn(I14 + "Port selected is : ", r.stdout)

    def test_false_answer_starts_again_and_out_of_range_replies_are_asked_again(self):
        r = run_rwm(["", "", "9", "4", "0", "21", "2", "f", "", "", "1", "3", "t", "", "q", ""],
                    setup=False, test=self)
        self.assertEqual(2, r.stdout.count("There does not appear to be a rwmsetup file"))
        self.assertIn(I14 + "Ok then lets try again\n\n" + I14 + "Hit return to CONTINUE\n", r.stdout)
        self.assertEqual(1, r.stdout.count("Display > " + I14 + "Display > "))
        self.assertEqual(1, r.stdout.count(("Enter a number between 1 and 16 > " + I14) * 2 + "Enter"))
        self.assertTrue(r.read("rwmsetup").startswith(" display type: [1] metronics qc-1000\n"))

    def test_unreadable_setup_file_ends_the_run_with_a_message(self):
        for content in (" display type: [1] metronics\n", " display type: [x] metronics\n port address:  /dev/x\n"):
            r = run_rwm(START + ["q", ""], setup=False, files={"rwmsetup": content}, test=self)
            self.assertNotEqual(0, r.returncode)
            self.assertIn("rwmsetup", r.lines[-1] if r.lines[-1] else r.lines[-2])


# Every call by which a run reads or waits for anything.
READING_AND_WAITING = ["read", "readv", "pread64", "select", "pselect6", "poll", "ppoll", "nanosleep",
                       "clock_nanosleep", "wait4", "waitid", "pause", "flock"]


class EndOfInput(unittest.TestCase):
    SCRIPT = ["", "", "ex", "t", "cp", "t", "n", "JWS", "150391", "site", "f", "JWS", "1", "site", "t"]

    def test_end_of_input_at_every_prompt_ends_the_run_at_once(self):
        # At once: from the read that meets the end of its input the run
        # neither reads nor waits for anything again, as its calls show.
        traces = tempfile.TemporaryDirectory(prefix="rwm-trace-")
        self.addCleanup(traces.cleanup)
        for cut in range(len(self.SCRIPT) + 1):
            trace = pathlib.Path(traces.name) / ("cut%d" % cut)
            r = run_rwm(self.SCRIPT[:cut], wrapper=traced(trace, READING_AND_WAITING), test=self)
            self.assertEqual(0, r.returncode, cut)
            self.assertTrue(contains_run(r.lines, abort_summary(0)), (cut, r.stdout[-400:]))
            calls = read_trace(trace)
            ends = [k for k, call in enumerate(calls)
                    if call.name == "read" and re.match(r"0(<[^>]*>)?,", call.arguments) and call.result == "0"]
            self.assertTrue(ends, (cut, calls[-5:]))
            self.assertEqual([], calls[ends[0] + 1:], cut)

    def test_end_of_input_in_the_setup_dialogue(self):
        for replies in ([""], ["", "", "2"], ["", "", "2", "1"]):
            r = run_rwm(replies, setup=False, test=self)
            self.assertEqual(0, r.returncode)
            self.assertTrue(contains_run(r.lines, abort_summary(0)))
            self.assertFalse((r.dir / "rwmsetup").exists())


if __name__ == "__main__":
    unittest.main()
