#!/usr/bin/env python3
"""A stand-in for the measuring display, on a pseudo-terminal.

The first line written to standard output is the path of the device offered
(a pseudo-terminal, or the --link path): the port address to put into
rwmsetup (line 2, from column 17, at most 30 characters), or to choose in
rwm's setup dialogue. The simulator runs until it is ended: Ctrl-C, SIGTERM,
or the end of its standard input when that is a pipe. With --verbose it logs
each reply on standard error, and says so when a script has run out (the
program then waits for a reply that will not come).

Each time the program takes a reading it gets the next reply, from one of:

  --core N           a synthetic core of N rings, then a lower position so the
                     program's interrupt menu opens; after that it goes on with
                     N more rings from where it left, and so on. Paced with
                     --pace 0.4, a ring comes every 0.4 s and the measuring
                     screen fills as the operator watches. With --by-hand
                     each ring waits for Return on the simulator's own
                     terminal (the display's send key); a position typed
                     before Return is sent in place of the next ring
  --script FILE      one reply per line: a number (a position in mm, shown in
                     the layout of --type) or "raw:TEXT", sent as it stands
                     after decoding the escapes \\r \\n \\t \\\\ and \\xHH;
                     "silent": that reading gets no reply (the program waits
                     until it ends or is interrupted; the next reading gets
                     the next line); empty lines and lines starting with '#'
                     are skipped
  --interactive      type a position (or raw:TEXT) and Return to press the
                     send key; the press goes to the next reading

How a reading is recognised: the program opens the device, sets the line up
and discards whatever input is pending (tcflush) before it waits. The master
side runs in packet mode, where that discard arrives as a FLUSHREAD event:
that is the moment a reading begins, so the next reply is written then (or
--pace seconds later) and only then. A reply is therefore never lost (the
simulator keeps the slave open itself, so it never reaches a device nobody
holds) and never merged with the next one (the next is written only when the
next reading discards what the last one left, exactly as a real port loses it
at close).
"""

import argparse
import fcntl
import os
import random
import select
import signal
import stat
import struct
import sys
import termios
import time
import tty

FLUSHREAD = 0x01  # TIOCPKT_FLUSHREAD
LINE_ENDS = {"cr": b"\r", "lf": b"\n", "crlf": b"\r\n", "none": b""}
TOO_LONG_SIZE = 40
NO_REPLY = object()  # a script's "silent": the reading that begins gets nothing
GARBAGE_TEXT = b"?#garbage&!"


def format_position(value, display_type):
    """The reply text (without line end) a display of this type sends."""
    text = "%.3f" % value
    if display_type in (1, 4):
        return ("X " + text.rjust(10)).encode("ascii")
    if display_type == 2:
        return text.rjust(9).encode("ascii")
    if display_type == 3:
        sign = "-" if value < 0 else "+"
        return (sign + ("%.3f" % abs(value)).rjust(9, "0")).encode("ascii")
    raise ValueError("display type must be 1 to 4")


def decode_raw(text):
    """Decodes \\r \\n \\t \\\\ and \\xHH in a raw reply."""
    out = bytearray()
    i = 0
    simple = {"r": b"\r", "n": b"\n", "t": b"\t", "\\": b"\\"}
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            nxt = text[i + 1]
            if nxt in simple:
                out += simple[nxt]
                i += 2
                continue
            if nxt == "x" and _is_hex(text[i + 2:i + 4]):
                out.append(int(text[i + 2:i + 4], 16))
                i += 4
                continue
        out += c.encode("latin-1")
        i += 1
    return bytes(out)


def _is_hex(pair):
    return len(pair) == 2 and all(ch in "0123456789abcdefABCDEF" for ch in pair)


def encode_raw(data):
    """The script form of raw bytes: the inverse of decode_raw."""
    out = []
    for byte in data:
        ch = chr(byte)
        if ch == "\\":
            out.append("\\\\")
        elif 0x20 <= byte < 0x7F:
            out.append(ch)
        else:
            out.append("\\x%02x" % byte)
    return "raw:" + "".join(out)


def script_line_reply(line, display_type, line_end):
    """One script line as reply bytes, or None for a line to skip."""
    line = line.rstrip("\r\n")
    if not line.strip() or line.lstrip().startswith("#"):
        return None
    if line.strip() == "silent":
        return NO_REPLY
    if line.startswith("raw:"):
        return decode_raw(line[4:])
    return format_position(float(line), display_type) + line_end


