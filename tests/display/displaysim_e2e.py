"""The display simulator on its own, read the way rwm reads: open, discard
stale input, wait for a reply, collect it to its line end, close."""

import os
import select
import signal
import subprocess
import sys
import tempfile
import termios
import time
import unittest

SIM = os.environ.get("RWM_DISPLAYSIM", os.path.join(os.path.dirname(__file__), "..", "..",
                                                    "tools", "displaysim.py"))
# The simulator needs the standard library alone (-S: no site packages to start).
PYTHON = [os.environ.get("RWM_PYTHON", sys.executable), "-S"]


class Hung(Exception):
    pass


def take_reading(path, size=64, wait=10.0, once_begun=None, quiet=None):
    """One reading, to its line end; b"" at end of file. `once_begun` is
    called when the reading has begun, before it waits (the operator's press).
    A reply without a line end is over once the line has been quiet for
    `quiet` seconds: give it only for one sent in a single write, as a loaded
    machine may hold the simulator back between two bytes for longer."""
    fd = os.open(path, os.O_RDWR | os.O_NOCTTY)
    try:
        termios.tcflush(fd, termios.TCIOFLUSH)
        if once_begun:
            once_begun()
        if not select.select([fd], [], [], wait)[0]:
            raise Hung("no reply within %s s" % wait)
        try:
            data = os.read(fd, size)
        except OSError:  # hung up
            return b""
        while data and len(data) < size and not (b"\r" in data or b"\n" in data):
            if not select.select([fd], [], [], wait if quiet is None else quiet)[0]:
                break
            more = os.read(fd, size - len(data))
            if not more:
                break
            data += more
        return data
    finally:
        os.close(fd)


class Simulator:
    def __init__(self, test, args, replies=None):
        self.dir = tempfile.TemporaryDirectory(prefix="displaysim-")
        test.addCleanup(self.dir.cleanup)
        if replies is not None:
            script = os.path.join(self.dir.name, "script")
            with open(script, "w") as f:
                f.write("".join(r + "\n" for r in replies))
            args = ["--script", script] + args
        self.process = subprocess.Popen(PYTHON + [SIM] + args, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        test.addCleanup(self.stop)
        self.path = self.process.stdout.readline().decode().strip()
        test.assertTrue(self.path, self.process.stderr.read().decode() if not self.path else "")
        self.log_read = b""  # its log as far as EndsOnSignal has read it

    def readings(self, count, size=64, quiet=None):
        return [take_reading(self.path, size, quiet=quiet) for _ in range(count)]

    def finish(self):
        """Ends the simulator; what it wrote after the device line, and its log."""
        self.process.terminate()
        out, err = self.process.communicate(timeout=10)
        return out.decode(), err.decode()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)
        for stream in (self.process.stdin, self.process.stdout, self.process.stderr):
            stream.close()


class ReplyLayouts(unittest.TestCase):
    def test_each_display_type(self):
        cases = [
            ("1", [b"X     12.345\r", b"X     -0.500\r"]),
            ("2", [b"   12.345\r", b"   -0.500\r"]),
            ("3", [b"+00012.345\r", b"-00000.500\r"]),
            ("4", [b"X     12.345\r", b"X     -0.500\r"]),
        ]
        for display_type, expected in cases:
            with self.subTest(display_type=display_type):
                sim = Simulator(self, ["--type", display_type], ["12.345", "-0.5"])
                self.assertEqual(expected, sim.readings(2))

    def test_line_ends(self):
        for line_end, expected in [("cr", b"\r"), ("lf", b"\n"), ("crlf", b"\r\n"), ("none", b"")]:
            with self.subTest(line_end=line_end):
                sim = Simulator(self, ["--line-end", line_end], ["1"])
                # A reply goes out in one write: only one without a line end needs the quiet.
                quiet = 0.1 if not expected else None
                self.assertEqual([b"X      1.000" + expected], sim.readings(1, quiet=quiet))

    def test_raw_replies_comments_and_blank_lines(self):
        sim = Simulator(self, [], ["# a comment", "raw:a\\tb\\x01\\\\z\\r", "", "raw:x\\n", "2"])
        self.assertEqual([b"a\tb\x01\\z\r", b"x\n", b"X      2.000\r"], sim.readings(3))

    def test_unusable_script(self):
        sim = subprocess.run(PYTHON + [SIM, "--script", "/nonexistent/script"],
                             capture_output=True, timeout=30)
        self.assertEqual(2, sim.returncode)
        self.assertIn(b"cannot use script /nonexistent/script", sim.stderr)


