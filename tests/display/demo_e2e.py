"""The demo as a newcomer starts it: the simulated core paced, rwm in a fresh
working directory, the files left there and the display stopped at the end."""
import os
import pathlib
import subprocess
import sys
import tempfile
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
        env = dict(os.environ, TMPDIR=tmp.name, DEMO_RINGS="4", DEMO_PACE="0.05", TERM="dumb",
                   PATH=os.path.dirname(os.environ.get("RWM_PYTHON", sys.executable))
                   + os.pathsep + os.environ["PATH"])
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


if __name__ == "__main__":
    unittest.main()
