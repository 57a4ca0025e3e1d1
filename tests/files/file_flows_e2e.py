"""Taking up existing ring-width files: the edit flow (a series measured on and
saved to NAME_new) and the append flow (new series at the end of the file)."""
import os
import pathlib
import re
import tempfile
import unittest

from rwmrun import TEST_DATA, run_rwm

I14 = " " * 14
START = ["", ""]
SITE = ("HEADING ONE\n"
        "AAA01   1995    50    60    70    80    90\n"
        "AAA01   2000   100   110   999\n"
        "BBB02   1990   123   456   999\n")


def edit_start(log="elog"):
    return START + ["ip", "n", "JWS", "1", log]


class EditFlow(unittest.TestCase):
    def test_pick_continue_measuring_and_save_to_name_new(self):
        r = run_rwm(edit_start() + ["site1.raw", "t", "1", "t", "", "c", "w", "f", ""],
                    display=["1.000", "1.500", "0.2"], files={"site1.raw": SITE}, test=self)
        self.assertIn(I14 + "Opening file >>> site1.raw           \n", r.stdout)
        self.assertIn(" " * 18 + "  1 ID = AAA01    FYOM = 1995 LYOM = 2001\n", r.stdout)
        self.assertIn(" " * 18 + "  2 ID = BBB02    FYOM = 1990 LYOM = 1991\n", r.stdout)
        self.assertIn(" " * 16 + "Set device to 0.000\n" + I14 + "  Continue measuring with year  2002\n", r.stdout)
        # hundredths read back as millimetres, written in thousandths
        self.assertEqual("AAA01   1995   500   600   700   800   900\n"
                         "AAA01   2000  1000  1100  1000   500 -9999\n", r.read("site1.raw_new"))
        self.assertEqual(SITE, r.read("site1.raw"))
        self.assertEqual("   Increment file =>> site1.raw           \n"
                         "   Record ID     AGE    FYOM    LYOM             1   JWS\n"
                         "    AAA01          9    1995    2003\n", r.read("elog.log"))
        self.assertIn(I14 + " Saved in file(s)      >> site1.raw_new       \n", r.stdout)

    def test_reverse_direction_loads_the_outermost_year_first(self):
        r = run_rwm(START + ["rv", "ip", "n", "JWS", "1", "elog", "site1.raw", "t", "2", "t", "", "c", "w", "f", ""],
                    display=["0.700", "0.1"], files={"site1.raw": SITE}, test=self)
        self.assertIn(I14 + "  Continue measuring with year  1989\n", r.stdout)
        self.assertEqual("BBB02   1989   700\nBBB02   1990  1230  4560 -9999\n", r.read("site1.raw_new"))

    def test_invalid_positions_and_a_refused_extraction_list_again(self):
        r = run_rwm(edit_start() + ["site1.raw", "t", "0", "", "3", "", "x", "1", "f", "2", "t", "", "q", "f", ""],
                    files={"site1.raw": SITE}, test=self)
        self.assertEqual(2, r.stdout.count("\nYou must enter a number between 1 and    2\n"
                                           + " " * 15 + "Hit return to CONTINUE   "))
        self.assertEqual(5, r.stdout.count(" Data in file site1.raw"))
        self.assertIn(I14 + " Extracting series >>AAA01   <<\n" + I14 + "  (t)rue (f)alse ==>", r.stdout)

    def test_missing_file_restart_and_quit(self):
        r = run_rwm(edit_start() + ["nofile", "other", "nofile", "restart", "", "q", ""], test=self)
        self.assertIn(I14 + "************** WARNING ****************\n"
                      + I14 + "File nofile               Does not exist \n"
                      + I14 + "Please enter a new file name or return to Set-up\n"
                      + I14 + "Menu and re-initialize program selection\n"
                      + I14 + "by typing > restart < ", r.stdout)
        self.assertEqual(2, r.stdout.count("Program Configured for"))
        # the menu after "ip", after "n", and once more after the restart
        self.assertEqual(3, r.stdout.count("rwm11v1"))
        self.assertNotIn("*(", r.stdout.split("rwm11v1")[-1])  # every option off again
        self.assertTrue((r.dir / "elog.log").exists())
        r = run_rwm(edit_start() + ["nofile", "Q", ""], test=self)
        self.assertIn("   0 Cores measured and saved", r.stdout)
        r = run_rwm(edit_start() + ["q", ""], test=self)
        self.assertIn("   0 Cores measured and saved", r.stdout)

    def test_continue_with_the_same_file_and_then_another(self):
        r = run_rwm(edit_start() + ["site1.raw", "t", "1", "t", "", "w", "t",
                                    "t", "2", "t", "", "w", "t",
                                    "f", "site2.raw", "t", "1", "t", "", "w", "f", ""],
                    files={"site1.raw": SITE, "site2.raw": "CCC03   2000   100   999\n"}, test=self)
        self.assertIn(I14 + "Do you want to continue working with file\n"
                      + I14 + ">> site1.raw            <<\n" + I14 + "(t)rue (f)alse ==> ", r.stdout)
        self.assertEqual("AAA01   1995   500   600   700   800   900\n"
                         "AAA01   2000  1000  1100 -9999\n"
                         "BBB02   1990  1230  4560 -9999\n", r.read("site1.raw_new"))
        self.assertEqual("CCC03   2000  1000 -9999\n", r.read("site2.raw_new"))
        self.assertIn(I14 + " Saved in files >> site1.raw_new       \n"
                      + " " * 29 + " >> site2.raw_new       \n", r.stdout)

    def test_leaving_the_list_after_continuing_keeps_the_saved_file_in_the_summary(self):
        # "q" at the list of the file worked on, then another file: the first
        # new file keeps its entry and the ending names both.
        r = run_rwm(edit_start() + ["site1.raw", "t", "1", "t", "", "w", "t",
                                    "t", "q", "site2.raw", "t", "1", "t", "", "w", "f", ""],
                    files={"site1.raw": SITE, "site2.raw": "CCC03   2000   100   999\n"}, test=self)
        self.assertEqual("AAA01   1995   500   600   700   800   900\n"
                         "AAA01   2000  1000  1100 -9999\n", r.read("site1.raw_new"))
        self.assertEqual("CCC03   2000  1000 -9999\n", r.read("site2.raw_new"))
        self.assertIn(I14 + " Saved in files >> site1.raw_new       \n"
                      + " " * 29 + " >> site2.raw_new       \n", r.stdout)

    def test_existing_new_file_is_extended_never_replaced(self):
        r = run_rwm(edit_start() + ["site1.raw", "t", "2", "t", "", "w", "f", ""],
                    files={"site1.raw": SITE, "site1.raw_new": "EARLIER 2000  1000 -9999\n"}, test=self)
        self.assertIn(I14 + "File site1.raw_new exists; the series will be added at its end.\n", r.stdout)
        self.assertEqual("EARLIER 2000  1000 -9999\nBBB02   1990  1230  4560 -9999\n", r.read("site1.raw_new"))

    def test_long_names_keep_their_suffix_on_disk(self):
        name = "a_rather_long_file_name.rwl"
        r = run_rwm(edit_start() + [name, "t", "1", "t", "", "w", "f", ""],
                    files={name: "CCC03   2000   100   999\n"}, test=self)
        self.assertEqual("CCC03   2000  1000 -9999\n", r.read(name + "_new"))
        self.assertIn(I14 + "Opening file >>> a_rather_long_file_n\n", r.stdout)

    def test_a_26th_heading_line_ends_the_run_with_its_files_closed(self):
        headings = "".join("heading line %d\n" % n for n in range(1, 27))
        r = run_rwm(edit_start() + ["notes.raw", "t", "", ""],
                    files={"notes.raw": headings + "AAA01   2000   100   999\n"}, test=self)
        self.assertTrue(r.stdout.endswith("\nsbr trrw:  over 25 text lines\n"), r.stdout[-200:])
        self.assertNotEqual(0, r.returncode)
        self.assertIn(" " * 10 + "heading line 25", r.stdout)
        self.assertEqual("", r.read("elog.log"))

    def test_a_file_without_series_can_be_left(self):
        r = run_rwm(edit_start() + ["empty.raw", "t", "q", "q", ""], files={"empty.raw": ""}, test=self)
        self.assertIn(I14 + " Enter position\n" + I14 + " of series to edit ==> ", r.stdout)
        self.assertIn("   0 Cores measured and saved", r.stdout)

    def test_real_file_with_crlf_line_ends(self):
        path = TEST_DATA / "co021.rwl"
        r = run_rwm(edit_start() + ["co021.rwl", "t", "1", "t", "", "w", "f", ""],
                    files={"co021.rwl": path.read_bytes()}, timeout=30, test=self)
        self.assertIn(" " * 18 + " 35 ID = ", r.stdout)
        saved = r.read("co021.rwl_new").splitlines()
        self.assertTrue(saved[-1].endswith("-9999"))
        self.assertEqual(saved[0][:8], r.stdout.split("  1 ID = ")[1][:8])


