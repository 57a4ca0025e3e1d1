"""rwm --probe against the display simulator: each reply on its line with its
bytes and what measuring would take from it, until Ctrl-C; no file written."""

import os
import pathlib
import re
import signal
import subprocess
import tempfile
import threading
import unittest

from rwmrun import Simulator, program_path, raw, setup_text, _script_line

# A reply: its seconds, count and bytes; under them its text and the verdict,
# beside the text or on a line of its own.
REPLY = re.compile(r"^ {0,4}\d+\.\d\d s  (\d+) bytes?: ([0-9a-f ]*)\n"
                   r" {0,12}\"(.*)\"(?:  |\n {12})-> (.*)$", re.MULTILINE)
HOUR_QUIET = "number:quiet milliseconds:3600000"
TYPE_LIST = ("TYPE, the display: 1 Metronics QC-1000 / Quadra-Check 10\n"
             "                   2 Acu-Rite III\n"
             "                   3 Boeckeler Microcode II\n"
             "                   4 Velmex VRO-1\n")


class ProbeRun:
    """The probe in a fresh directory against a simulated display sending
    `replies`; Ctrl-C once `expected` reply lines are shown."""

    def __init__(self, test, replies, display_type=1, sim_args=(), arguments=None, setup=False,
                 program="rwm", linked=False, environment=None):
        root = tempfile.TemporaryDirectory(prefix="rwm-probe-")
        test.addCleanup(root.cleanup)
        self.dir = pathlib.Path(root.name) / "work"
        self.dir.mkdir()
        script = pathlib.Path(root.name) / "display.script"
        script.write_text("".join(_script_line(r) + "\n" for r in replies), encoding="latin-1")
        if linked:
            # A vanished pty's number may soon name another test's display.
            sim_args = list(sim_args) + ["--link", str(pathlib.Path(root.name) / "d")]
        self.sim = Simulator(["--script", str(script), "--type", str(display_type)] + list(sim_args),
                             pathlib.Path(root.name) / "sim.log")
        test.addCleanup(self.sim.stop)
        self.device = self.sim.path
        if setup:
            (self.dir / "rwmsetup").write_text(setup_text(display_type, self.sim.path))
        self.before = sorted(os.listdir(self.dir))
        if arguments is None:
            arguments = [self.sim.path, str(display_type)]
        self.process = subprocess.Popen([program_path(program), "--probe"] + arguments,
                                        cwd=self.dir, stdin=subprocess.DEVNULL,
                                        env=dict(os.environ, **(environment or {})),
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        test.addCleanup(lambda: self.process.poll() is None and self.process.kill())
        self.output = bytearray()
        self._lines = threading.Condition()
        self._reader = threading.Thread(target=self._collect, daemon=True)
        self._reader.start()

    def _collect(self):
        for chunk in iter(lambda: self.process.stdout.read1(4096), b""):
            with self._lines:
                self.output.extend(chunk)
                self._lines.notify_all()

    def replies(self):
        return list(REPLY.finditer(self.text()))

    def text(self):
        return self.output.decode("latin-1")

    def interrupt_after(self, count, timeout=20):
        """Waits until `count` reply lines are shown and the probe waits for a
        reply the script does not have, then presses Ctrl-C; returns the exit
        status."""
        with self._lines:
            shown = self._lines.wait_for(
                lambda: "it writes no file." in self.text() and len(self.replies()) >= count,
                timeout)
        if not shown:
            self.process.kill()
            raise AssertionError("the probe showed fewer than %d replies:\n%s" % (count, self.text()))
        self.sim.wait_until_logged("script used up", timeout)
        self.process.send_signal(signal.SIGINT)
        return self.finish()

    def finish(self, timeout=20):
        status = self.process.wait(timeout)
        self._reader.join(5)
        self.errors = self.process.stderr.read().decode("latin-1")
        self.process.stdout.close()
        self.process.stderr.close()
        return status


NAMES = {1: "Metronics QC-1000 / Quadra-Check 10", 2: "Acu-Rite III", 3: "Boeckeler Microcode II",
         4: "Velmex VRO-1"}


class EveryDisplayType(unittest.TestCase):
    def test_each_type_shows_bytes_text_and_the_position(self):
        # column 1 of a Boeckeler reply is passed over and its number field ends
        # before the last digit
        sent = {1: ("X      1.234\r", "1.234"), 2: ("    1.234\r", "1.234"),
                3: ("+00001.234\r", "1.230"), 4: ("X      1.234\r", "1.234")}
        for display_type, (reply, position) in sent.items():
            with self.subTest(display_type=display_type):
                probe = ProbeRun(self, ["1.234", "2.5"], display_type=display_type)
                self.assertEqual(0, probe.interrupt_after(2))
                lines = probe.text().split("\n")
                self.assertEqual(["Listening on " + probe.sim.path,
                                  "for display type %d (%s)" % (display_type, NAMES[display_type])],
                                 lines[:2])
                self.assertLessEqual(max(len(line) for line in lines), 80)
                first, second = probe.replies()[:2]
                self.assertEqual(str(len(reply)), first.group(1))
                self.assertEqual(" ".join("%02x" % ord(c) for c in reply), first.group(2))
                self.assertEqual(reply.replace("\r", "\\r"), first.group(3))
                self.assertEqual("position " + position, first.group(4))
                self.assertEqual("position 2.500", second.group(4))
                self.assertTrue(probe.text().endswith("\nProbe ended after 2 replies.\n"), probe.text())
                self.assertEqual(probe.before, sorted(os.listdir(probe.dir)), "no file is written")

    def test_the_device_and_type_of_rwmsetup_by_default(self):
        probe = ProbeRun(self, ["0.75"], display_type=2, arguments=[], setup=True, program="rwm18")
        self.assertEqual(0, probe.interrupt_after(1))
        self.assertIn("\nfor display type 2 (Acu-Rite III)\n", probe.text())
        self.assertIn("up to 18 bytes a reply.", probe.text())
        self.assertEqual("position 0.750", probe.replies()[0].group(4))
        self.assertEqual(["rwmsetup"], sorted(os.listdir(probe.dir)))


class WhatTheLineSends(unittest.TestCase):
    def test_a_reply_split_into_single_bytes_is_one_reply(self):
        # The test build waits an hour for a reply's next byte, not 100 ms: a
        # loaded machine can hold the display back longer than that.
        probe = ProbeRun(self, ["12.345", "0.5"], sim_args=["--byte-delay", "20"],
                         program="rwm_faults", environment={"RWM_FAULTS": HOUR_QUIET})
        self.assertEqual(0, probe.interrupt_after(2))
        self.assertEqual(["X     12.345\\r", "X      0.500\\r"],
                         [m.group(3) for m in probe.replies()])

    def test_garbage_and_control_bytes_are_shown_as_escapes_with_the_reason(self):
        probe = ProbeRun(self, ["1.0", raw(b"\x1b[2J\x1b]0;owned\x07\r"), raw(b"X  1.5\r"),
                                raw(b"X      1.2a4\r")],
                         sim_args=["--garbage", "2"])
        self.assertEqual(0, probe.interrupt_after(5))
        verdicts = [(m.group(3), m.group(4)) for m in probe.replies()]
        no_x = "no reading (no \"X\" first): measuring waits for the next reply"
        self.assertEqual([("X      1.000\\r", "position 1.000"),
                          ("?#garbage&!\\r", no_x),
                          ("\\x1b[2J\\x1b]0;owned\\x07\\r", no_x),
                          ("X  1.5\\r", "read error: the reply ends before column 12"),
                          ("X      1.2a4\\r",
                           "read error: columns 3 to 12 (\"     1.2a4\") hold no number")],
                         verdicts)
        self.assertNotIn("\x1b", probe.text())
        self.assertNotIn("\x07", probe.text())
        self.assertLessEqual(max(len(line) for line in probe.text().split("\n")), 80)

    def test_a_line_that_fails_after_replies_tells_why_and_ends(self):
        probe = ProbeRun(self, ["1.0", "2.0"], sim_args=["--vanish-after", "1"], linked=True)
        status = probe.finish()
        self.assertEqual(1, status)
        self.assertEqual("position 1.000", probe.replies()[0].group(4))
        self.assertTrue(probe.text().endswith(
            "\ncannot read %s: the device hung up\nProbe ended after 1 reply.\n" % probe.device),
            probe.text())
        self.assertEqual("", probe.errors)

    def test_ctrl_c_before_any_reply(self):
        probe = ProbeRun(self, [])
        self.assertEqual(0, probe.interrupt_after(0))
        self.assertTrue(probe.text().endswith("\nProbe ended after 0 replies.\n"), probe.text())


class Refusals(unittest.TestCase):
    def run_probe(self, arguments, files=None):
        with tempfile.TemporaryDirectory(prefix="rwm-probe-") as workdir:
            for name, text in (files or {}).items():
                pathlib.Path(workdir, name).write_text(text)
            result = subprocess.run([program_path("rwm"), "--probe"] + arguments, cwd=workdir,
                                    stdin=subprocess.DEVNULL, capture_output=True, timeout=20)
            self.assertEqual(sorted(files or {}), sorted(os.listdir(workdir)))
            return result.returncode, result.stdout.decode("latin-1"), result.stderr.decode("latin-1")

    def test_what_cannot_be_probed_is_told_alone_and_first(self):
        # Nothing is listened to: standard output stays empty, the reason is
        # the first line on standard error, and no line is wider than 80.
        long_path = "/nonexistent/" + "d" * 70
        not_a_digit = "rwmsetup: column 17 of line 1 is not a digit"
        cases = [
            (["/dev/null", "5"], {}, 2,
             "rwm --probe: the display type must be 1, 2, 3 or 4, not '5'\n" + TYPE_LIST),
            (["/dev/null", "\x1b[2J"], {}, 2,
             "rwm --probe: the display type must be 1, 2, 3 or 4, not '?[2J'\n" + TYPE_LIST),
            ([], {}, 1,
             "rwm --probe: no rwmsetup here: give the device and the display type, or run the\n"
             "  program once to write it\n" + TYPE_LIST),
            ([], {"rwmsetup": setup_text(7, "/dev/null")}, 1,
             "rwm --probe: rwmsetup: display type 7 is none of 1 to 4\n" + TYPE_LIST),
            ([], {"rwmsetup": " display type: [x]\n port address:  /dev/null\n"}, 1,
             "rwm --probe: " + not_a_digit + "\n"),
            ([], {"rwmsetup": setup_text(1, "/dev/null")}, 1,
             "rwm --probe: /dev/null is not a serial device\n"),
            (["/nonexistent/rwm-display", "1"], {}, 1,
             "rwm --probe: cannot open /nonexistent/rwm-display: No such file or directory\n"
             "  (the adapter may be unplugged, or the name mistyped)\n"),
            ([long_path, "4"], {}, 1,
             "rwm --probe: cannot open\n  " + long_path[:78] + "\n  " + long_path[78:]
             + ": No such file or directory (the adapter may be unplugged, or the name\n"
             "  mistyped)\n"),
            (["ttyS0", "2"], {}, 1,
             "rwm --probe: cannot open ttyS0: No such file or directory (a device path begins\n"
             "  with /dev/)\n"),
            (["/dev/null", "3"], {}, 1, "rwm --probe: /dev/null is not a serial device\n"),
            (["/", "1"], {}, 1, "rwm --probe: cannot open /: Is a directory\n"),
        ]
        for arguments, files, status, err in cases:
            with self.subTest(arguments=arguments, files=files):
                self.assertEqual((status, "", err), self.run_probe(arguments, files))
                self.assertLessEqual(max(len(line) for line in err.split("\n")), 80)


if __name__ == "__main__":
    unittest.main()
