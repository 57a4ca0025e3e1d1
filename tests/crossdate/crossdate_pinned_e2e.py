"""The crossdating check's complete report, table and CSV, on every real
file of the test data and on the misdated variants the tests make, compared
byte for byte with reports recorded in tests/crossdate/pinned/. Every figure
printed is held, so a faster computation cannot change one unnoticed.

After a deliberate change of the report, record it anew and read the diff:
    RWM=build/rwm PYTHONPATH=tests/crossdate python3 tests/crossdate/crossdate_pinned_e2e.py --record
"""
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

from decadal_fixture import file_text
from site_variants import (co021, co021_moved, co021_three_times, co021_with_a_year_deleted,
                           co021_with_dashed_ids, co021_with_short_series, data, site_from_chronology)

SOURCE = pathlib.Path(__file__).resolve().parent.parent.parent
RWM = os.environ.get("RWM", str(SOURCE / "build" / "rwm"))
PINNED = pathlib.Path(__file__).resolve().parent / "pinned"


def real(name):
    return {name: data(name)}


def dashed_ids():
    headings, site = co021_with_dashed_ids()
    return "".join(line + "\n" for line in headings) + file_text(site)


# co021 in two: the first 20 series as a site's file of dated series, the
# rest to check against it, with one of the site's series among them.
SITE, CHECKED = co021()[:20], co021()[20:] + co021()[3:4]


# (name of the recorded reports, the words after --crossdate, the files of the directory)
CASES = [
    ("wa082", ["wa082.rwl"], real("wa082.rwl")),
    ("co021", ["co021.rwl"], real("co021.rwl")),
    ("brit039", ["brit039.rwl"], real("brit039.rwl")),
    ("turk044", ["turk044.rwl"], real("turk044.rwl")),
    ("TTHH_raw", ["TTHH_raw.txt"], real("TTHH_raw.txt")),
    ("tn013", ["tn013.crn"], real("tn013.crn")),
    ("wa082_master_tn013", ["wa082.rwl", "--master", "tn013.crn"], dict(real("wa082.rwl"), **real("tn013.crn"))),
    ("co021_lags2_segment100", ["co021.rwl", "--lags", "2", "--segment", "100"], real("co021.rwl")),
    ("TTHH_raw_lags0_segment20", ["TTHH_raw.txt", "--lags", "0", "--segment", "20"], real("TTHH_raw.txt")),
    ("co021_6_moved_3", ["site.rwl"], {"site.rwl": file_text(co021_moved(6, 3), "\r\n")}),
    ("co021_20_moved_-1", ["site.rwl"], {"site.rwl": file_text(co021_moved(20, -1))}),
    ("co021_0_moved_7", ["site.rwl"], {"site.rwl": file_text(co021_moved(0, 7))}),
    ("co021_6_moved_3_lags2_segment100", ["site.rwl", "--lags", "2", "--segment", "100"],
     {"site.rwl": file_text(co021_moved(6, 3))}),
    ("co021_year_deleted", ["site.rwl"], {"site.rwl": file_text(co021_with_a_year_deleted())}),
    ("co021_three_times", ["big.rwl"], {"big.rwl": file_text(co021_three_times())}),
    ("co021_short_series", ["site.rwl"], {"site.rwl": file_text(co021_with_short_series())}),
    ("gbr_master_tn013", ["gbr.rwl", "--master", "tn013.crn"],
     dict(real("tn013.crn"), **{"gbr.rwl": file_text(site_from_chronology())})),
    ("co021_dashed_ids", ["mx07.rwl"], {"mx07.rwl": dashed_ids()}),
    ("co021_master_rwl", ["new.rwl", "--master", "site.rwl"], {"new.rwl": file_text(CHECKED),
                                                              "site.rwl": file_text(SITE)}),
    ("turk044_min_t_6", ["turk044.rwl", "--min-t", "6"], real("turk044.rwl")),
]

# A negative zero: "-0", "-0.0", "-0.000", where no other digit follows.
NEGATIVE_ZERO = re.compile(r"(?<![\w.])-0(?:\.0+)?(?![\d.])")


def report(args, files):
    """What `rwm --crossdate ARGS` writes, standard error after a marker line
    when it writes any, and its exit status after another when it is not 0."""
    with tempfile.TemporaryDirectory(prefix="rwm-pinned-") as workdir:
        for name, content in files.items():
            pathlib.Path(workdir, name).write_bytes(content if isinstance(content, bytes) else content.encode("latin-1"))
        process = subprocess.run([RWM, "--crossdate"] + args, cwd=workdir, stdin=subprocess.DEVNULL,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    out = process.stdout
    if process.stderr:
        out += b"--- standard error\n" + process.stderr
    if process.returncode:
        out += b"--- exit status %d\n" % process.returncode
    return out


def runs():
    """(recorded file, args, files) for the table and the CSV of each case."""
    for name, args, files in CASES:
        yield name + ".txt", args, files
        yield name + ".csv", args + ["--csv"], files


class PinnedReports(unittest.TestCase):
    def test_every_report_as_recorded(self):
        for recorded, args, files in runs():
            with self.subTest(report=recorded):
                out = report(args, files).decode("latin-1")
                expected = (PINNED / recorded).read_bytes()
                # line by line, so that a failure shows the lines that differ
                self.assertEqual(expected.decode("latin-1").split("\n"), out.split("\n"))
                self.assertEqual([], NEGATIVE_ZERO.findall(out))
                if recorded.endswith(".txt"):
                    self.assertEqual([], [line for line in out.split("\n") if len(line) > 80], "80 columns")


def record():
    PINNED.mkdir(exist_ok=True)
    for recorded, args, files in runs():
        (PINNED / recorded).write_bytes(report(args, files))


if __name__ == "__main__":
    if sys.argv[1:] == ["--record"]:
        record()
    else:
        unittest.main()