class Delivery(unittest.TestCase):
    def test_reply_waits_for_a_reading(self):
        sim = Simulator(self, [], ["1", "2"])
        time.sleep(0.3)  # the program is busy elsewhere; nothing may be lost meanwhile
        self.assertEqual([b"X      1.000\r"], sim.readings(1))
        time.sleep(0.3)
        self.assertEqual([b"X      2.000\r"], sim.readings(1))

    def test_script_used_up_sends_nothing_and_says_so_when_verbose(self):
        sim = Simulator(self, ["--verbose"], ["1"])
        sim.readings(1)
        with self.assertRaises(Hung):
            take_reading(sim.path, wait=0.5)
        _, log = sim.finish()
        self.assertIn("displaysim: script used up after 1 replies: this reading gets no reply\n", log)

    def test_paced_reply_waits_its_time_after_the_reading_begins(self):
        sim = Simulator(self, ["--pace", "0.4"], ["1", "2"])
        for expected in (b"X      1.000\r", b"X      2.000\r"):
            began = time.monotonic()
            self.assertEqual(expected, take_reading(sim.path))
            self.assertGreaterEqual(time.monotonic() - began, 0.4)

    def test_faults_garbage_too_long_and_byte_delay(self):
        sim = Simulator(self, ["--garbage", "2", "--too-long", "3", "--byte-delay", "5"],
                        ["1", "2", "3"])
        replies = sim.readings(4)
        self.assertEqual(b"X      1.000\r", replies[0])
        self.assertEqual(b"?#garbage&!\r", replies[1], "inserted, the script goes on after it")
        self.assertEqual(40, len(replies[2]))
        self.assertTrue(replies[2].startswith(b"X      2.000***"))
        self.assertTrue(replies[2].endswith(b"*\r"))
        self.assertEqual(b"X      3.000\r", replies[3])

    def test_device_vanishes(self):
        link = os.path.join(tempfile.mkdtemp(prefix="displaysim-link-"), "display")
        self.addCleanup(os.rmdir, os.path.dirname(link))
        sim = Simulator(self, ["--vanish-after", "1", "--link", link], ["1", "2"])
        self.assertEqual(link, sim.path)
        self.assertEqual([b"X      1.000\r", b""], sim.readings(2))
        self.assertEqual(0, sim.process.wait(timeout=10))
        self.assertFalse(os.path.lexists(link))


class CoreMode(unittest.TestCase):
    @staticmethod
    def positions(replies):
        return [float(r[2:12]) for r in replies]

    def check_rings(self, boundaries, per_ring):
        self.assertEqual(sorted(boundaries), boundaries, "boundaries rise")
        for i in range(per_ring - 1, len(boundaries), per_ring):
            width = boundaries[i] - (boundaries[i - per_ring] if i >= per_ring else self.start)
            self.assertGreaterEqual(round(width, 3), 0.2)
            self.assertLessEqual(round(width, 3), 2.5)

    def test_rings_then_lower_then_on_from_where_it_left(self):
        for early_late, per_ring in [(False, 1), (True, 2)]:
            with self.subTest(early_late=early_late):
                self.start = 10.0
                args = ["--core", "6", "--start", "10"] + (["--early-late"] if early_late else [])
                sim = Simulator(self, args)
                n = 6 * per_ring
                first = self.positions(sim.readings(n + 1))
                second = self.positions(sim.readings(n + 1))
                self.check_rings(first[:n], per_ring)
                self.assertLess(first[n], first[n - 1], "a lower position opens the menu")
                self.assertGreater(second[0], first[n - 1], "measuring goes on past the last ring")
                self.start = first[n - 1]
                self.check_rings(second[:n], per_ring)
                self.assertLess(second[n], second[n - 1])


