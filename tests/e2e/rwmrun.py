"""Runs rwm or rwm18 end to end against the display simulator.

    r = run_rwm(replies=["", "n", "abc"], display=["1.000", raw(b"junk\\r")])
    r.returncode, r.stdout, r.stderr, r.lines, r.dir, r.read("x.raw")

Several runs in one directory, with one simulator that keeps its script from
run to run, and runs stopped at a chosen moment:

    bench = Bench(self, display=["1.0", "2.0", NO_REPLY, "3.0", "0.5"])
    first = bench.start(replies)          # runs until it is stopped
    first.wait_for("2.000 rrw")            # ... the second reading's echo
    first.stop(signal.SIGKILL)             # as the operator's machine would
    second = bench.run(["", "r", "", "w", "f", ""])
    second.read("site.raw")

The program runs with TERM=dumb in a fresh working directory holding the given
files and (with setup=True) an rwmsetup that points at the simulator. Its
standard input is the replies, one per line, then closed. Each display entry
is the reply to one reading, in order: a number (formatted in the layout of
display_type) or raw(bytes) sent as it stands. When the list is used up the
simulator sends nothing more; a run with neither setup nor display gets no
simulator. The simulator runs in a thread of the test's process (see
Simulator). With "--vanish-after" among sim_args the device
is offered as a link of the test's own, so that once it vanishes the path
names no other pseudo-terminal.
"""

import functools
import importlib.util
import os
import pathlib
import signal
import subprocess
import tempfile
import threading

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


class _NoReply:
    """A reading that gets no reply: the program waits in it."""


NO_REPLY = _NoReply()


def _simulator_path():
    return os.environ.get("RWM_DISPLAYSIM", str(_SOURCE_DIR / "tools" / "displaysim.py"))


def program_path(program):
    """The built program by name ("rwm", "rwm18"), or a path as it stands."""
    if "/" in program:
        return program
    variable = {"rwm": "RWM", "rwm18": "RWM18", "rwm_faults": "RWM_FAULTS_PROGRAM"}.get(program)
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
    if reply is NO_REPLY:
        return "silent"
    if isinstance(reply, raw):
        return _load_simulator_module().encode_raw(reply)
    if isinstance(reply, (bytes, bytearray)):
        raise TypeError("wrap byte replies in raw(...)")
    return repr(float(reply))


def lone_program(test, program="rwm", beside=None):
    """A copy of the built program in a directory of its own (so that no help
    text of the build directory lies beside it), with the files `beside`
    (name: text) next to it; removed when the test ends."""
    import shutil
    tempdir = tempfile.TemporaryDirectory(prefix="rwm-program-")
    test.addCleanup(tempdir.cleanup)
    copy = pathlib.Path(tempdir.name) / "bin" / program
    copy.parent.mkdir()
    shutil.copy2(program_path(program), copy)
    for name, text in (beside or {}).items():
        (copy.parent / name).write_text(text, encoding="latin-1")
    return str(copy)


def setup_text(display_type, port_path):
    """The two lines of rwmsetup for this display and device."""
    label = SETUP_LABELS.get(display_type, "")
    return (" display type: [%d] %s\n" % (display_type, label)
            + " port address:  " + port_path.ljust(30) + "\n")


def message_lines(text, sentence, indent=14):
    """The lines of `text` that show `sentence` as the program shows a message
    at `indent`: its words on one line, or broken at blanks over lines that
    each begin at the same indent (where a break falls depends on the names
    in it). None when it is not there."""
    import re
    pad = re.escape(" " * indent)
    between = "(?: |\n" + pad + ")"
    # The first line may follow a prompt, whose reply a pipe does not show.
    pattern = pad + between.join(re.escape(word) for word in sentence.split(" ")) + "$"
    match = re.search(pattern, text, re.MULTILINE)
    return match.group(0).split("\n") if match else None


class _WorkingDirectory:
    """The files a run left in its working directory `dir`."""

    def read(self, name):
        return (self.dir / name).read_bytes().decode("latin-1")

    def exists(self, name):
        return (self.dir / name).exists()