class ScriptSource:
    def __init__(self, path, display_type, line_end):
        with open(path, encoding="latin-1") as f:
            replies = [script_line_reply(l, display_type, line_end) for l in f]
        self.replies = [r for r in replies if r is not None]

    def next_value(self):
        return self.replies.pop(0) if self.replies else None


class CoreSource:
    """Ring boundaries of a synthetic core: widths drift slowly with noise."""

    def __init__(self, rings, early_late, seed, start, display_type, line_end):
        self.rings = rings
        self.early_late = early_late
        self.random = random.Random(seed)
        self.position = start
        self.display_type = display_type
        self.line_end = line_end
        self.pending = []
        self.base = self.random.uniform(0.8, 1.5)
        self.trend = self.base

    def _next_width(self):
        # Wide and narrow years come in runs around the core's own growth rate.
        self.trend += 0.2 * (self.base - self.trend) + self.random.gauss(0.0, 0.1)
        width = self.trend * self.random.gauss(1.0, 0.2)
        return round(min(2.5, max(0.2, width)), 3)

    def _batch(self):
        positions = []
        for _ in range(self.rings):
            width = self._next_width()
            if self.early_late:
                early = round(width * self.random.uniform(0.55, 0.8), 3)
                positions.append(round(self.position + early, 3))
            self.position = round(self.position + width, 3)
            positions.append(self.position)
        # Lower than the last boundary: the program's signal to stop measuring.
        positions.append(round(max(0.0, self.position - 0.5), 3))
        return positions

    def next_value(self):
        if not self.pending:
            self.pending = self._batch()
        value = self.pending.pop(0)
        return format_position(value, self.display_type) + self.line_end


class InteractiveSource:
    """Replies typed on standard input, one per line. With `on_return` (the
    by-hand core) a bare Return sends what that gives."""

    def __init__(self, display_type, line_end, on_return=None):
        self.display_type = display_type
        self.line_end = line_end
        self.on_return = on_return
        self.presses = []

    def add(self, line):
        line = line.strip()
        if not line:
            if self.on_return is not None:
                self.presses.append(self.on_return())
            return
        try:
            reply = script_line_reply(line, self.display_type, self.line_end)
        except ValueError:
            print("not a position: %s" % line, flush=True)
            return
        if reply is not None:
            self.presses.append(reply)

    def next_value(self):
        return self.presses.pop(0) if self.presses else None


class Terminated(Exception):
    pass


def _on_sigterm(signum, frame):
    raise Terminated()