class NulInTheFileName(unittest.TestCase):
    def test_a_name_cut_short_by_a_nul_is_no_file_and_the_file_is_left_alone(self):
        # Cut at the NUL the name would be site1.raw itself: its new file (edit)
        # or record file (append) would be written into it.
        cases = [("edit", edit_start() + ["site1.raw\0x", "q", ""], "File site1.raw\0x          Does not exist "),
                 ("append", START + ["ap", "n", "JWS", "1", "site1.raw\0x", "q", "", ""],
                  "File site1.raw\0x          does not exist. ")]
        for mode, replies, warning in cases:
            r = run_rwm(replies, files={"site1.raw": SITE}, test=self)
            self.assertIn(I14 + warning + "\n", r.stdout, mode)
            self.assertIn("   0 Cores measured and saved", r.stdout, mode)
            self.assertEqual(SITE, r.read("site1.raw"), mode)


class NoPlainFile(unittest.TestCase):
    def test_a_pipe_or_a_device_is_refused_and_the_name_asked_again(self):
        # Read as a ring-width file they would never end: the run would hang.
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        fifo = os.path.join(folder.name, "pipe.raw")
        os.mkfifo(fifo)
        for name, reason in ((fifo, "not a regular file"), ("/dev/zero", "not a regular file"),
                             (folder.name, "Is a directory")):
            for mode, replies in (("edit", edit_start() + [name, "t", "q", ""]),
                                  ("append", START + ["ap", "n", "JWS", "1", name, "q", "q", "", ""])):
                r = run_rwm(replies, timeout=10, test=self)
                self.assertIn(I14 + "cannot open " + name + ": " + reason + "\n", r.stdout, (mode, name))
                self.assertIn("   0 Cores measured and saved", r.stdout, (mode, name))
        # A pipe in the place of the record file: refused, the file name asked again.
        site = os.path.join(folder.name, "site1.raw")
        with open(site, "w") as out:
            out.write(SITE)
        os.mkfifo(site + "_nrec")
        r = run_rwm(START + ["ap", "n", "JWS", "1", site, "t", "q", "q", "", ""], timeout=10, test=self)
        self.assertIn(I14 + "cannot open " + site + "_nrec: not a regular file\n\n"
                      + I14 + "Open file              ==> ", r.stdout)
        self.assertEqual(SITE, pathlib.Path(site).read_text())


