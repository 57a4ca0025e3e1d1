"""Saving series: the ring-width, earlywood/latewood and record files as the
write-out leaves them, in every mode the set-up menu offers."""
import os
import stat
import tempfile
import unittest

from rwmrun import run_rwm

I14 = " " * 14


def positions(*widths):
    """Display positions for consecutive widths, then a lower one to stop."""
    out, at = [], 0.0
    for w in widths:
        at += w
        out.append("%.3f" % at)
    return out + ["0.000"]


def header(name, date, initials):
    return ("   Increment file =>> %-20s\n   Record ID     AGE    FYOM    LYOM  %12d   %-3s\n"
            % (name, date, initials))


START = ["", ""]


class PlainSeries(unittest.TestCase):
    def test_two_series_forward_go_into_one_file(self):
        r = run_rwm(START + ["n", "JWS", "150391", "site", "t",
                             "ABC01A", "1998", "t", "w", "t",
                             "ABC01B", "1987", "t", "w", "f", ""],
                    display=positions(0.512, 0.508, 0.0, 0.735) + positions(*[1.0] * 14), test=self)
        self.assertEqual("ABC01A  1998   512   508\n"
                         "ABC01A  2000     0   735 -9999\n"
                         "ABC01B  1987  1000  1000  1000\n"
                         "ABC01B  1990  1000  1000  1000  1000  1000  1000  1000  1000  1000  1000\n"
                         "ABC01B  2000  1000 -9999\n", r.read("site.raw"))
        self.assertEqual(header("site.raw", 150391, "JWS")
                         + "    ABC01A         4    1998    2001\n"
                         + "    ABC01B        14    1987    2000\n", r.read("site.rec"))
        self.assertIn(I14 + "Series:  ABC01A   written to file\n\n"
                      + I14 + "Do you want to measure another? \n" + I14 + "(t)rue  (f)alse   ==> ", r.stdout)
        self.assertIn(I14 + " Total series measured ==>    2\n", r.stdout)
        self.assertIn(I14 + " Saved in file(s)      >> site.raw            \n", r.stdout)

    def test_reverse_series_is_written_in_calendar_order(self):
        r = run_rwm(START + ["rv", "n", "JWS", "1", "site", "t", "REV01", "2001", "t", "w", "f", ""],
                    display=positions(0.512, 0.508, 0.0, 0.735), test=self)
        self.assertEqual("REV01   1998   735     0\nREV01   2000   508   512 -9999\n", r.read("site.raw"))
        self.assertTrue(r.read("site.rec").endswith("    REV01          4    1998    2001\n"))

    def test_coarse_precision_writes_hundredths_and_never_999(self):
        r = run_rwm(START + ["cp", "t", "n", "JWS", "1", "site", "t", "CP1", "1995", "t", "w", "f", ""],
                    display=positions(1.234, 9.99, 0.999), test=self)
        self.assertEqual("CP1     1995   123   998   100   999\n", r.read("site.raw"))

    def test_expanded_id_label_kept_for_the_next_series(self):
        r = run_rwm(START + ["ex", "f", "n", "JWS", "1", "site", "t",
                             "OAK01", "North slope oak", "1990", "t", "w", "t",
                             "OAK02", "2000", "t", "w", "f", ""],
                    display=positions(1.0) + positions(2.0), test=self)
        label = "North slope oak".ljust(30)
        self.assertEqual(1, r.stdout.count("Enter additional ID label"))
        self.assertIn(I14 + "Series:  OAK02   " + label + "\n" + I14 + " written to file\n", r.stdout)
        lines = r.read("site.rec").splitlines()
        self.assertEqual("    OAK02          1    2000    2000         " + label, lines[-1])
        self.assertEqual(75, len(lines[-1]))
        raw_lines = r.read("site.raw").splitlines()
        self.assertEqual("OAK01   1990  1000 -9999".ljust(73) + label, raw_lines[0])
        self.assertEqual("OAK02   2000  2000 -9999".ljust(73) + label, raw_lines[1])

    def test_label_asked_for_every_series_when_chosen(self):
        r = run_rwm(START + ["ex", "t", "n", "JWS", "1", "site", "t",
                             "OAK01", "first", "1990", "t", "w", "t",
                             "OAK02", "second", "2000", "t", "w", "f", ""],
                    display=positions(1.0) + positions(2.0), test=self)
        self.assertEqual(2, r.stdout.count("Enter additional ID label"))
        self.assertTrue(r.read("site.rec").rstrip().endswith("second"))

    def test_quit_with_and_without_saving(self):
        r = run_rwm(START + ["n", "JWS", "1", "site", "t", "Q1", "1990", "t", "q", "t", "f", ""],
                    display=positions(1.0, 1.5), test=self)
        self.assertEqual("Q1      1990  1000  1500 -9999\n", r.read("site.raw"))
        self.assertIn(I14 + "Do you want to save the current measurements ? ", r.stdout)
        r = run_rwm(START + ["n", "JWS", "1", "site", "t", "Q1", "1990", "t", "w", "t",
                             "Q2", "1990", "t", "q", "f", ""],
                    display=positions(1.0) + positions(2.0), test=self)
        self.assertIn(I14 + "   1 Cores measured and saved \n", r.stdout)
        self.assertEqual("Q1      1990  1000 -9999\n", r.read("site.raw"))
        self.assertEqual(1, r.read("site.rec").count("Q"))


