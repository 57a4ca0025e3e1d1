"""What a power cut may take: nothing the operator was told of. Every file a
run creates has its name synced (its directory) and every record file its
header synced before the run shows anything more, in every mode, with a
journal or without: seen in a trace of the run's system calls."""
import pathlib
import tempfile
import unittest

from rwmrun import Bench, read_trace, traced

START = ["", ""]
SITE = ("AAA01   1995    50    60    70    80    90\n"
        "AAA01   2000   100   110   999\n")
CALLS = ["openat", "write", "fsync", "fdatasync", "unlink", "unlinkat", "rename", "renameat2", "link", "linkat"]


class Case:
    def __init__(self, name, replies, display, created, headed, files=None):
        self.name = name
        self.replies = replies
        self.display = display
        self.created = created  # the files the run makes
        self.headed = headed    # the record files it writes a header to
        self.files = files or {}


CASES = [
    Case("plain, earlywood and latewood",
         START + ["el", "n", "JWS", "1", "site", "t", "A1", "1990", "t", "w", "f", ""],
         ["0.300", "0.800", "0.100"], ["site.raw", "site.rec", "site.ewr", "site.lwr"], ["site.rec"]),
    Case("individual files",
         START + ["if", "n", "JWS", "1", "runlog", "tree01", "t", "T1", "1990", "t", "w", "f", ""],
         ["1.000", "0.100"], ["runlog.log", "tree01.raw"], ["runlog.log"]),
    Case("edit, the new file made by the write-out",
         START + ["ip", "n", "JWS", "1", "elog", "site1.raw", "t", "1", "t", "", "c", "w", "f", ""],
         ["1.000", "0.100"], ["elog.log", "site1.raw_new"], ["elog.log"], {"site1.raw": SITE}),
    Case("append",
         START + ["ap", "n", "JWS", "1", "site1.raw", "t", "NEW01", "2001", "t", "w", "f", ""],
         ["1.000", "0.100"], ["site1.raw_nrec"], ["site1.raw_nrec"], {"site1.raw": SITE}),
]


class DurableFiles(unittest.TestCase):
    def trace_path(self):
        traces = tempfile.TemporaryDirectory(prefix="rwm-trace-")
        self.addCleanup(traces.cleanup)
        return pathlib.Path(traces.name) / "trace"

    def assert_synced_before_shown(self, calls, case, directory):
        def until_shown(start):
            """The calls from `start` to the next write to the screen or the
            removal of a journal (whose own sync would hide a missing one)."""
            for k in range(start, len(calls)):
                call = calls[k]
                if (call.name == "write" and call.arguments.startswith("1<")) or \
                        (call.name.startswith("unlink") and "rwm.journal" in call.arguments):
                    return calls[start:k]
            return calls[start:]

        for name in case.created:
            made = [k for k, call in enumerate(calls) if call.name == "openat" and '"%s"' % name in call.arguments
                    and "O_CREAT" in call.arguments and not call.result.startswith("-1")]
            self.assertTrue(made, (case.name, name))
            self.assertTrue(any(c.name == "fsync" and c.on(directory) for c in until_shown(made[0] + 1)),
                            (case.name, name, until_shown(made[0] + 1)))
        for name in case.headed:
            headers = [k for k, call in enumerate(calls) if call.name == "write" and call.on("/" + name)
                       and "Increment file" in call.arguments]
            self.assertTrue(headers, (case.name, name))
            for k in headers:
                self.assertTrue(any(c.name == "fsync" and c.on("/" + name) for c in until_shown(k + 1)),
                                (case.name, name, until_shown(k + 1)))

    def test_names_and_headers_are_synced_in_every_mode(self):
        for case in CASES:
            with self.subTest(case.name):
                bench = Bench(self, display=case.display, files=case.files)
                trace = self.trace_path()
                run = bench.run(case.replies, wrapper=traced(trace, CALLS))
                self.assertEqual(0, run.returncode, run.stdout[-2000:])
                self.assert_synced_before_shown(read_trace(trace), case, "/" + bench.dir.name)
                for name in case.created:
                    self.assertTrue((bench.dir / name).exists(), name)

    def test_a_run_measuring_without_a_journal_syncs_them_too(self):
        case = CASES[0]
        bench = Bench(self, display=["5.000", "0.000"] + case.display)
        trace = self.trace_path()
        # The traced run starts first; another begins its series, and keeps
        # its journal, before the traced run begins one.
        later = bench.start(START, wrapper=traced(trace, CALLS))
        later.wait_until_waiting("Enter response         ==> ")
        other = bench.start(START + ["n", "AB", "1", "other", "t", "OTH01", "1990", "t"])
        other.wait_until_waiting("Enter command  ==> ")
        later.send(*case.replies[len(START):])
        run = later.finish()
        self.assertIn("rwm.journal of another run is in this directory", run.stdout)
        self.assert_synced_before_shown(read_trace(trace), case, "/" + bench.dir.name)
        other.finish()

    def test_a_write_out_mark_is_on_the_disk_before_the_first_byte_and_gone_before_the_journal(self):
        # Plain mode with earlywood and latewood: a mark beside each of the
        # four files, each synced, and their directory, before the first byte
        # goes to a file; every removal synced before the journal goes.
        case = CASES[0]
        bench = Bench(self, display=case.display, files=case.files)
        trace = self.trace_path()
        run = bench.run(case.replies, wrapper=traced(trace, CALLS))
        self.assertEqual(0, run.returncode, run.stdout[-2000:])
        calls = read_trace(trace)
        directory = "/" + bench.dir.name
        series = [k for k, c in enumerate(calls) if c.name == "write" and c.on("/site.raw") and "A1" in c.arguments]
        self.assertEqual(1, len(series), calls)
        journal_gone = [k for k, c in enumerate(calls) if c.name.startswith("unlink") and 'rwm.journal"' in c.arguments]
        self.assertEqual(1, len(journal_gone), calls)
        for name in ("site.raw", "site.ewr", "site.lwr", "site.rec"):
            mark = name + ".rwm-saving"
            made = [k for k, c in enumerate(calls) if c.name == "openat" and '"%s"' % mark in c.arguments
                    and "O_CREAT" in c.arguments]
            self.assertEqual(1, len(made), (mark, calls))
            synced = [k for k, c in enumerate(calls) if c.name == "fsync" and c.on("/" + mark)]
            self.assertTrue(synced and made[0] < synced[0] < series[0], (mark, calls[made[0]:series[0] + 1]))
            removed = [k for k, c in enumerate(calls) if c.name.startswith("unlink") and mark in c.arguments]
            self.assertTrue(removed and series[0] < removed[0] < journal_gone[0], mark)
            self.assertTrue(any(c.name == "fsync" and c.on(directory) for c in calls[synced[0]:series[0]]), mark)
            self.assertTrue(any(c.name == "fsync" and c.on(directory) for c in calls[removed[0]:journal_gone[0]]),
                            mark)
        self.assertFalse([p.name for p in bench.dir.iterdir() if p.name.endswith(".rwm-saving")])


if __name__ == "__main__":
    unittest.main()