class RunResult(_WorkingDirectory):
    def __init__(self, returncode, stdout, stderr, workdir, tempdir, sim_log):
        self.returncode = returncode
        self.stdout = stdout
        self.stderr = stderr
        self.lines = stdout.split("\n")
        self.dir = workdir
        self.sim_log = sim_log
        self._tempdir = tempdir  # keeps the directory while the result lives

    def cleanup(self):
        self._tempdir.cleanup()


class Simulator:
    """The display simulator with these command-line arguments; `path` is its
    device. It runs in a thread of the test's own process, so no interpreter
    starts for a display: the simulator's own code, which ends as a simulator
    process does when its standard input (here a pipe of ours) closes."""

    def __init__(self, args, log_path):
        module = _load_simulator_module()
        self._log = open(log_path, "w", encoding="latin-1")
        self._logged = threading.Condition()
        self._log_text = ""
        self._input = self._input_end = None
        options = module.parse_args(["--verbose"] + list(args))
        try:
            self._display = module.Simulator(options, module.make_source(options), self._write_log)
        except (OSError, ValueError) as e:
            self._log.close()
            raise AssertionError("display simulator did not start: %s" % e)
        self.path = options.link or self._display.path
        self._input, self._input_end = os.pipe()
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def _write_log(self, text):
        line = "displaysim: " + text + "\n"
        self._log.write(line)
        self._log.flush()
        with self._logged:
            self._log_text += line
            self._logged.notify_all()

    def wait_until_logged(self, text, timeout=20):
        """Waits until the simulator's log holds `text` (with --verbose, which
        it always has here: "gets no reply", "script used up")."""
        with self._logged:
            if not self._logged.wait_for(lambda: text in self._log_text, timeout):
                raise AssertionError("the display simulator did not log %r:\n%s"
                                     % (text, self._log_text))

    def _serve(self):
        try:
            self._display.run(self._input, lambda line: None)
        except BaseException:
            import traceback
            self._write_log(traceback.format_exc())

    def stop(self):
        if self._input_end is None:
            return
        os.close(self._input_end)
        self._input_end = None
        self._thread.join(10)
        if self._thread.is_alive():
            raise AssertionError("display simulator did not end")
        os.close(self._input)
        self._display.close()
        self._write_log("%d replies sent" % self._display.sent)
        self._log.close()


class _NoDisplay:
    """In place of the simulator for a run that neither has nor needs one."""

    def stop(self):
        pass


