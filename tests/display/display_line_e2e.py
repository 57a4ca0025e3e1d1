"""Devices that cannot answer, as the operator meets them: the configuration
summary warns before a series is set up, a reading gives the two failure lines
and the reason, and the interrupt menu follows; nothing hangs."""

import grp
import os
import pathlib
import shutil
import subprocess
import tempfile
import unittest

from rwmrun import Simulator, program_path, raw, run_rwm, setup_text

INDENT = " " * 14
BEL = "\a"
# Through the set-up menu, the identity and the output files to one series
# of 1998.
SERIES_START = ["", "", "n", "abc", "150391", "out", "t", "ABC01", "1998", "t"]
UNDERSCORES = INDENT + "_" * 42
ERROR_SCREEN = INDENT + " ERROR READING MEASUREMENT FROM DISPLAY ~~~~~~~~~~~~~~~~~~~~~."


def summary_tail(result):
    """The lines from the summary's closing underscores to its pause."""
    start = result.lines.index(UNDERSCORES)
    end = next(k for k in range(start, len(result.lines)) if "Hit return to CONTINUE" in result.lines[k])
    return result.lines[start:end]


def measure(test, readings, commands, after=("f", ""), **kwargs):
    """One series with these display replies and the commands typed once
    measuring has begun, then the replies that end the run."""
    return run_rwm(replies=SERIES_START + list(commands) + list(after), display=readings,
                   test=test, **kwargs)


def quit_after_failed_reading(test, device, files=None, **kwargs):
    """A series begun on `device`: its first reading fails; the read error
    screen's pause, then quit without saving."""
    files = dict(files or {})
    files["rwmsetup"] = setup_text(1, device)
    return measure(test, [], ["", "q"], setup=False, files=files, **kwargs)


class FailingDevices(unittest.TestCase):
    def check_refused(self, r, reason):
        self.assertEqual(0, r.returncode)
        failed = r.lines.index("ioctl - TIOCSETA returned -1 (errno 9)")
        # Within 80 columns: a longer reason goes on two blanks in.
        shown = [reason]
        if len(reason) > 80:
            cut = reason.rindex(" ", 0, 81)
            shown = [reason[:cut], "  " + reason[cut + 1:]]
        self.assertEqual(shown + [INDENT + "+" + BEL, "", ERROR_SCREEN, INDENT + "Result = " + "\0" * 17],
                         r.lines[failed + 1:failed + 5 + len(shown)])
        self.assertEqual("read returned errno 9\n", r.stderr)
        self.assertIn(INDENT + "<" + "~" * 46 + ">", r.lines[failed:])  # the interrupt menu
        self.assertIn("Program Aborted", r.stdout)

    def test_each_device_gives_its_reason_and_reaches_the_interrupt_menu(self):
        missing = "the adapter may be unplugged, or the name mistyped"
        cases = [
            ("/nonexistent/ttyUSB9", {},
             "Warning: /nonexistent/ttyUSB9 does not exist; readings will fail.",
             "cannot open /nonexistent/ttyUSB9: No such file or directory (%s)" % missing),
            ("ttyS0", {}, "Warning: ttyS0 does not exist; readings will fail.",
             "cannot open ttyS0: No such file or directory (a device path begins with /dev/)"),
            # a regular file would hand over its bytes as readings at full speed
            ("core.txt", {"core.txt": "X      1.234\r" * 100},
             "Warning: core.txt is no serial device; readings will fail.",
             "core.txt is not a serial device"),
            ("/dev/null", {}, "Warning: /dev/null is no serial device; readings will fail.",
             "/dev/null is not a serial device"),
        ]
        for device, files, warning, reason in cases:
            with self.subTest(device=device):
                r = quit_after_failed_reading(self, device, files)
                self.assertEqual([UNDERSCORES, INDENT + warning, ""], summary_tail(r))
                self.check_refused(r, reason)
                self.assertEqual(1, r.stdout.count("ERROR READING MEASUREMENT"))

    def test_a_device_that_would_block_at_open_does_not_hang(self):
        # A FIFO in the device's place: opened in the usual blocking way the
        # run would wait on it for ever.
        with tempfile.TemporaryDirectory(prefix="rwm-fifo-") as fifo_dir:
            fifo = os.path.join(fifo_dir, "tty")
            os.mkfifo(fifo)
            r = quit_after_failed_reading(self, fifo, timeout=20)
            # Within 80 columns: the port address above shows the long name whole.
            tail = " is no serial device; readings will fail."
            shown = "..." + fifo[-(80 - len(INDENT + "Warning: ...") - len(tail)):]
            self.assertEqual([UNDERSCORES, INDENT + "Warning: " + shown + tail, ""], summary_tail(r))
            self.check_refused(r, "%s is not a serial device" % fifo)

    def test_permission_denied_names_the_group_that_may_use_the_device(self):
        r = run_without_the_right(self)
        # the device exists: no warning, the summary as always
        self.assertEqual([UNDERSCORES, ""], summary_tail(r))
        self.check_refused(r, "cannot open %s: Permission denied (%s)" % (r.device, r.hint))

    def test_a_good_device_leaves_the_summary_as_it_was(self):
        r = measure(self, ["1.5", "1.0"], ["w"])
        self.assertEqual([UNDERSCORES, ""], summary_tail(r))
        self.assertEqual("", r.stderr)

    def test_control_bytes_of_a_reply_do_not_reach_the_screen(self):
        r = measure(self, ["1.5", raw(b"\x1b]0;owned\x07\x1b[2J\r"), "1.0"], ["", "c", "w"],
                    display_type=2)
        self.assertIn(INDENT + "Result = ?]0;owned??[2J?" + "\0" * 2, r.lines)
        self.assertNotIn("\x1b", r.stdout)


