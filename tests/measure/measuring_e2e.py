"""Measuring a series end to end: readings from the simulated display become
ring widths on the screen and in the saved files."""

import os
import pathlib
import signal
import subprocess
import tempfile
import threading
import unittest

from measurerun import BEL, INDENT, measure, measured_lines, series_lines
from rwmrun import Simulator, raw, setup_text

S21, S20, S23 = " " * 21, " " * 20, " " * 23


class PlainSeries(unittest.TestCase):
    def test_forward(self):
        r = measure(self, ["0.512", "1.020", "1.020", "1.755", "1.0"], ["w"])
        self.assertEqual(0, r.returncode)
        self.assertIn(INDENT + " rec# 1 Begin measurement with year >> 1998", r.lines)
        self.assertEqual([S21 + "1998     0.512 rrw =  0.512",
                          S21 + "1999     1.020 rrw =  0.508",
                          S20 + "+2000     1.020 rrw =  0.000",
                          "",
                          S21 + "2001     1.755 rrw =  0.735"], measured_lines(r))
        self.assertEqual(["ABC01   1998   512   508",
                          "ABC01   2000     0   735 -9999"], series_lines(r.read("out.raw")))

    def test_reverse(self):
        r = measure(self, ["0.512", "1.020", "1.020", "1.755", "1.0"], ["w"],
                    options=["rv"], series=["ABC01", "2001"])
        self.assertEqual([S21 + "2001     0.512 rrw =  0.512",
                          S20 + "+2000     1.020 rrw =  0.508",
                          "",
                          S21 + "1999     1.020 rrw =  0.000",
                          S21 + "1998     1.755 rrw =  0.735"], measured_lines(r))
        # saved in calendar order
        self.assertEqual(["ABC01   1998   735     0",
                          "ABC01   2000   508   512 -9999"], series_lines(r.read("out.raw")))


class EarlywoodLatewood(unittest.TestCase):
    readings = ["0.300", "0.800", "1.100", "1.500", "1.0"]

    def test_forward(self):
        r = measure(self, self.readings, ["w"], options=["el"], series=["ABC01", "1990"])
        self.assertEqual([S23 + "    0.300 ew =  0.300",
                          S23 + "    0.800 lw =  0.500",
                          " " * 22 + "+  1990   rrw =  0.800",
                          "",
                          S23 + "    1.100 ew =  0.300",
                          S23 + "    1.500 lw =  0.400",
                          " " * 25 + "1991   rrw =  0.700"], measured_lines(r))
        self.assertEqual(["ABC01   1990   800   700 -9999"], series_lines(r.read("out.raw")))
        self.assertEqual(["ABC01   1990   300   300 -9999"], series_lines(r.read("out.ewr")))
        self.assertEqual(["ABC01   1990   500   400 -9999"], series_lines(r.read("out.lwr")))

    def test_reverse(self):
        r = measure(self, self.readings, ["w"], options=["rv", "el"], series=["ABC01", "1991"])
        self.assertEqual([S23 + "    0.300 lw =  0.300",
                          S23 + "    0.800 ew =  0.500",
                          " " * 25 + "1991   rrw =  0.800",
                          S23 + "    1.100 lw =  0.300",
                          S23 + "    1.500 ew =  0.400",
                          " " * 22 + "+  1990   rrw =  0.700"], measured_lines(r))
        self.assertEqual(["ABC01   1990   700   800 -9999"], series_lines(r.read("out.raw")))
        self.assertEqual(["ABC01   1990   400   500 -9999"], series_lines(r.read("out.ewr")))
        self.assertEqual(["ABC01   1990   300   300 -9999"], series_lines(r.read("out.lwr")))

    def test_a_lower_reading_resumes_with_the_same_part_of_the_ring(self):
        r = measure(self, ["0.300", "0.200", "0.900", "0.1"], ["c", "w"], options=["el"],
                    series=["ABC01", "1991"])
        self.assertIn(INDENT + "  Continue measuring with the LATE wood:  1991", r.lines)
        self.assertEqual(["ABC01   1991   900 -9999"], series_lines(r.read("out.raw")))
        self.assertEqual(["ABC01   1991   600 -9999"], series_lines(r.read("out.lwr")))