def run_rwm(replies=(), display=(), display_type=1, program="rwm", files=None,
            setup=True, timeout=20, final_newline=True, sim_args=(), env=None, test=None,
            screen_columns=None, wrapper=(), args=()):
    """Runs the program once; see the module text. Pass the TestCase as `test`
    to have the working directory removed when the test ends. With
    `screen_columns` standard output is a pseudo-terminal of that width (0: one
    that tells no size) instead of a pipe; its bytes are kept as written.
    `wrapper` is a command that runs the program (see traced); `args` are the
    program's own arguments."""
    tempdir = tempfile.TemporaryDirectory(prefix="rwm-e2e-")
    if test is not None:
        test.addCleanup(tempdir.cleanup)
    root = pathlib.Path(tempdir.name)
    workdir = root / "work"
    workdir.mkdir()
    if setup or display or sim_args:
        sim, sim_log = _start_display(root, display, display_type, sim_args)
    else:
        sim, sim_log = _NoDisplay(), None
    try:
        _fill_working_directory(workdir, sim.path if setup else None, display_type, files)
        stdin_text = "\n".join(replies)
        if final_newline and replies:
            stdin_text += "\n"
        screen = _Screen(screen_columns) if screen_columns is not None else None
        process = subprocess.Popen(list(wrapper) + [program_path(program)] + list(args), cwd=workdir,
                                   env=_run_env(env), stdin=subprocess.PIPE,
                                   stdout=screen.slave if screen else subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        if screen:
            screen.started()
        try:
            out, err = process.communicate(stdin_text.encode("latin-1"), timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            out, err = process.communicate()
            out = screen.finish() if screen else out
            sim.stop()
            raise AssertionError(
                "%s did not end within %s s\n--- stdout ---\n%s\n--- stderr ---\n%s\n"
                "--- display simulator ---\n%s" % (
                    program, timeout, out.decode("latin-1"), err.decode("latin-1"),
                    _log_text(sim_log)))
        if screen:
            out = screen.finish()
    finally:
        sim.stop()
    return RunResult(process.returncode, out.decode("latin-1"), err.decode("latin-1"),
                     workdir, tempdir, _log_text(sim_log))


def _log_text(sim_log):
    return sim_log.read_text(errors="replace") if sim_log else ""


class _Screen:
    """A pseudo-terminal of `columns` columns as a run's standard output, read
    as it comes; line ends are not turned into CR LF."""

    def __init__(self, columns):
        import fcntl
        import pty
        import struct
        import termios
        import threading
        self.master, self.slave = pty.openpty()
        attrs = termios.tcgetattr(self.slave)
        attrs[1] &= ~termios.OPOST
        termios.tcsetattr(self.slave, termios.TCSANOW, attrs)
        if columns:
            fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, columns, 0, 0))
        self._output = bytearray()
        self._reader = threading.Thread(target=self._collect, daemon=True)

    def started(self):
        """The run holds the terminal now: reading ends when its last holder closes it."""
        os.close(self.slave)
        self._reader.start()

    def _collect(self):
        while True:
            try:
                data = os.read(self.master, 4096)
            except OSError:  # EIO: no process holds the terminal any more
                return
            if not data:
                return
            self._output += data

    def finish(self):
        self._reader.join(10)
        os.close(self.master)
        return bytes(self._output)


def traced(trace_path, calls):
    """A wrapper for run_rwm and Bench: the program runs under strace, which
    writes the system calls named in `calls` (descriptors with their paths) to
    `trace_path`. Read it with read_trace. A sanitizer build runs without its
    leak check, which cannot work under a tracer."""
    sanitizer = os.environ.get("ASAN_OPTIONS")
    options = ["env", "ASAN_OPTIONS=" + (sanitizer + ":" if sanitizer else "") + "detect_leaks=0"]
    return options + ["strace", "-y", "-qq", "-o", str(trace_path), "-e", "trace=" + ",".join(calls)]


class TracedCall:
    def __init__(self, name, arguments, result):
        self.name = name
        self.arguments = arguments
        self.result = result

    def __repr__(self):
        return "%s(%s) = %s" % (self.name, self.arguments, self.result)

    def on(self, path_end):
        """True when the call's first argument is a descriptor of a path
        ending in `path_end` ("/site.rec", or "/work" for the directory)."""
        first = self.arguments.split(">", 1)[0] if ">" in self.arguments else ""
        return "<" in first and first.split("<", 1)[1].endswith(path_end)


def read_trace(trace_path):
    """The calls of a trace written through traced, in order (signals left out)."""
    import re
    calls = []
    line_form = re.compile(r"^(\w+)\((.*)\)\s+=\s+(.*)$")
    for line in pathlib.Path(trace_path).read_text(encoding="latin-1").splitlines():
        match = line_form.match(line)
        if match:
            calls.append(TracedCall(*match.groups()))
    return calls


def _start_display(root, display, display_type, sim_args):
    """The simulated display of a run in `root`/sim, replying with `display`;
    with its log's path."""
    simdir = root / "sim"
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
    return sim, sim_log


def _fill_working_directory(workdir, device, display_type, files):
    """The setup file for `device` (none when None) and the test's files."""
    if device is not None:
        (workdir / "rwmsetup").write_text(setup_text(display_type, device), encoding="latin-1")
    for name, content in (files or {}).items():
        data = content if isinstance(content, bytes) else content.encode("latin-1")
        (workdir / name).write_bytes(data)


def _no_core_files():
    # A run ended by SIGQUIT leaves no core file among the files compared.
    import resource
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


def _run_env(env):
    run_env = dict(os.environ)
    run_env["TERM"] = "dumb"
    run_env.update(env or {})
    return run_env