def run_without_the_right(test):
    """The program run by a user who may not open the device. As root: a
    simulated display in the dialout group (when there is one), the program
    run as nobody from a copy of its own; otherwise a display we may not open."""
    root = tempfile.TemporaryDirectory(prefix="rwm-perm-")
    test.addCleanup(root.cleanup)
    os.chmod(root.name, 0o755)
    kwargs = {}
    program = program_path("rwm")
    if os.geteuid() == 0:
        program = os.path.join(root.name, "rwm")
        shutil.copy(program_path("rwm"), program)
        os.chmod(program, 0o755)
        kwargs = dict(user=65534, group=65534, extra_groups=[])
    work = pathlib.Path(root.name) / "work"
    work.mkdir()
    os.chmod(work, 0o777)

    sim = Simulator(["--script", os.devnull], pathlib.Path(root.name) / "sim.log")
    test.addCleanup(sim.stop)
    if os.geteuid() == 0:
        try:
            group = grp.getgrnam("dialout")
            os.chown(sim.path, 0, group.gr_gid)
            os.chmod(sim.path, 0o660)
            hint = "the user may need to be in the dialout group"
        except KeyError:
            os.chmod(sim.path, 0o600)
            hint = "the user may not use this device; ask the administrator"
    else:
        os.chmod(sim.path, 0o000)
        hint = "the user may not use this device; ask the administrator"
    (work / "rwmsetup").write_text(setup_text(1, sim.path))
    os.chmod(work / "rwmsetup", 0o644)
    replies = SERIES_START + ["", "q", "f", ""]
    process = subprocess.run([program], cwd=work, input="\n".join(replies).encode() + b"\n",
                             capture_output=True, timeout=20, env=dict(os.environ, TERM="dumb"),
                             **kwargs)

    class Result:
        pass
    r = Result()
    r.returncode = process.returncode
    r.stdout = process.stdout.decode("latin-1")
    r.stderr = process.stderr.decode("latin-1")
    r.lines = r.stdout.split("\n")
    r.device = sim.path
    r.hint = hint
    return r


class SetupFile(unittest.TestCase):
    def test_only_a_small_regular_file_is_read(self):
        with tempfile.TemporaryDirectory(prefix="rwm-setup-") as workdir:
            fifo = os.path.join(workdir, "fifo")
            os.mkfifo(fifo)
            large = os.path.join(workdir, "large")
            with open(large, "w") as f:
                f.write(setup_text(1, "/dev/ttyUSB0") + "x" * 5000 + "\n")
            cases = [("/dev/zero", "cannot read rwmsetup: not a regular file"),
                     (fifo, "cannot read rwmsetup: not a regular file"),
                     (large, "cannot read rwmsetup: larger than 4096 bytes")]
            for target, message in cases:
                with self.subTest(target=target):
                    run_dir = tempfile.mkdtemp(dir=workdir)
                    os.symlink(target, os.path.join(run_dir, "rwmsetup"))
                    # the timeout: at once, neither a wait for a writer nor a flood of zeros
                    process = subprocess.run([program_path("rwm")], cwd=run_dir, input=b"\n" * 5,
                                             capture_output=True, timeout=10,
                                             env=dict(os.environ, TERM="dumb"))
                    self.assertEqual(1, process.returncode)
                    out = process.stdout.decode("latin-1")
                    # the message follows the banner's pause, whose reply is not echoed
                    self.assertTrue(out.endswith(INDENT[1:] + "Hit return to CONTINUE   " + message + "\n"),
                                    out[-200:])
                    self.assertEqual(1, out.count("rwmsetup"))


if __name__ == "__main__":
    unittest.main()