class DisplayLayouts(unittest.TestCase):
    def test_every_display_type(self):
        for display_type, program in [(1, "rwm"), (2, "rwm"), (3, "rwm"), (4, "rwm"),
                                      (2, "rwm18"), (3, "rwm18")]:
            with self.subTest(display_type=display_type, program=program):
                r = measure(self, ["5.5", "12.25", "1.0"], ["w"], display_type=display_type,
                            program=program)
                self.assertEqual([S21 + "1998     5.500 rrw =  5.500",
                                  S21 + "1999    12.250 rrw =  6.750"], measured_lines(r))
                # the bell rings for each reading stored, except on the first type
                self.assertEqual(0 if display_type == 1 else 2, r.stdout.count(BEL))
                self.assertEqual(["ABC01   1998  5500  6750", "ABC01   2000 -9999"],
                                 series_lines(r.read("out.raw")))

    def test_replies_without_the_x_carry_no_reading(self):
        for display_type in (1, 4):
            with self.subTest(display_type=display_type):
                r = measure(self, [raw(b"x 000005.000\r"), "1.5", raw(b"Y 000009.000\r"),
                                   raw(b"\r"), "2.0", "1.0"], ["w"], display_type=display_type)
                self.assertEqual([S21 + "1998     1.500 rrw =  1.500",
                                  S21 + "1999     2.000 rrw =  0.500"], measured_lines(r))

    def test_implied_decimals(self):
        cases = [(1, b"X       3456\r"), (2, b"     3456\r"), (3, b"+00003456\r"),
                 (4, b"X   +0003456\r")]
        for display_type, reply in cases:
            with self.subTest(display_type=display_type):
                r = measure(self, ["1.5", raw(reply), "1.0"], ["w"], display_type=display_type)
                self.assertEqual([S21 + "1998     1.500 rrw =  1.500",
                                  S21 + "1999     3.456 rrw =  1.956"], measured_lines(r))

    def test_unreadable_reply_shows_the_raw_reply(self):
        r = measure(self, ["1.5", raw(b"12.34\r"), "2.5", "1.0"], ["", "c", "w"],
                    display_type=2)
        start = r.lines.index(INDENT + "+" + BEL)
        self.assertEqual(["",
                          INDENT + " ERROR READING MEASUREMENT FROM DISPLAY ~~~~~~~~~~~~~~~~~~~~~.",
                          INDENT + "Result = 12.34?" + "\0" * 11,
                          INDENT + " QUIT the program and check all port and cable connections.  "],
                         r.lines[start + 1:start + 5])
        self.assertEqual([" " * 13 + "Hit return to CONTINUE   ", INDENT + "<" + "~" * 46 + ">"],
                         r.lines[start + 11:start + 13])
        # nothing was stored for the unreadable reply: the next reading completes 1999
        self.assertEqual(["ABC01   1998  1500  1000", "ABC01   2000 -9999"],
                         series_lines(r.read("out.raw")))


class FailingDisplay(unittest.TestCase):
    def test_a_vanishing_display_does_not_spin(self):
        r = measure(self, ["0.512", "1.020", "1.020", "5.0"], ["", "c", "", "w"],
                    display_type=2, sim_args=["--vanish-after", "3"], timeout=20)
        self.assertEqual(0, r.returncode)
        self.assertEqual(2, r.stdout.count("ERROR READING MEASUREMENT FROM DISPLAY"))
        self.assertIn(INDENT + "Result = " + "\0" * 17, r.lines)
        self.assertEqual(["ABC01   1998   512   508",
                          "ABC01   2000     0 -9999"], series_lines(r.read("out.raw")))

    def test_end_of_input_after_a_failed_reading_ends_the_run(self):
        r = measure(self, ["0.512"], [], display_type=2, sim_args=["--vanish-after", "1"],
                    after=[], timeout=20)
        self.assertEqual(0, r.returncode)
        self.assertIn("ERROR READING MEASUREMENT FROM DISPLAY", r.stdout)
        self.assertIn("Program Aborted", r.stdout)

    def test_interrupt_during_a_reading_opens_the_menu(self):
        """Ctrl-C while the program waits for the display keeps what was measured."""
        root = tempfile.TemporaryDirectory(prefix="rwm-e2e-")
        self.addCleanup(root.cleanup)
        work = pathlib.Path(root.name) / "work"
        work.mkdir()
        script = pathlib.Path(root.name) / "display.script"
        script.write_text("1.25\n2.0\n")
        sim = Simulator(["--script", str(script), "--type", "1"],
                        pathlib.Path(root.name) / "sim.log")
        self.addCleanup(sim.stop)
        (work / "rwmsetup").write_text(setup_text(1, sim.path))

        replies = ["", "", "n", "abc", "150391", "out", "t", "ABC01", "1998", "t",
                   "w", "f", ""]
        env = dict(os.environ, TERM="dumb")
        program = subprocess.Popen([os.environ.get("RWM", "rwm")], cwd=work, env=env,
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        self.addCleanup(lambda: program.poll() is None and program.kill())
        output = bytearray()
        seen = threading.Event()

        def collect():
            for chunk in iter(lambda: program.stdout.read1(4096), b""):
                output.extend(chunk)
                if b"1999     2.000 rrw =  0.750" in output:
                    seen.set()

        reader = threading.Thread(target=collect, daemon=True)
        reader.start()
        program.stdin.write(("\n".join(replies) + "\n").encode())
        program.stdin.close()
        self.assertTrue(seen.wait(20), output.decode("latin-1"))
        sim.wait_until_logged("script used up")  # the program waits for the third reading
        program.send_signal(signal.SIGINT)
        self.assertEqual(0, program.wait(20))
        reader.join(5)
        program.stderr.close()
        program.stdout.close()
        text = output.decode("latin-1")
        self.assertIn("Interupt Menu", text)
        self.assertNotIn("ERROR READING", text)
        self.assertEqual(["ABC01   1998  1250   750", "ABC01   2000 -9999"],
                         series_lines((work / "out.raw").read_text()))


if __name__ == "__main__":
    unittest.main()