class AppendFlow(unittest.TestCase):
    def append_start(self):
        return START + ["ap", "n", "JWS", "150391"]

    def test_new_series_follow_the_last_one_and_records_go_to_nrec(self):
        r = run_rwm(self.append_start() + ["site1.raw", "t", "NEW01", "2001", "t", "w", "f", ""],
                    display=["1.000", "2.000", "0.1"], files={"site1.raw": SITE}, test=self)
        self.assertIn(I14 + " Series in file        ==> site1.raw           \n\n"
                      + I14 + " _________________________________________\n"
                      + I14 + "  1 ID > AAA01    FYOM = 1995 LYOM = 2001\n"
                      + I14 + "  2 ID > BBB02    FYOM = 1990 LYOM = 1991\n", r.stdout)
        self.assertIn(I14 + "Is this the proper file? <      site1.raw           >\n"
                      + I14 + "(t)rue  (f)alse        ==> ", r.stdout)
        self.assertEqual(SITE + "NEW01   2001  1000  1000 -9999\n", r.read("site1.raw"))
        self.assertEqual("   Increment file =>> site1.raw           \n"
                         "   Record ID     AGE    FYOM    LYOM        150391   JWS\n"
                         "    AAA01          7    1995    2001\n"
                         "    BBB02          2    1990    1991\n"
                         "     --- New Series ---\n"
                         "    NEW01          2    2001    2002\n", r.read("site1.raw_nrec"))

    def test_nrec_is_extended_by_a_second_run_and_an_empty_file_is_accepted(self):
        r = run_rwm(self.append_start() + ["empty.raw", "t", "N1", "1990", "t", "w", "f", ""],
                    display=["1.000", "0.1"], files={"empty.raw": "",
                                                     "empty.raw_nrec": "from an earlier run\n"}, test=self)
        self.assertEqual("N1      1990  1000 -9999\n", r.read("empty.raw"))
        self.assertEqual("from an earlier run\n"
                         "   Increment file =>> empty.raw           \n"
                         "   Record ID     AGE    FYOM    LYOM        150391   JWS\n"
                         "     --- New Series ---\n"
                         "    N1             1    1990    1990\n", r.read("empty.raw_nrec"))

    def test_last_line_without_line_end_gets_one_first(self):
        r = run_rwm(self.append_start() + ["site1.raw", "t", "NEW01", "2001", "t", "w", "f", ""],
                    display=["1.000", "0.1"], files={"site1.raw": SITE.rstrip("\n")}, test=self)
        self.assertEqual(SITE + "NEW01   2001  1000 -9999\n", r.read("site1.raw"))

    def test_false_at_proper_file_asks_again_and_missing_file_restart_and_quit(self):
        r = run_rwm(self.append_start() + ["site1.raw", "f", "nofile", "x", "", "nofile", "q", "", ""],
                    files={"site1.raw": SITE}, test=self)
        self.assertEqual(3, r.stdout.count(I14 + "Open file              ==> "))
        self.assertIn(I14 + "****************** Warning ******************\n"
                      + I14 + "File nofile               does not exist. \n", r.stdout)
        self.assertIn("   0 Cores measured and saved", r.stdout)
        self.assertEqual(SITE, r.read("site1.raw"))
        self.assertFalse((r.dir / "site1.raw_nrec").exists())
        r = run_rwm(self.append_start() + ["nofile", "RESTART", "", "", "q", ""], test=self)
        self.assertEqual(3, r.stdout.count("rwm11v1"))

    def test_file_of_three_series_gets_its_fourth(self):
        three = SITE + "CCC03   1991   200   300   999\n"
        r = run_rwm(self.append_start() + ["three.raw", "t", "DDD04", "1999", "t", "w", "f", ""],
                    display=["0.250", "0.1"], files={"three.raw": three}, test=self)
        self.assertIn(I14 + "  3 ID > CCC03    FYOM = 1991 LYOM = 1992\n", r.stdout)
        self.assertEqual(three + "DDD04   1999   250\nDDD04   2000 -9999\n", r.read("three.raw"))
        self.assertTrue(r.read("three.raw_nrec").endswith(
            "    CCC03          2    1991    1992\n     --- New Series ---\n"
            "    DDD04          1    1999    1999\n"))

    def test_new_series_keep_the_files_own_line_ends(self):
        crlf = SITE.replace("\n", "\r\n").rstrip("\r\n")
        r = run_rwm(self.append_start() + ["site1.raw", "t", "NEW01", "2001", "t", "w", "f", ""],
                    display=["1.000", "0.1"], files={"site1.raw": crlf}, test=self)
        self.assertEqual((crlf + "\r\nNEW01   2001  1000 -9999\r\n").encode(), (r.dir / "site1.raw").read_bytes())

    def test_real_file_gets_a_further_series_after_its_last(self):
        path = TEST_DATA / "wa082.rwl"
        r = run_rwm(self.append_start() + ["wa082.rwl", "t", "NEW01", "2001", "t", "w", "f", ""],
                    display=["1.000", "0.1"], files={"wa082.rwl": path.read_bytes()}, timeout=30, test=self)
        self.assertIn(I14 + " 23 ID > ", r.stdout)
        self.assertEqual(path.read_bytes() + b"NEW01   2001  1000 -9999\n", (r.dir / "wa082.rwl").read_bytes())
        records = [line for line in r.read("wa082.rwl_nrec").splitlines() if line[:4] == "    " and line[4] != " "]
        self.assertEqual(23 + 1, len(records))