class Simulator:
    def __init__(self, args, source, log, echo_replies=False):
        self.args = args
        self.echo_replies = echo_replies  # a typing operator sees what went out
        self.source = source
        self.log = log
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        fcntl.ioctl(self.master, termios.TIOCPKT, struct.pack("i", 1))
        self.path = os.ttyname(self.slave)
        self.link = args.link
        if self.link:
            os.symlink(self.path, self.link)
        self.sent = 0                 # replies begun so far
        self.waiting = False          # a reading has begun and has no reply yet
        self.reply_due = 0.0          # when that reply may go (--pace)
        self.script_end_logged = False
        self.outgoing = b""           # rest of the reply being sent
        self.next_byte_at = 0.0
        self.vanished = False

    def close(self):
        """Closes the device (at most once: a descriptor number closed twice
        may by then be another file of the process hosting the simulator)."""
        if self.link:
            try:
                os.unlink(self.link)
            except OSError:
                pass
            self.link = None
        for fd in (self.master, self.slave):
            if fd is None:
                continue
            try:
                os.close(fd)
            except OSError:
                pass
        self.master = self.slave = None

    def _next_reply(self):
        number = self.sent + 1
        if self.args.garbage == number:
            return GARBAGE_TEXT + LINE_ENDS[self.args.line_end]
        reply = self.source.next_value()
        if reply is NO_REPLY:
            return reply
        if reply is not None and self.args.too_long == number:
            body = reply.rstrip(b"\r\n")
            end = reply[len(body):] or b"\r"
            reply = body.ljust(TOO_LONG_SIZE - len(end), b"*") + end
        return reply

    def _reading_began(self):
        # Whatever the previous reading left unsent is lost with it.
        self.outgoing = b""
        self.waiting = True
        self.log("reading %d begins" % (self.sent + 1))
        if self.args.vanish_after is not None and self.sent >= self.args.vanish_after:
            self.log("device vanishes after %d replies" % self.sent)
            self.close()
            self.vanished = True
            return
        self.reply_due = time.monotonic() + self.args.pace
        self._start_due()

    def _start_due(self):
        """Starts the reply to the reading under way once its time has come."""
        if self.waiting and time.monotonic() >= self.reply_due:
            self._start_reply()

    def _start_reply(self):
        reply = self._next_reply()
        if reply is None:
            if self.args.script is not None and not self.script_end_logged:
                self.log("script used up after %d replies: this reading gets no reply" % self.sent)
                self.script_end_logged = True
            return
        if reply is NO_REPLY:
            self.waiting = False
            self.log("reading %d gets no reply" % (self.sent + 1))
            return
        self.waiting = False
        self.sent += 1
        self.log("reply %d: %r" % (self.sent, reply))
        if self.echo_replies:
            print("sent %d: %s" % (self.sent, reply.decode("latin-1").strip()), flush=True)
        self.outgoing = reply
        self.next_byte_at = time.monotonic()
        self._send_due()

    def _send_due(self):
        delay = self.args.byte_delay / 1000.0
        while self.outgoing and time.monotonic() >= self.next_byte_at:
            chunk = self.outgoing[:1] if delay > 0 else self.outgoing
            os.write(self.master, chunk)
            self.outgoing = self.outgoing[len(chunk):]
            self.next_byte_at = time.monotonic() + delay

    def _handle_master(self):
        try:
            packet = os.read(self.master, 1024)
        except OSError:
            return
        # A status packet is one byte; data written by the program starts with 0.
        if packet and packet[0] & FLUSHREAD:
            self._reading_began()

    def run(self, stdin_fd, on_line, wake_fd=None):
        """Serves readings until standard input ends, the device vanishes or a
        signal's byte arrives on `wake_fd` (see signal_wakeup)."""
        pending_line = b""
        while not self.vanished:
            watch = [self.master]
            if stdin_fd is not None:
                watch.append(stdin_fd)
            if wake_fd is not None:
                watch.append(wake_fd)
            due = []
            if self.outgoing:
                due.append(self.next_byte_at)
            # Once its time has come, a reply not yet to hand (a script used
            # up, a key not yet pressed) waits for the line or a key, not the clock.
            if self.waiting and self.args.pace > 0 and self.reply_due > time.monotonic():
                due.append(self.reply_due)
            timeout = max(0.0, min(due) - time.monotonic()) if due else None
            ready, _, _ = select.select(watch, [], [], timeout)
            if wake_fd is not None and wake_fd in ready:
                self.log("ended by a signal")
                return
            if self.master in ready:
                self._handle_master()
            if stdin_fd is not None and stdin_fd in ready:
                data = os.read(stdin_fd, 4096)
                if not data:
                    self.log("standard input ended")
                    return
                pending_line += data
                while b"\n" in pending_line:
                    line, pending_line = pending_line.split(b"\n", 1)
                    on_line(line.decode("latin-1"))
            if not self.vanished:
                self._start_due()
            if self.outgoing and not self.vanished:
                self._send_due()