class Session:
    """One run of the program that the test watches and may stop at any
    moment. Standard output and error are collected as they come; standard
    input takes the replies given and more sent later, and is a pipe unless
    `tty` (then a pseudo-terminal, as an operator's keyboard)."""

    def __init__(self, program, workdir, replies, env, tty, wrapper=(), args=()):
        import threading
        self._buffers = {"out": bytearray(), "err": bytearray()}
        self._changed = threading.Condition()
        self._tty_master = None
        stdin = subprocess.PIPE
        if tty:
            import pty
            import termios
            master, slave = pty.openpty()
            attrs = termios.tcgetattr(slave)
            attrs[3] &= ~termios.ECHO  # what is typed is not shown back
            termios.tcsetattr(slave, termios.TCSANOW, attrs)
            self._tty_master = master
            stdin = slave
        self.process = subprocess.Popen(list(wrapper) + [program_path(program)] + list(args), cwd=workdir,
                                        env=_run_env(env),
                                        stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        preexec_fn=_no_core_files)
        if tty:
            os.close(stdin)
        # Under a wrapper the process watched is the wrapper, not the program.
        self._program_pid = None if wrapper else self.process.pid
        self._readers = [threading.Thread(target=self._collect, args=(stream, key), daemon=True)
                         for stream, key in ((self.process.stdout, "out"), (self.process.stderr, "err"))]
        for reader in self._readers:
            reader.start()
        self.dir = workdir
        self.send(*replies)

    def _collect(self, stream, key):
        while True:
            data = stream.read1(4096) if hasattr(stream, "read1") else stream.read(4096)
            with self._changed:
                if not data:
                    self._changed.notify_all()
                    return
                self._buffers[key] += data
                self._changed.notify_all()

    @property
    def stdout(self):
        with self._changed:
            return self._buffers["out"].decode("latin-1")

    def send(self, *lines):
        """Types lines (each with its line end) in one go."""
        if not lines:
            return
        data = "".join(line + "\n" for line in lines).encode("latin-1")
        if self._tty_master is not None:
            os.write(self._tty_master, data)
        else:
            try:
                self.process.stdin.write(data)
                self.process.stdin.flush()
            except BrokenPipeError:
                # The run has ended (or closed its input) before reading them:
                # what it did is in its output and exit status.
                pass

    def wait_until_waiting(self, tail, quiet=0.3, timeout=20):
        """Waits until standard output ends with `tail` (blanks and line ends
        at its end aside) and the run waits for a reply there: it sleeps in a
        read of its standard input, seen twice in a row, where the system
        shows that (Linux); otherwise the output has not grown for `quiet`
        seconds."""
        import time
        deadline = time.monotonic() + timeout
        last, since, reading = None, time.monotonic(), 0
        while True:
            now = time.monotonic()
            blocked = _sleeps_reading_input(self._program_pid)
            out = self.stdout
            if out != last:
                last, since, reading = out, now, 0
            elif out.rstrip().endswith(tail.rstrip()):
                reading = reading + 1 if blocked else 0
                if reading >= 2 or now - since >= quiet:
                    return
            if now > deadline or self.process.poll() is not None:
                raise AssertionError("the run did not come to wait after %r; output so far:\n%s"
                                     % (tail, out[-3000:]))
            time.sleep(0.02)

    def wait_for(self, text, count=1, timeout=20):
        """Waits until standard output holds `text` `count` times."""
        import time
        deadline = time.monotonic() + timeout
        with self._changed:
            while self._buffers["out"].decode("latin-1").count(text) < count:
                left = deadline - time.monotonic()
                if left <= 0 or (self.process.poll() is not None and not any(
                        r.is_alive() for r in self._readers)):
                    raise AssertionError("%r did not appear %d time(s); output so far:\n%s"
                                         % (text, count, self._buffers["out"].decode("latin-1")))
                self._changed.wait(min(left, 0.2))

    def stop(self, sig=signal.SIGKILL, timeout=20):
        """Sends `sig` and waits for the end of the run."""
        if self.process.poll() is None:
            self.process.send_signal(sig)
        return self.finish(timeout, close_input=False)

    def finish(self, timeout=20, close_input=True):
        """Waits for the end of the run (closing its input first, unless told
        not to) and returns what it left. A terminal is closed only after the
        run ended: closing it hangs up, and what was typed is lost."""
        if close_input and self._tty_master is None:
            self._close_input()
        try:
            self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise AssertionError("the run did not end within %s s; output:\n%s"
                                 % (timeout, self.stdout))
        for reader in self._readers:
            reader.join(timeout)
        self._close_input()
        for stream in (self.process.stdout, self.process.stderr):
            stream.close()
        return SessionResult(self)

    def _close_input(self):
        if self._tty_master is not None:
            os.close(self._tty_master)
            self._tty_master = None
        elif self.process.stdin and not self.process.stdin.closed:
            try:
                self.process.stdin.close()
            except BrokenPipeError:
                pass


