"""Runs one series through rwm for the measuring tests: set-up, one series
measured with the given display readings and menu commands, then the end."""

from rwmrun import run_rwm

INDENT = " " * 14
BEL = "\a"


def measure(test, readings, commands, options=(), series=("ABC01", "1998"), after=("f", ""),
            **kwargs):
    """`options` are set-up menu codes, `commands` what is typed once measuring
    has begun (interrupt menu commands and their replies, ending with the one
    that saves or quits), `after` the replies that end the run."""
    replies = (["", ""] + list(options) + ["n", "abc", "150391", "out", "t"]
               + list(series) + ["t"] + list(commands) + list(after))
    return run_rwm(replies=replies, display=readings, test=test, **kwargs)


def measured_lines(result, start=0):
    """The lines echoed by the measuring loop whose start screen is the
    `start`-th of the run, up to the next interrupt menu or error screen."""
    lines = [line.replace(BEL, "") for line in result.lines]
    heads = [k for k, line in enumerate(lines) if "Begin measurement with year >>" in line]
    first = heads[start] + 4
    return _until_menu(lines, first)


def resumed_lines(result, after):
    """The echo lines after the message whose line holds `after` (the message
    ends with an underline and an empty line)."""
    lines = [line.replace(BEL, "") for line in result.lines]
    first = next(k for k, line in enumerate(lines) if after in line)
    while lines[first] != INDENT + " " + "_" * 45:
        first += 1
    return _until_menu(lines, first + 2)


def _until_menu(lines, first):
    out = []
    for line in lines[first:]:
        if "<~~~~" in line or "ERROR READING" in line or line == INDENT + "+":
            break
        # the serial line's own diagnostics (a pseudo-terminal refuses some settings)
        if not line.startswith("ioctl - "):
            out.append(line)
    while out and out[-1] == "":
        out.pop()
    return out


def series_lines(text, series_id="ABC01"):
    """The lines of one series in a ring-width file."""
    return [line for line in text.splitlines() if line.startswith(series_id)]