def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    mode = p.add_mutually_exclusive_group(required=True)
    mode.add_argument("--script", metavar="FILE", help="replies, one per line")
    mode.add_argument("--interactive", action="store_true", help="type positions to send")
    mode.add_argument("--core", type=int, metavar="N", help="a synthetic core of N rings")
    p.add_argument("--type", type=int, default=1, choices=[1, 2, 3, 4], help="display type (layout)")
    p.add_argument("--line-end", default="cr", choices=sorted(LINE_ENDS), help="reply line end")
    p.add_argument("--early-late", action="store_true", help="core mode: earlywood and latewood")
    p.add_argument("--by-hand", action="store_true",
                   help="core mode: each ring waits for Return on standard input")
    p.add_argument("--pace", type=float, default=0.0, metavar="SECONDS",
                   help="send each reply SECONDS after its reading begins")
    p.add_argument("--seed", type=int, default=1, help="core mode: random seed")
    p.add_argument("--start", type=float, default=0.0, help="core mode: first position in mm")
    p.add_argument("--byte-delay", type=float, default=0.0, metavar="MS",
                   help="send a reply a byte at a time, MS milliseconds apart")
    p.add_argument("--garbage", type=int, metavar="N", help="reply N is garbage text (inserted)")
    p.add_argument("--too-long", type=int, metavar="N", help="reply N is 40 bytes long")
    p.add_argument("--vanish-after", type=int, metavar="N",
                   help="the device disappears when the reading after N replies begins")
    p.add_argument("--link", metavar="PATH",
                   help="offer the device as a symbolic link PATH, removed when it vanishes "
                        "(a pty number freed by --vanish-after may soon name another pty)")
    p.add_argument("--verbose", action="store_true",
                   help="log each reply, and a script that has run out, on standard error")
    args = p.parse_args(argv)
    if args.core is not None and args.core < 1:
        p.error("--core needs at least one ring")
    if args.byte_delay < 0:
        p.error("--byte-delay must not be negative")
    if args.pace < 0:
        p.error("--pace must not be negative")
    if args.by_hand and args.core is None:
        p.error("--by-hand goes with --core")
    return args


def signal_wakeup():
    """A descriptor that becomes readable when a signal arrives.

    Python runs a signal's handler between two steps of the program, never
    inside a system call. A signal that arrives in the moment between the
    loop's last step and its select() would leave its handler waiting until
    select() returns, which with nothing else happening is never: the
    simulator would not end on SIGTERM. The interpreter writes a byte for every
    signal to the wake-up descriptor, which select() watches."""
    read_end, write_end = os.pipe()
    for fd in (read_end, write_end):
        os.set_blocking(fd, False)
    signal.set_wakeup_fd(write_end, warn_on_full_buffer=False)
    return read_end


def watched_stdin(interactive):
    """Standard input is watched for its end when it is a pipe (the parent
    going away ends the simulator) or when positions are typed on it."""
    fd = sys.stdin.fileno() if sys.stdin is not None else None
    if fd is None:
        return None
    try:
        mode = os.fstat(fd).st_mode
    except OSError:
        return None
    if interactive or stat.S_ISFIFO(mode) or stat.S_ISSOCK(mode):
        return fd
    return None


def make_source(args):
    """The source of replies the arguments choose. A script that cannot be
    read raises OSError or ValueError."""
    line_end = LINE_ENDS[args.line_end]
    if args.script is not None:
        return ScriptSource(args.script, args.type, line_end)
    if args.core is not None:
        source = CoreSource(args.core, args.early_late, args.seed, args.start, args.type, line_end)
        if args.by_hand:
            source = InteractiveSource(args.type, line_end, on_return=source.next_value)
        return source
    return InteractiveSource(args.type, line_end)


def main(argv=None):
    args = parse_args(sys.argv[1:] if argv is None else argv)

    def log(text):
        if args.verbose:
            print("displaysim: " + text, file=sys.stderr, flush=True)

    try:
        source = make_source(args)
    except (OSError, ValueError) as e:
        print("displaysim: cannot use script %s: %s" % (args.script, e), file=sys.stderr)
        return 2
    typed = args.interactive or args.by_hand

    # Its terminal closing (a tmux pane killed, a window shut) ends it as cleanly.
    signal.signal(signal.SIGTERM, _on_sigterm)
    signal.signal(signal.SIGHUP, _on_sigterm)
    wake_fd = signal_wakeup()
    try:
        sim = Simulator(args, source, log, echo_replies=typed)
    except OSError as e:
        print("displaysim: cannot offer the device: %s" % e, file=sys.stderr)
        return 2
    try:
        print(args.link or sim.path, flush=True)
        on_line = source.add if typed else (lambda line: None)
        if args.by_hand:
            print("press Return to send the next ring boundary (the display's send key);\n"
                  "type a position in mm before Return to send that instead; Ctrl-C ends",
                  flush=True)
        elif args.interactive:
            print("type a position in mm (or raw:TEXT) and Return to press the send key", flush=True)
        sim.run(watched_stdin(typed), on_line, wake_fd)
    except (Terminated, KeyboardInterrupt):
        pass
    finally:
        sim.close()
        log("%d replies sent" % sim.sent)
    return 0


if __name__ == "__main__":
    sys.exit(main())