class EarlywoodLatewood(unittest.TestCase):
    def test_three_files_forward_and_the_ending_names_them(self):
        r = run_rwm(START + ["el", "n", "JWS", "1", "site", "t", "EL1", "1989", "t", "w", "f", ""],
                    display=positions(0.3, 0.5, 0.3, 0.4), test=self)
        self.assertEqual("EL1     1989   800\nEL1     1990   700 -9999\n", r.read("site.raw"))
        self.assertEqual("EL1     1989   300\nEL1     1990   300 -9999\n", r.read("site.ewr"))
        self.assertEqual("EL1     1989   500\nEL1     1990   400 -9999\n", r.read("site.lwr"))
        self.assertIn(I14 + "                       >> site.ewr            \n"
                      + I14 + "                       >> site.lwr            \n", r.stdout)

    def test_reverse_meets_latewood_first_and_is_written_in_calendar_order(self):
        r = run_rwm(START + ["el", "rv", "n", "JWS", "1", "site", "t", "EL2", "1990", "t", "w", "f", ""],
                    display=positions(0.5, 0.3, 0.4, 0.3), test=self)
        self.assertEqual("EL2     1989   700\nEL2     1990   800 -9999\n", r.read("site.raw"))
        self.assertEqual("EL2     1989   300\nEL2     1990   300 -9999\n", r.read("site.ewr"))
        self.assertEqual("EL2     1989   400\nEL2     1990   500 -9999\n", r.read("site.lwr"))