def load_simulator_module():
    import importlib.util
    spec = importlib.util.spec_from_file_location("displaysim_module", SIM)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class EndsOnSignal(unittest.TestCase):
    """A simulator told to end ends, wherever its loop stands. A hang shows as
    the wait running out; the time allowed is only there to end the test."""

    HANG = 10

    @staticmethod
    def wait_logged(sim, text):
        """Reads the simulator's log (--verbose) until it holds `text`. The
        descriptor is read as it stands: lines a buffered readline() had taken
        in ahead of the one it returned would be there for no select() to see
        (two log lines written at once), and the wait would run out."""
        fd = sim.process.stderr.fileno()
        while text.encode() not in sim.log_read:
            if not select.select([fd], [], [], EndsOnSignal.HANG)[0]:
                raise Hung("the simulator did not log %r" % text)
            data = os.read(fd, 4096)
            if not data:
                raise Hung("the simulator ended before it logged %r" % text)
            sim.log_read += data

    def ends(self, sim, signum):
        sim.process.send_signal(signum)
        self.assertEqual(0, sim.process.wait(timeout=self.HANG))

    def test_idle_waiting_and_sending(self):
        states = [
            ("idle", [], None),
            ("reading begun, reply not yet due", ["--pace", "600"], "reading 1 begins"),
            ("a reply half sent", ["--byte-delay", "600000"], "reply 1:"),
        ]
        for signum in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            for state, args, logged in states:
                with self.subTest(signal=signum.name, state=state):
                    sim = Simulator(self, ["--core", "3", "--verbose"] + args)
                    fd = None
                    if logged:
                        fd = os.open(sim.path, os.O_RDWR | os.O_NOCTTY)
                        self.addCleanup(os.close, fd)
                        termios.tcflush(fd, termios.TCIOFLUSH)  # a reading begins
                        self.wait_logged(sim, logged)
                    self.ends(sim, signum)

    def test_a_signal_just_before_the_wait_ends_it(self):
        # The interpreter's own handler has written the signal's byte to the
        # wake-up descriptor but its Python handler has not run yet: the
        # moment before select() in which a signal used to be lost.
        module = load_simulator_module()
        options = module.parse_args(["--core", "3"])
        display = module.Simulator(options, module.make_source(options), lambda text: None)
        self.addCleanup(display.close)
        wake_read, wake_write = os.pipe()
        self.addCleanup(os.close, wake_read)
        self.addCleanup(os.close, wake_write)
        import threading
        loop = threading.Thread(target=display.run, args=(None, lambda line: None, wake_read),
                                daemon=True)
        loop.start()
        os.write(wake_write, bytes([signal.SIGTERM]))
        loop.join(self.HANG)
        self.assertFalse(loop.is_alive(), "the loop did not wake for the signal's byte")


class ByHand(unittest.TestCase):
    def test_each_return_sends_the_next_ring_and_a_typed_position_goes_instead(self):
        sim = Simulator(self, ["--core", "2", "--start", "10", "--by-hand"])
        with self.assertRaises(Hung):
            take_reading(sim.path, wait=0.5)  # the send key not pressed yet

        def press():
            sim.process.stdin.write(b"\n")
            sim.process.stdin.flush()
        # The reading given up above still waits: a press now would answer it and
        # be discarded by the next reading. Press once that one has begun.
        first = float(take_reading(sim.path, once_begun=press)[2:12])
        self.assertGreater(first, 10.0)
        sim.process.stdin.write(b"7.25\n\n\n")
        sim.process.stdin.flush()
        typed, second, lower = [float(r[2:12]) for r in sim.readings(3)]
        self.assertEqual(7.25, typed)
        self.assertGreater(second, first, "the core goes on where it was")
        self.assertLess(lower, second, "after its rings the core sends a lower position")
        out, _ = sim.finish()
        self.assertIn("\nsent 2: X      7.250\n", out)

    def test_by_hand_needs_a_core(self):
        sim = subprocess.run(PYTHON + [SIM, "--interactive", "--by-hand"], capture_output=True, timeout=30)
        self.assertEqual(2, sim.returncode)
        self.assertIn(b"--by-hand goes with --core", sim.stderr)


class Interactive(unittest.TestCase):
    def test_typed_position_goes_to_the_next_reading(self):
        sim = Simulator(self, ["--interactive", "--type", "2"])
        sim.process.stdin.write(b"1.5\nnonsense\n2.25\n")
        sim.process.stdin.flush()
        self.assertEqual([b"    1.500\r", b"    2.250\r"], sim.readings(2))


class Ending(unittest.TestCase):
    def test_sigterm_and_end_of_input_end_it_cleanly(self):
        for how in ("sigterm", "stdin"):
            with self.subTest(how=how):
                sim = Simulator(self, ["--core", "3"])
                if how == "sigterm":
                    sim.process.send_signal(signal.SIGTERM)
                else:
                    sim.process.stdin.close()
                self.assertEqual(0, sim.process.wait(timeout=10))
                self.assertEqual(b"", sim.process.stderr.read())


if __name__ == "__main__":
    unittest.main()