class OutsideText(unittest.TestCase):
    def test_escape_sequences_in_a_file_reach_the_screen_as_plain_text_and_the_files_unchanged(self):
        # A heading that would retitle the window, clear the screen and turn
        # the text red, and a series ID holding an escape sequence.
        site = ("TITLE \x1b]0;owned\x07\x1b[2J\x1b[31mred\n"
                "\x1b[31mAB 1995    50    60   999\n")
        r = run_rwm(edit_start() + ["site1.raw", "t", "1", "t", "", "w", "f", ""],
                    files={"site1.raw": site}, test=self)
        self.assertNotIn("\x1b", r.stdout)
        self.assertIn(" " * 10 + "TITLE ?]0;owned??[2J?[31mred".ljust(80) + "\n", r.stdout)
        self.assertIn(" " * 18 + "  1 ID = ?[31mAB  FYOM = 1995 LYOM = 1996\n", r.stdout)
        self.assertIn(I14 + " Extracting series >>?[31mAB <<\n", r.stdout)
        self.assertIn(I14 + "Series:  ?[31mAB  written to file\n", r.stdout)
        # what is written keeps the bytes it was given
        self.assertEqual(site, r.read("site1.raw"))
        self.assertEqual("\x1b[31mAB 1995   500   600 -9999\n", r.read("site1.raw_new"))
        self.assertIn("    \x1b[31mAB        2    1995    1996\n", r.read("elog.log"))

    def test_eight_bit_controls_in_a_heading_reach_the_screen_as_plain_text(self):
        # OSC ... ST retitles the window of a terminal that takes eight-bit
        # controls, raw or as UTF-8; the UTF-8 letters around them stay.
        site = ("Gleichl\xc3\xa4ufigkeit \x9d0;PWNED\x9c \xc2\x9d0;PWNED\xc2\x9c \x85end\n"
                "AB      1995    50    60   999\n")
        r = run_rwm(edit_start() + ["site1.raw", "t", "1", "t", "", "w", "f", ""],
                    files={"site1.raw": site}, test=self)
        self.assertEqual(0, r.returncode)
        self.assertIsNone(re.search("[\x80-\x9f]", r.stdout.replace("\xc3\xa4", "")), r.stdout)
        shown = "Gleichl\xc3\xa4ufigkeit ?0;PWNED? ??0;PWNED?? ?end"
        self.assertIn(" " * 10 + shown + " " * (80 - len(shown)) + "\n", r.stdout)
        self.assertEqual(site, r.read("site1.raw"))


if __name__ == "__main__":
    unittest.main()