class IndividualFiles(unittest.TestCase):
    def test_each_series_in_its_own_file_with_headers_in_the_log(self):
        r = run_rwm(START + ["if", "n", "JWS", "1", "runlog",
                             "tree01", "t", "T1", "1990", "t", "w", "t",
                             "tree02xx", "t", "T2", "1991", "t", "w", "f", ""],
                    display=positions(1.0) + positions(2.0), test=self)
        self.assertEqual("T1      1990  1000 -9999\n", r.read("tree01.raw"))
        self.assertEqual("T2      1991  2000 -9999\n", r.read("tree02.raw"))
        self.assertEqual(header("tree01.raw", 1, "JWS") + "    T1             1    1990    1990\n"
                         + header("tree02.raw", 1, "JWS") + "    T2             1    1991    1991\n",
                         r.read("runlog.log"))
        self.assertIn(I14 + " Saved in files >> tree01.raw          \n"
                      + " " * 29 + " >> tree02.raw          \n", r.stdout)

    def test_earlywood_and_latewood_files_follow_each_individual_file(self):
        r = run_rwm(START + ["if", "el", "n", "JWS", "1", "runlog", "tree01", "t", "T1", "1990", "t", "w", "f", ""],
                    display=positions(0.3, 0.5), test=self)
        self.assertEqual("T1      1990   800 -9999\n", r.read("tree01.raw"))
        self.assertEqual("T1      1990   300 -9999\n", r.read("tree01.ewr"))
        self.assertEqual("T1      1990   500 -9999\n", r.read("tree01.lwr"))


    def test_a_fifty_first_file_is_refused_and_the_run_ends_normally(self):
        replies = START + ["if", "n", "JWS", "1", "runlog"]
        for k in range(1, 51):
            replies += ["t%02d" % k, "t", "T%02d" % k, "1990", "t", "w", "t"]
        r = run_rwm(replies + [""], display=positions(1.0) * 50, timeout=120, test=self)
        self.assertIn(I14 + "A run holds at most 50 files; start a new run for more series.\n", r.stdout)
        self.assertEqual(50, r.stdout.count(I14 + "Enter output file name\n"))
        self.assertIn(I14 + " Total series measured ==>   50\n", r.stdout)
        self.assertIn(" " * 29 + " >> t50.raw             \n" + "\n" + I14 + " +", r.stdout)
        self.assertEqual("T50     1990  1000 -9999\n", r.read("t50.raw"))


class FailingWrite(unittest.TestCase):
    def test_a_write_that_fails_leaves_the_files_as_they_were_and_the_series_in_hand(self):
        # A file-size limit makes every file unwritable past 512 bytes: the
        # mark of the write-out beside the ring-width file, which holds the
        # series' text, is the first it stops.
        wrapper_dir = tempfile.TemporaryDirectory()
        self.addCleanup(wrapper_dir.cleanup)
        wrapper = os.path.join(wrapper_dir.name, "limited-rwm")
        with open(wrapper, "w") as out:
            out.write("#!/bin/sh\nulimit -f 1\nexec '%s'\n" % os.environ.get("RWM", "build/rwm"))
        os.chmod(wrapper, stat.S_IRWXU)
        r = run_rwm(START + ["n", "JWS", "1", "site", "t", "BIG", "1901", "t",
                             "w", "", "v", "", "", "q", "f", ""],
                    display=positions(*[1.0] * 120), program=wrapper, test=self)
        self.assertIn(I14 + "cannot write site.raw.rwm-saving: File too large\n"
                      + I14 + "Nothing of this series was saved; it is still in hand.\n", r.stdout)
        self.assertEqual("", r.read("site.raw"))
        self.assertFalse(r.exists("site.raw.rwm-saving"))
        self.assertEqual(header("site.raw", 1, "JWS"), r.read("site.rec"))
        # still in hand: the view lists it, and quitting reports nothing saved
        self.assertIn("         1901 1.000  1902 1.000", r.stdout)
        self.assertIn(I14 + "   0 Cores measured and saved \n", r.stdout)

    def test_a_failed_write_out_in_edit_mode_leaves_no_new_file_behind(self):
        site = "AAA01   1995    50    60   999\n"
        r = run_rwm(START + ["ip", "n", "JWS", "1", "elog", "site1.raw", "t", "1", "t", "",
                             "w", "", "q", "f", ""],
                    files={"site1.raw": site}, program="rwm_faults",
                    env={"RWM_FAULTS": "fail:sync site1.raw_new"}, test=self)
        self.assertIn(I14 + "cannot write site1.raw_new: Input/output error\n"
                      + I14 + "Nothing of this series was saved; it is still in hand.\n", r.stdout)
        self.assertFalse(r.exists("site1.raw_new"))
        self.assertEqual(header("site1.raw", 1, "JWS"), r.read("elog.log"))
        self.assertEqual(site, r.read("site1.raw"))


if __name__ == "__main__":
    unittest.main()