# The number of read(2) by machine, for /proc/PID/syscall.
_READ_CALL = {"x86_64": 0, "aarch64": 63, "riscv64": 63, "i686": 3, "i386": 3}


def _sleeps_reading_input(pid):
    """True when process `pid` sleeps in a read of its standard input (as
    Linux tells in /proc); False when it does not or the system cannot tell."""
    import platform
    number = _READ_CALL.get(platform.machine())
    if pid is None or number is None:
        return False
    try:
        with open("/proc/%d/syscall" % pid) as f:
            fields = f.read().split()
    except OSError:
        return False
    return len(fields) > 1 and fields[0] == str(number) and fields[1] == "0x0"


class SessionResult(_WorkingDirectory):
    def __init__(self, session):
        self.returncode = session.process.returncode
        self.stdout = session._buffers["out"].decode("latin-1")
        self.stderr = session._buffers["err"].decode("latin-1")
        self.lines = self.stdout.split("\n")
        self.dir = session.dir


def wait_for_file(path, timeout=20):
    """Waits until `path` exists (a file a fault point of the test build
    makes when a run reaches it)."""
    import time
    deadline = time.monotonic() + timeout
    while not path.exists():
        if time.monotonic() > deadline:
            raise AssertionError("%s did not appear" % path)
        time.sleep(0.02)


class Bench:
    """A working directory and a display simulator that outlive several runs
    of the program: the simulator keeps its script from run to run, so what
    one run did not read the next one reads. Removed when the test ends."""

    def __init__(self, test, display=(), display_type=1, files=None, sim_args=()):
        tempdir = tempfile.TemporaryDirectory(prefix="rwm-e2e-")
        test.addCleanup(tempdir.cleanup)
        root = pathlib.Path(tempdir.name)
        self.dir = root / "work"
        self.dir.mkdir()
        self.sim, self.sim_log = _start_display(root, display, display_type, sim_args)
        test.addCleanup(self.sim.stop)
        self._sessions = []
        test.addCleanup(self._end_sessions)
        _fill_working_directory(self.dir, self.sim.path, display_type, files)

    def start(self, replies=(), program="rwm", env=None, tty=False, wrapper=(), args=()):
        session = Session(program, self.dir, replies, env, tty, wrapper, args)
        self._sessions.append(session)
        return session

    def run(self, replies, program="rwm", env=None, timeout=20, wrapper=(), args=()):
        """A whole run: the replies, then the end of input."""
        return self.start(replies, program, env, wrapper=wrapper, args=args).finish(timeout)

    def wait_for_silent_reading(self, timeout=20):
        """Waits until the program has begun a reading that gets no reply
        (NO_REPLY in the display): every reading before it is taken."""
        self.sim.wait_until_logged("gets no reply", timeout)

    def files(self):
        """Every file of the directory but the setup file, by name."""
        return {p.name: p.read_bytes() for p in sorted(self.dir.iterdir())
                if p.is_file() and p.name != "rwmsetup"}

    def _end_sessions(self):
        for session in self._sessions:
            if session.process.poll() is None:
                session.process.kill()
                session.process.wait()
