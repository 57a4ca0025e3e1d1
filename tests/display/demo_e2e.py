"""The demo as a newcomer starts it: the simulated core paced, rwm in a fresh
working directory, the files left there and the display stopped at the end;
driven by hand inside tmux, the display's pane a few lines below rwm's."""
import os
import pathlib
import subprocess
import sys
import tempfile
import time
import unittest

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]
BUILD_DIR = os.environ.get("RWM_BUILD_DIR", str(SOURCE_DIR / "build"))

# Press Return to start; banner and configuration pauses, leave the set-up
# menu, identity and output files, the series; at the interrupt menu write,
# measure no other, the final pause.
REPLIES = ["", "", "", "n", "JWS", "151224", "demo", "t", "CORE01", "1950", "t", "w", "f", ""]


class Demo(unittest.TestCase):
    def test_a_paced_core_measured_and_saved(self):
        tmp = tempfile.TemporaryDirectory(prefix="rwm-demo-test-")
        self.addCleanup(tmp.cleanup)
        env = demo_env(tmp.name)
        result = subprocess.run([str(SOURCE_DIR / "tools" / "demo.sh"), BUILD_DIR],
                                input="\n".join(REPLIES).encode() + b"\n", env=env,
                                capture_output=True, timeout=120)
        out = result.stdout.decode("latin-1")
        self.assertEqual(0, result.returncode, out + result.stderr.decode("latin-1"))
        self.assertIn("display sends a ring boundary every 0.05 s", out)
        self.assertIn("Program terminating normally", out)
        workdir = pathlib.Path(out.split("demo: the files written are in ")[1].split("\n")[0])
        self.assertEqual(pathlib.Path(tmp.name), workdir.parent)
        widths = (workdir / "demo.raw").read_text().split("\n")[0].split()
        self.assertEqual(["CORE01", "1950"], widths[:2])
        self.assertEqual(4 + 1, len(widths[2:]), "four rings and the stop marker")
        self.assertEqual(["demo.raw", "demo.rec", "rwm.doc", "rwmsetup"], sorted(os.listdir(workdir)))
        # The display went with the demo: only the working directory is left.
        self.assertEqual([workdir.name], os.listdir(tmp.name))


def demo_env(tmp):
    return dict(os.environ, TMPDIR=tmp, DEMO_RINGS="4", DEMO_PACE="0.05", TERM="dumb",
                PATH=os.path.dirname(os.environ.get("RWM_PYTHON", sys.executable))
                + os.pathsep + os.environ["PATH"])


class ByHandInTmux(unittest.TestCase):
    def test_how_a_pane_is_shared(self):
        # pane height: the display's lines, rwm's (a line goes to the border)
        cases = [(50, 5, 44), (31, 5, 25), (30, 4, 25), (29, 3, 25), (28, 3, 24), (24, 3, 20)]
        script = "; ".join('pane_split %d' % height for height, _, _ in cases)
        shown = subprocess.run(["bash", "-c", '. "$0"; ' + script,
                                str(SOURCE_DIR / "tools" / "demo_panes.sh")],
                               capture_output=True, timeout=20)
        self.assertEqual(["%d %d" % (display, rwm) for _, display, rwm in cases],
                         shown.stdout.decode().split("\n")[:-1], shown.stderr.decode())

    def test_rwm_keeps_the_window_but_a_few_lines(self):
        # The demo started in a pane of 40 lines: rwm keeps 34 of them; in
        # one of 25, rwm gets 21, and the demo says that is too few.
        for rows, display, rwm, note in ((40, 5, 34, False), (25, 3, 21, True)):
            with self.subTest(rows=rows):
                self.assertEqual((display, rwm, note), self.panes_in_a_window_of(rows))

    def panes_in_a_window_of(self, rows):
        tmp = tempfile.TemporaryDirectory(prefix="rwm-demo-test-")
        self.addCleanup(tmp.cleanup)
        tmux = ["tmux", "-S", os.path.join(tmp.name, "tmux"), "-f", "/dev/null"]
        env = demo_env(tmp.name)
        env.pop("TMUX", None)
        command = "%s --by-hand %s" % (SOURCE_DIR / "tools" / "demo.sh", BUILD_DIR)
        started = subprocess.run(tmux + ["new-session", "-d", "-x", "86", "-y", str(rows), command],
                                 env=env, capture_output=True, timeout=20)
        self.assertEqual(0, started.returncode, started.stderr.decode())
        self.addCleanup(subprocess.run, tmux + ["kill-server"], capture_output=True, timeout=20)
        # A guard against a hang, not a measure of speed: the pane is looked at
        # up to 300 times, a tenth of a second apart.
        screen = ""
        for _ in range(300):
            screen = subprocess.run(tmux + ["capture-pane", "-p", "-t", "{top}"], capture_output=True,
                                    timeout=20).stdout.decode()
            if "Press Return to start." in screen:
                break
            time.sleep(0.1)
        else:
            self.fail("the demo did not come to ask:\n" + screen)
        heights = subprocess.run(tmux + ["list-panes", "-F", "#{pane_top} #{pane_height}"],
                                 capture_output=True, timeout=20).stdout.decode().split("\n")[:-1]
        (_, rwm), (_, display) = sorted(tuple(map(int, line.split())) for line in heights)
        return display, rwm, "its screens need 25" in screen


if __name__ == "__main__":
    unittest.main()
