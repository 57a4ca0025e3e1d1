"""The interrupt menu's commands end to end: where measuring resumes after
continue, reset stage, remeasure and start over, seen on the screen and in the
saved ring-width file."""

import unittest

from measurerun import INDENT, measure, resumed_lines, series_lines

S21 = " " * 21


class ResumingCommands(unittest.TestCase):
    def test_continue_goes_on_with_the_next_year(self):
        r = measure(self, ["1.0", "2.0", "1.5", "2.5", "3.0", "0.1"], ["C", "w"])
        self.assertIn(" " * 16 + "Set device to   2.000", r.lines)
        self.assertEqual([" " * 20 + "+2000     2.500 rrw =  0.500",
                          "",
                          S21 + "2001     3.000 rrw =  0.500"],
                         resumed_lines(r, "Continue measuring with year  2000"))
        self.assertEqual(["ABC01   1998  1000  1000",
                          "ABC01   2000   500   500 -9999"], series_lines(r.read("out.raw")))

    def test_reset_stage_measures_from_zero(self):
        r = measure(self, ["1.0", "2.0", "3.0", "0.5", "0.8", "0.1"], ["rs", "w"])
        self.assertIn(INDENT + "  RESET device to  ==> 0.00 mm. ", r.lines)
        self.assertEqual([S21 + "2001     0.800 rrw =  0.800"],
                         resumed_lines(r, "and continue measuring with year  2001"))
        self.assertEqual(["ABC01   1998  1000  1000",
                          "ABC01   2000  1000   800 -9999"], series_lines(r.read("out.raw")))

    def test_remeasure_replaces_the_years_taken_back(self):
        r = measure(self, ["1.0", "2.0", "3.0", "4.0", "5.0", "0.5", "3.4", "4.0", "0.1"],
                    ["r", "2", "w"])
        self.assertIn(" " * 15 + "Reset device to   3.000", r.lines)
        self.assertEqual([S21 + "2001     3.400 rrw =  0.400",
                          S21 + "2002     4.000 rrw =  0.600"],
                         resumed_lines(r, "Continue measuring with year:  2001"))
        self.assertEqual(["ABC01   1998  1000  1000",
                          "ABC01   2000  1000   400   600 -9999"], series_lines(r.read("out.raw")))

    def test_remeasure_refuses_more_years_than_measured(self):
        r = measure(self, ["1.0", "2.0", "0.5", "2.5", "0.1"], ["r", "3", "", "c", "w"])
        self.assertIn(INDENT + "The years to remeasure must be from 0 to 2.", r.lines)
        self.assertEqual(["ABC01   1998  1000  1000",
                          "ABC01   2000   500 -9999"], series_lines(r.read("out.raw")))

    def test_remeasure_in_reverse_names_the_year_in_four_columns(self):
        r = measure(self, ["1.0", "2.0", "3.0", "0.5", "2.2", "0.1"], ["r", "1", "w"],
                    options=["rv"], series=["ABC01", "2000"])
        self.assertIn(" " * 15 + "Continue measuring with year: 1998", r.lines)
        self.assertEqual(["ABC01   1998   200  1000", "ABC01   2000  1000 -9999"],
                         series_lines(r.read("out.raw")))

    def test_remeasure_one_year_of_earlywood_and_latewood(self):
        # 1990 complete, the earlywood of 1991 measured: one year back is the
        # latewood of 1990
        r = measure(self, ["0.3", "0.8", "1.1", "0.2", "0.9", "1.2", "1.6", "0.1"],
                    ["r", "1", "w"], options=["el"], series=["ABC01", "1990"])
        self.assertIn(" " * 15 + "Reset device to   0.300", r.lines)
        self.assertIn(" " * 15 + "Continue measuring with the LATE wood:  1990", r.lines)
        self.assertEqual(["ABC01   1990   900   700 -9999"], series_lines(r.read("out.raw")))
        self.assertEqual(["ABC01   1990   300   300 -9999"], series_lines(r.read("out.ewr")))
        self.assertEqual(["ABC01   1990   600   400 -9999"], series_lines(r.read("out.lwr")))

    def test_start_over_false_measures_the_series_again(self):
        r = measure(self, ["1.0", "2.0", "0.5", "0.7", "1.9", "0.1"], ["so", "f", "w"])
        self.assertIn(INDENT + "  Begining Measurement with year :     1998", r.lines)
        self.assertEqual([S21 + "1998     0.700 rrw =  0.700",
                          S21 + "1999     1.900 rrw =  1.200"],
                         resumed_lines(r, "Begining Measurement with year"))
        self.assertEqual(["ABC01   1998   700  1200", "ABC01   2000 -9999"],
                         series_lines(r.read("out.raw")))

    def test_start_over_true_asks_the_identity_again(self):
        r = measure(self, ["1.0", "2.0", "0.5", "0.25", "0.1"],
                    ["so", "t", "XYZ02", "1950", "t", "w"])
        self.assertEqual(2, r.stdout.count("Series Initialization Data"))
        self.assertIn(INDENT + " rec# 1 Begin measurement with year >> 1950", r.lines)
        self.assertEqual(["XYZ02   1950   250 -9999"],
                         series_lines(r.read("out.raw"), "XYZ02"))
        self.assertEqual([], series_lines(r.read("out.raw")))


class LeavingTheMenu(unittest.TestCase):
    def test_quit_without_saving_writes_nothing(self):
        r = measure(self, ["1.0", "2.0", "0.5"], ["q", "f"], after=[""])
        self.assertEqual(0, r.returncode)
        self.assertIn("Program Aborted", r.stdout)
        self.assertEqual([], series_lines(r.read("out.raw")))

    def test_quit_with_saving_writes_the_series(self):
        r = measure(self, ["1.0", "2.0", "0.5"], ["q", "t"])
        self.assertIn("Program terminating normally", r.stdout)
        self.assertEqual(["ABC01   1998  1000  1000", "ABC01   2000 -9999"],
                         series_lines(r.read("out.raw")))

    def test_unknown_commands_show_the_menu_again(self):
        r = measure(self, ["1.0", "0.5"], ["Rs", "", "cc", "", "w"])
        self.assertEqual(2, r.stdout.count("!!! Unknown Command !!!"))
        self.assertEqual(3, r.stdout.count("Interupt Menu"))
        self.assertEqual(["ABC01   1998  1000 -9999"], series_lines(r.read("out.raw")))


if __name__ == "__main__":
    unittest.main()
