"""Runs rwm or rwm18 end to end against the display simulator.

    r = run_rwm(replies=["", "n", "abc"], display=["1.000", raw(b"junk\\r")])
    r.returncode, r.stdout, r.stderr, r.lines, r.dir, r.read("x.raw")

The program runs with TERM=dumb in a fresh working directory holding the given
files and (with setup=True) an rwmsetup that points at the simulator. Its
standard input is the replies, one per line, then closed. Each display entry
is the reply to one reading, in order: a number (formatted in the layout of
display_type) or raw(bytes) sent as it stands. When the list is used up the
simulator sends nothing more. With "--vanish-after" among sim_args the device
is offered as a link of the test's own, so that once it vanishes the path
names no other pseudo-terminal.
"""

import functools
import importlib.util
import os
import pathlib
import signal
import subprocess
import sys
import tempfile

_HERE = pathlib.Path(__file__).resolve().parent
_SOURCE_DIR = _HERE.parent.parent
# Real tree-ring files kept with the tests; a test copies what it writes next to.
TEST_DATA = _SOURCE_DIR / "tests" / "data"

SETUP_LABELS = {
    1: "metronics qc-1000",
    2: "acurite iii",
    3: "boeckeler microcode ii",
    4: "Velmex VRO-1",
}


class raw(bytes):
    """A display reply sent byte for byte, line end included."""


def _simulator_path():
    return os.environ.get("RWM_DISPLAYSIM", str(_SOURCE_DIR / "tools" / "displaysim.py"))


def _python():
    return os.environ.get("RWM_PYTHON", sys.executable)


def program_path(program):
    """The built program by name ("rwm", "rwm18"), or a path as it stands."""
    if "/" in program:
        return program
    variable = {"rwm": "RWM", "rwm18": "RWM18"}.get(program)
    if variable and os.environ.get(variable):
        return os.environ[variable]
    return str(_SOURCE_DIR / "build" / program)


@functools.lru_cache(maxsize=None)
def _load_simulator_module():
    module_spec = importlib.util.spec_from_file_location("displaysim", _simulator_path())
    module = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(module)
    return module


def _script_line(reply):
    if isinstance(reply, raw):
        return _load_simulator_module().encode_raw(reply)
    if isinstance(reply, (bytes, bytearray)):
        raise TypeError("wrap byte replies in raw(...)")
    return repr(float(reply))


def setup_text(display_type, port_path):
    """The two lines of rwmsetup for this display and device."""
    label = SETUP_LABELS.get(display_type, "")
    return (" display type: [%d] %s\n" % (display_type, label)
            + " port address:  " + port_path.ljust(30) + "\n")


class RunResult:
    def __init__(self, returncode, stdout, stderr, workdir, tempdir, sim_log):
        self.returncode = returncode
        self.stdout = stdout
        self.stderr = stderr
        self.lines = stdout.split("\n")
        self.dir = workdir
        self.sim_log = sim_log
        self._tempdir = tempdir  # keeps the directory while the result lives

    def read(self, name):
        return (self.dir / name).read_bytes().decode("latin-1")

    def exists(self, name):
        return (self.dir / name).exists()

    def cleanup(self):
        self._tempdir.cleanup()


class Simulator:
    """The display simulator as a child process; `path` is its device."""

    def __init__(self, args, log_path):
        self._log = open(log_path, "wb")
        self.process = subprocess.Popen(
            [_python(), _simulator_path(), "--verbose"] + list(args),
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self._log)
        line = self.process.stdout.readline().decode("latin-1").strip()
        if not line:
            self.stop()
            raise AssertionError("display simulator did not start: "
                                 + pathlib.Path(log_path).read_text(errors="replace"))
        self.path = line

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        for stream in (self.process.stdin, self.process.stdout):
            if stream:
                stream.close()
        self._log.close()


def run_rwm(replies=(), display=(), display_type=1, program="rwm", files=None,
            setup=True, timeout=20, final_newline=True, sim_args=(), env=None, test=None):
    """Runs the program once; see the module text. Pass the TestCase as `test`
    to have the working directory removed when the test ends."""
    tempdir = tempfile.TemporaryDirectory(prefix="rwm-e2e-")
    if test is not None:
        test.addCleanup(tempdir.cleanup)
    root = pathlib.Path(tempdir.name)
    workdir = root / "work"
    simdir = root / "sim"
    workdir.mkdir()
    simdir.mkdir()

    script = simdir / "display.script"
    script.write_text("".join(_script_line(r) + "\n" for r in display), encoding="latin-1")
    sim_log = simdir / "displaysim.log"
    sim_args = list(sim_args)
    link = root / "d"
    if "--vanish-after" in sim_args and len(str(link)) <= 30:
        # A vanished device's pty number may soon belong to another test's
        # display; a link of our own disappears for good.
        sim_args += ["--link", str(link)]
    sim = Simulator(["--script", str(script), "--type", str(display_type)] + sim_args, sim_log)
    try:
        if setup:
            (workdir / "rwmsetup").write_text(setup_text(display_type, sim.path),
                                              encoding="latin-1")
        for name, content in (files or {}).items():
            data = content if isinstance(content, bytes) else content.encode("latin-1")
            (workdir / name).write_bytes(data)

        stdin_text = "\n".join(replies)
        if final_newline and replies:
            stdin_text += "\n"
        run_env = dict(os.environ)
        run_env["TERM"] = "dumb"
        run_env.update(env or {})
        process = subprocess.Popen([program_path(program)], cwd=workdir, env=run_env,
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        try:
            out, err = process.communicate(stdin_text.encode("latin-1"), timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            out, err = process.communicate()
            sim.stop()
            raise AssertionError(
                "%s did not end within %s s\n--- stdout ---\n%s\n--- stderr ---\n%s\n"
                "--- display simulator ---\n%s" % (
                    program, timeout, out.decode("latin-1"), err.decode("latin-1"),
                    sim_log.read_text(errors="replace")))
    finally:
        sim.stop()
    return RunResult(process.returncode, out.decode("latin-1"), err.decode("latin-1"),
                     workdir, tempdir, sim_log.read_text(errors="replace"))
