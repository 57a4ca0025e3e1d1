"""The check's report files are whole or absent: a size limit, Ctrl-C, a
termination or a hang-up while the check runs leaves no file under the
report's name and no stray file of the run's own; a limit is told in one line
with status 1, and a signal ends the run as that signal does, after the
clean-up."""
import os
import pathlib
import resource
import signal
import subprocess
import tempfile
import unittest

from decadal_fixture import file_text
from site_variants import co021

SOURCE = pathlib.Path(__file__).resolve().parent.parent.parent
RWM = os.environ.get("RWM", str(SOURCE / "build" / "rwm"))
RWM_FAULTS = os.environ.get("RWM_FAULTS_PROGRAM", str(SOURCE / "build" / "rwm_faults"))
REPORTS = ["--html", "r.html", "--indices", "i.csv"]


def limited_to(size):
    def limit():
        resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))
    return limit


class ReportFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = file_text(co021()).encode("latin-1")

    def directory(self):
        tempdir = tempfile.TemporaryDirectory(prefix="rwm-reports-")
        self.addCleanup(tempdir.cleanup)
        workdir = pathlib.Path(tempdir.name)
        (workdir / "site.rwl").write_bytes(self.site)
        return workdir

    def check(self, workdir, program=RWM, limit=None, env=None):
        return subprocess.Popen([program, "--crossdate", "site.rwl"] + REPORTS, cwd=workdir,
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                preexec_fn=limit, env=dict(os.environ, **(env or {})))

    def assert_left_as_it_was(self, workdir):
        self.assertEqual(["site.rwl"], sorted(p.name for p in workdir.iterdir()))
        self.assertEqual(self.site, (workdir / "site.rwl").read_bytes())

    def test_a_file_size_limit_leaves_no_report_and_says_so(self):
        whole = self.directory()
        out, err = self.check(whole).communicate(timeout=120)
        self.assertEqual(b"", err)
        sizes = {name: (whole / name).stat().st_size for name in ("r.html", "i.csv")}
        smaller = min(sizes, key=sizes.get)
        larger = max(sizes, key=sizes.get)
        self.assertGreater(sizes[larger], sizes[smaller])
        # (the limit, the file it stops)
        for limit, stopped in [(100000, "r.html"), (sizes[smaller], larger)]:
            with self.subTest(limit=limit):
                workdir = self.directory()
                run = self.check(workdir, limit=limited_to(limit))
                out, err = run.communicate(timeout=120)
                self.assertEqual((1, b"", "rwm --crossdate: cannot write %s: File too large\n" % stopped),
                                 (run.returncode, out, err.decode("latin-1")))
                self.assert_left_as_it_was(workdir)

    def test_a_signal_during_the_check_leaves_no_report(self):
        held = tempfile.TemporaryDirectory(prefix="rwm-held-")
        self.addCleanup(held.cleanup)
        go = pathlib.Path(held.name) / "go"
        # (where the fault build holds the run, the signal)
        for point, sig in [("report made i.csv", signal.SIGINT), ("report made i.csv", signal.SIGTERM),
                           ("report made i.csv", signal.SIGHUP), ("report written r.html", signal.SIGTERM)]:
            with self.subTest(point=point, signal=sig.name):
                workdir = self.directory()
                waiting = pathlib.Path(str(go) + ".waiting")
                if waiting.exists():
                    waiting.unlink()
                run = self.check(workdir, program=RWM_FAULTS, env={"RWM_FAULTS": "wait:%s:%s" % (point, go)})
                wait_for(waiting, run)
                run.send_signal(sig)
                out, err = run.communicate(timeout=60)
                self.assertEqual((-sig, b"", b""), (run.returncode, out, err))
                self.assert_left_as_it_was(workdir)


def wait_for(path, process, timeout=60):
    """Until the fault build makes `path`, where it holds the run."""
    import time
    deadline = time.monotonic() + timeout
    while not path.exists():
        if process.poll() is not None:
            out, err = process.communicate()
            raise AssertionError("the run ended before it was held: %r" % ((out + err)[-500:],))
        if time.monotonic() > deadline:
            raise AssertionError("%s did not appear" % path)
        time.sleep(0.02)


if __name__ == "__main__":
    unittest.main()
