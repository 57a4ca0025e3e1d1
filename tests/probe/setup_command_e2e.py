"""rwm --setup TYPE DEVICE [--force], the built program in a fresh directory:
rwmsetup written for a serial device (the simulated display's), as the
set-up questions write it, and read by the next run; a device that is no
serial device, an rwmsetup already there and a command line it cannot
take are refused in one line, and nothing is written."""
import pathlib
import subprocess
import tempfile
import unittest

from rwmrun import Simulator, program_path, run_rwm, setup_text


class SetupCommand(unittest.TestCase):
    def setUp(self):
        root = tempfile.TemporaryDirectory(prefix="rwm-setup-")
        self.addCleanup(root.cleanup)
        self.root = pathlib.Path(root.name)
        self.dir = self.root / "work"
        self.dir.mkdir()

    def setup_command(self, *arguments, program="rwm"):
        return subprocess.run([program_path(program), "--setup"] + list(arguments), cwd=self.dir,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=20,
                              encoding="latin-1")

    def display(self):
        script = self.root / "display.script"
        script.write_text("")
        sim = Simulator(["--script", str(script)], self.root / "sim.log")
        self.addCleanup(sim.stop)
        return sim.path

    def test_writes_the_file_a_run_reads(self):
        device = self.display()
        for display_type, program in ((2, "rwm"), (4, "rwm18")):
            with self.subTest(display_type=display_type):
                (self.dir / "rwmsetup").unlink(missing_ok=True)
                done = self.setup_command(str(display_type), device, program=program)
                self.assertEqual(0, done.returncode, done.stderr)
                name = {2: "Acu-Rite III", 4: "Velmex VRO-1"}[display_type]
                text = setup_text(display_type, device)
                self.assertEqual("Wrote rwmsetup for display type %d (%s):\n" % (display_type, name) + text,
                                 done.stdout)
                self.assertEqual("", done.stderr)
                self.assertEqual(text, (self.dir / "rwmsetup").read_text(encoding="latin-1"))
        # A run here asks nothing about the display and finds the device usable.
        run = run_rwm(["", "", "q", ""], setup=False, files={"rwmsetup": text}, test=self)
        self.assertNotIn("There does not appear to be a rwmsetup file", run.stdout)
        self.assertIn(" " * 14 + "Port address:  " + device.ljust(30) + "\n", run.stdout)
        self.assertNotIn("Warning:", run.stdout)

    def test_an_rwmsetup_there_is_replaced_only_with_force(self):
        device = self.display()
        by_hand = " display type: [1] metronics qc-1000\n port address:  /dev/ttyS1\n"
        (self.dir / "rwmsetup").write_text(by_hand)
        kept = self.setup_command("3", device)
        self.assertEqual(1, kept.returncode)
        self.assertEqual("rwm --setup: rwmsetup is here already; give --force to replace it\n", kept.stderr)
        self.assertEqual("", kept.stdout)
        self.assertEqual(by_hand, (self.dir / "rwmsetup").read_text())
        replaced = self.setup_command("3", device, "--force")
        self.assertEqual(0, replaced.returncode, replaced.stderr)
        self.assertTrue(replaced.stdout.startswith("Replaced rwmsetup for display type 3 (Boeckeler Microcode II):\n"))
        self.assertEqual(setup_text(3, device), (self.dir / "rwmsetup").read_text())

    def test_refusals_write_nothing(self):
        usage = "rwm: --setup needs TYPE DEVICE\nusage: "
        cases = [
            (["1", "/dev/null"], 1, "rwm --setup: /dev/null is not a serial device\n"),
            (["1", "/nonexistent/ttyUSB9"], 1,
             "rwm --setup: cannot open /nonexistent/ttyUSB9: No such file or directory (the\n"
             "  adapter may be unplugged, or the name mistyped)\n"),
            (["7", "/dev/null"], 2, "rwm --setup: the display type must be 1, 2, 3 or 4, not '7'\n"),
            (["1", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3D4-if00-port0"], 2,
             "rwm --setup: the device path has 62 characters; rwmsetup holds 30 at most\n"),
            (["1"], 2, usage),
        ]
        for arguments, status, message in cases:
            with self.subTest(arguments=arguments):
                done = self.setup_command(*arguments)
                self.assertEqual(status, done.returncode)
                if message.endswith("usage: "):
                    self.assertTrue(done.stderr.startswith(message), done.stderr)
                else:
                    self.assertEqual(message, done.stderr)
                self.assertEqual("", done.stdout)
                self.assertEqual([], list(self.dir.iterdir()))


if __name__ == "__main__":
    unittest.main()
