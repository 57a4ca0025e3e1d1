"""The crossdating check, `rwm --crossdate FILE`, run as the built program in a
fresh directory on real site files and on misdated variants the tests make
from them."""
import csv
import io
import os
import pathlib
import subprocess
import tempfile
import unittest

from decadal_fixture import file_text, read_chronology
from site_variants import (DELETED_SERIES, DELETED_YEAR, co021, co021_moved, co021_three_times,
                           co021_with_a_year_deleted, co021_with_dashed_ids, co021_with_short_series, data,
                           site_from_chronology)

SOURCE = pathlib.Path(__file__).resolve().parent.parent.parent
RWM = os.environ.get("RWM", str(SOURCE / "build" / "rwm"))
FLAG = " " * 10
LOOK = "To look at, strongest first:"


class Run:
    def __init__(self, process):
        self.status = process.returncode
        self.stdout = process.stdout.decode("latin-1")
        self.stderr = process.stderr.decode("latin-1")
        self.lines = self.stdout.split("\n")

    def rows(self):
        """CSV rows as dicts."""
        return list(csv.DictReader(io.StringIO(self.stdout)))

    def series_rows(self):
        return {r["series"]: r for r in self.rows() if r["kind"] == "series"}

    def after(self, series_id):
        """The lines under a series' row of the table, up to the next row."""
        start = next(i for i, line in enumerate(self.lines) if line.startswith(series_id.ljust(8)))
        notes = []
        for line in self.lines[start + 1:]:
            if not line.startswith(FLAG):
                break
            notes.append(line)
        return notes


def crossdate(test, args, files):
    """Runs `rwm --crossdate ARGS` in a fresh directory holding `files` and
    checks that it leaves the directory exactly as it found it."""
    tempdir = tempfile.TemporaryDirectory(prefix="rwm-crossdate-")
    test.addCleanup(tempdir.cleanup)
    workdir = pathlib.Path(tempdir.name)
    for name, content in files.items():
        path = workdir / name
        if content is None:
            path.mkdir()
        else:
            path.write_bytes(content if isinstance(content, bytes) else content.encode("latin-1"))

    def snapshot():
        return {p.name: (p.read_bytes() if p.is_file() else None) for p in workdir.iterdir()}

    before = snapshot()
    process = subprocess.run([RWM, "--crossdate"] + args, cwd=workdir, stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    test.assertEqual(before, snapshot(), "the check wrote or changed a file")
    return Run(process)


class WellDatedSite(unittest.TestCase):
    def test_every_series_crossdates_at_shift_0(self):
        r = crossdate(self, ["co021.rwl"], {"co021.rwl": data("co021.rwl")})
        self.assertEqual((0, ""), (r.status, r.stderr))
        self.assertEqual(["Crossdating check of co021.rwl: 35 series, 1176 to 1963",
                          "Master: for each series the mean indices of the file's other series",
                          "Shifts -10 to +10 years; segments of 50 years overlapping by 25",
                          "A match: tBP 3.5 or more with Glk significant (p < 0.05)",
                          "",
                          " " * 59 + "at best shift",
                          "Series    First   Last     n    tBP    tHO   Glk          r shift    tBP verdict",
                          "641114     1270   1963   694   46.9   48.0  84.1 ***   0.88     0   46.9 dated"],
                         r.lines[:8])
        self.assertEqual(["35 series tested, 0 too short to test",
                          "35 at their years, 0 dated better at another shift, 0 with no convincing match",
                          "0 with segments dated better at another shift",
                          "0 with segments that match at no shift",
                          ""], r.lines[-5:])
        self.assertNotIn(" !", r.stdout)
        self.assertNotIn(" ?", r.stdout)
        self.assertLessEqual(max(len(line) for line in r.lines), 80)
        rows = crossdate(self, ["--csv", "co021.rwl"], {"co021.rwl": data("co021.rwl")}).rows()
        self.assertEqual(35, sum(row["kind"] == "series" for row in rows))
        for row in rows:
            self.assertEqual(("0", ""), (row["best_shift"], row["flag"]), row)
            self.assertEqual("dates at its years" if row["kind"] == "series" else "", row["verdict"], row)

    def test_bc_years_heading_lines_and_lone_cr_line_ends(self):
        r = crossdate(self, ["turk044.rwl"], {"turk044.rwl": data("turk044.rwl")})
        self.assertEqual((0, ""), (r.status, r.stderr))
        self.assertEqual("Crossdating check of turk044.rwl: 43 series, -1954 to -1785", r.lines[0])
        self.assertIn("\nACM122    -1954  -1812   142    7.7", r.stdout)
        self.assertIn("43 series tested, 0 too short to test\n"
                      "38 at their years, 0 dated better at another shift, 5 with no convincing match\n", r.stdout)

    def test_more_than_a_hundred_series_are_all_checked(self):
        r = crossdate(self, ["--csv", "big.rwl"], {"big.rwl": file_text(co021_three_times())})
        self.assertEqual(0, r.status, r.stderr)
        rows = r.series_rows()
        self.assertEqual(105, len(rows))
        self.assertEqual({"0"}, {row["best_shift"] for row in rows.values()})
        # each series is there three times: its copies stay out of its master
        self.assertEqual("same as B641114; same as C641114", rows["A641114"]["flag"])
        self.assertEqual({"dates at its years"}, {row["verdict"] for row in rows.values()})


class MisdatedSeries(unittest.TestCase):
    def test_a_shifted_series_alone_dates_better_by_the_opposite_shift(self):
        # (series, years added to its dating, the flag expected)
        for number, moved, expected in [(6, 3, "dates better at -3 years"),
                                        (20, -1, "dates better at +1 year"),
                                        (0, 7, "dates better at -7 years")]:
            with self.subTest(moved=moved):
                site = co021_moved(number, moved)
                sid = site[number][0].strip()
                r = crossdate(self, ["site.rwl"], {"site.rwl": file_text(site, "\r\n")})
                self.assertEqual(0, r.status, r.stderr)
                # under its row, and in the list of the series to look at
                self.assertEqual(2, r.stdout.count("dates better"), r.stdout)
                notes = r.after(sid)
                # a whole series moved: every segment agrees
                self.assertEqual(FLAG + expected + ": check the first year typed", notes[0])
                self.assertTrue(notes[1].startswith(FLAG + "tBP "), notes)
                self.assertIn("\n34 at their years, 1 dated better at another shift, 0 with no convincing match\n",
                              r.stdout)
                self.assertTrue(r.lines[r.lines.index(LOOK) + 1].startswith("  %-8s  %s (tBP " % (sid, expected)))
                row = next(line for line in r.lines if line.startswith(sid.ljust(8)))
                self.assertEqual(" %+d" % -moved, row[72:])  # the verdict column
                rows = crossdate(self, ["site.rwl", "--csv"], {"site.rwl": file_text(site)}).series_rows()
                self.assertEqual((str(-moved), expected, expected),
                                 (rows[sid]["best_shift"], rows[sid]["flag"], rows[sid]["verdict"]))
                self.assertEqual([sid], [k for k, row in rows.items() if row["flag"]])

    def test_lags_and_segment_length_as_given(self):
        site = co021_moved(6, 3)
        r = crossdate(self, ["site.rwl", "--lags", "2", "--segment", "100"], {"site.rwl": file_text(site)})
        self.assertEqual(0, r.status, r.stderr)
        self.assertEqual("Shifts -2 to +2 years; segments of 100 years overlapping by 50", r.lines[2])
        self.assertNotIn("dates better at -3", r.stdout)
        rows = crossdate(self, ["site.rwl", "--lags=2", "--segment=100", "--csv"], {"site.rwl": file_text(site)}).rows()
        self.assertLessEqual({row["best_shift"] for row in rows}, {"", "-2", "-1", "0", "1", "2"})
        by_series = {}
        for row in rows:
            if row["kind"] == "segment":
                by_series.setdefault(row["series"], []).append((int(row["first"]), int(row["last"])))
        self.assertTrue(by_series)
        series = {row["series"]: row for row in rows if row["kind"] == "series"}
        for sid, segments in by_series.items():
            # on the grid of 50 years, then one that ends at the series' last year
            self.assertEqual({(0, 99)}, {(first % 50, last - first) for first, last in segments[:-1]}, sid)
            self.assertEqual((99, int(series[sid]["last"])), (segments[-1][1] - segments[-1][0], segments[-1][1]), sid)

    def test_a_deleted_year_flags_the_segments_after_it_only(self):
        site = co021_with_a_year_deleted()
        sid, first, _, _ = site[DELETED_SERIES]
        self.assertEqual(("642143", 1204), (sid.strip(), first))
        deleted = DELETED_YEAR
        r = crossdate(self, ["--csv", "site.rwl"], {"site.rwl": file_text(site)})
        self.assertEqual(0, r.status, r.stderr)
        segments = [row for row in r.rows() if row["kind"] == "segment"]
        mine = [(int(row["first"]), int(row["last"]), row["flag"]) for row in segments if row["series"] == "642143"]
        before = [flag for first, last, flag in mine if last < deleted]
        after = [flag for first, last, flag in mine if first >= deleted]
        self.assertEqual(["" for _ in before], before)
        self.assertEqual(["best at +1" for _ in after], after)
        self.assertEqual((14, 14), (len(before), len(after)))  # the last one ends in 1962, the series' last year
        self.assertEqual((1913, 1962), mine[-1][:2])
        self.assertEqual([], [row for row in segments if row["series"] != "642143" and row["flag"]])
        table = crossdate(self, ["site.rwl"], {"site.rwl": file_text(site)})
        flagged = sum(1 for _, _, flag in mine if flag)
        self.assertIn(FLAG + "%d segments date better at another shift" % flagged, table.after("642143"))
        self.assertIn("642143     1204   1962   ", table.stdout)


class Verdicts(unittest.TestCase):
    def test_an_unrelated_master_suggests_nothing(self):
        # site files against masters of other regions and species: a file of
        # five or more series that the master matches at their years in
        # fewer than a quarter
        for site, master, matched in [("wa082.rwl", "tn013.crn", 0), ("co021.rwl", "tn013.crn", 0),
                                      ("TTHH_raw.txt", "tn013.crn", 0), ("TTHH_raw.txt", "wa082.rwl", 0),
                                      ("wa082.rwl", "TTHH_raw.txt", 0), ("wa082.rwl", "co021.rwl", 5)]:
            with self.subTest(site=site, master=master):
                files = {site: data(site), master: data(master)}
                r = crossdate(self, [site, "--master", master, "--csv"], files)
                self.assertEqual((0, ""), (r.status, r.stderr))
                rows = r.series_rows()
                tested = [row for row in rows.values() if row["verdict"] != "too short to test"]
                self.assertEqual({"dates at its years", "no convincing match"} if matched else {"no convincing match"},
                                 {row["verdict"] for row in tested})
                self.assertEqual({""}, {row["break_year"] for row in rows.values()})
                self.assertEqual([], [row for row in r.rows() if row["flag"].startswith("best at")], "no segment marked !")
                table = crossdate(self, [site, "--master", master], files)
                self.assertEqual(["The master matches %d of %d series at their years: it may not be a master for"
                                  % (matched, len(tested)), "this site; no shift is suggested."], table.lines[4:6])
                self.assertEqual("", table.lines[6])
        # the suggestion a chance match would have made is told, not made
        r = crossdate(self, ["wa082.rwl", "--master", "tn013.crn"], {"wa082.rwl": data("wa082.rwl"),
                                                                     "tn013.crn": data("tn013.crn")})
        self.assertEqual(["          no convincing match: tBP below 3.5 at every shift"], r.after("712011")[:1])
        self.assertEqual(FLAG + "no convincing match: -1 matches (tBP 3.5), below 4.2 for a shift", r.after("712031")[0])

    def test_a_single_series_against_a_master_that_fits_is_told_its_shift(self):
        # the third series made from the chronology, dated three years late, alone
        one = site_from_chronology()[2:3]
        r = crossdate(self, ["gbr.rwl", "--master", "tn013.crn"], {"gbr.rwl": file_text(one),
                                                                   "tn013.crn": data("tn013.crn")})
        self.assertEqual((0, ""), (r.status, r.stderr))
        self.assertNotIn("The master matches", r.stdout)
        self.assertEqual(FLAG + "dates better at -3 years: check the first year typed", r.after("GBR03")[0])

    def test_the_threshold_as_given(self):
        r = crossdate(self, ["turk044.rwl", "--min-t", "8"], {"turk044.rwl": data("turk044.rwl")})
        self.assertEqual((0, ""), (r.status, r.stderr))
        self.assertEqual("A match: tBP 8.0 or more with Glk significant (p < 0.05)", r.lines[3])
        self.assertIn("\nACM122    -1954  -1812   142    7.7    7.1  67.4 ***   0.55     0    7.7 none\n"
                      "          no convincing match: tBP below 8.0 at every shift\n", r.stdout)
        self.assertIn("\nACM591    -1929  -1793   137   11.9   11.5  68.4 ***   0.72     0   11.9 dated\n", r.stdout)


class SameSeries(unittest.TestCase):
    def test_a_series_twice_in_the_file(self):
        r = crossdate(self, ["turk044.rwl"], {"turk044.rwl": data("turk044.rwl")})
        self.assertEqual((0, ""), (r.status, r.stderr))
        # each against the others without its twin: tBP 6.1, where its twin made it 6.5
        self.assertIn("\nACM373    -1839  -1794    46    6.1    6.4  74.4 ***   0.70     0    6.1 dated\n"
                      "          same as ACM373B (same widths, 46 years): left out of its master\n"
                      "ACM373B   -1839  -1794    46    6.1    6.4  74.4 ***   0.70     0    6.1 dated\n"
                      "          same as ACM373 (same widths, 46 years): left out of its master\n", r.stdout)
        self.assertIn("\n2 series each the same as another: neither is in the other's master\n", r.stdout)

    def test_a_core_measured_twice_and_an_id_used_twice(self):
        site = co021()
        again = list(site[3])
        again[0] = "REMEAS"
        # measured again, each width 6 % off one way or the other: r 0.996
        again[2] = [w + round(w * 0.06) * (1 if k % 2 else -1) for k, w in enumerate(again[2])]
        site.append(again)
        site[5][0] = site[4][0]
        r = crossdate(self, ["site.rwl"], {"site.rwl": file_text(site)})
        self.assertEqual((0, ""), (r.status, r.stderr))
        same = [line for line in r.after("641143") if "same as" in line]
        self.assertEqual(1, len(same), r.after("641143"))
        self.assertEqual(" " * 10 + "same as REMEAS (r 0.996, 727 years): left out of its master", same[0])
        self.assertIn(" " * 10 + "same as 641143 (", "\n".join(r.after("REMEAS")))
        self.assertEqual("The ID 642114 is used by 2 series", r.lines[-2])
        rows = crossdate(self, ["site.rwl", "--csv"], {"site.rwl": file_text(site)}).rows()
        self.assertEqual(["same as REMEAS"], [row["flag"] for row in rows if row["series"] == "641143"
                                               and row["kind"] == "series"])


class Layouts(unittest.TestCase):
    def test_ids_with_a_minus_sign_are_read_as_the_file_shows_them(self):
        headings, site = co021_with_dashed_ids()
        text = "".join(line + "\n" for line in headings) + file_text(site)
        self.assertIn("\nmx00a10-1270   148", text)
        self.assertIn("\nmx00b1-11250", text)
        r = crossdate(self, ["mx07.rwl"], {"mx07.rwl": text})
        self.assertEqual((0, ""), (r.status, r.stderr))
        self.assertEqual("Crossdating check of mx07.rwl: 35 series, 1176 to 1963", r.lines[0])
        # the figures of co021 itself, whose series these are
        plain = crossdate(self, ["co021.rwl"], {"co021.rwl": data("co021.rwl")})
        self.assertEqual("mx00a10-   1270   1963   694   46.9   48.0  84.1 ***   0.88     0   46.9 dated", r.lines[7])
        self.assertEqual([line[8:] for line in plain.lines[7:] if line[:1] not in ("", " ")][:34],
                         [line[8:] for line in r.lines[7:] if line[:1] not in ("", " ")][:34])
        self.assertIn("\n35 series tested, 0 too short to test\n35 at their years, ", r.stdout)

    def test_a_chronology_given_as_the_file_to_check(self):
        r = crossdate(self, ["tn013.crn"], {"tn013.crn": data("tn013.crn")})
        self.assertEqual((1, "", "tn013.crn is a chronology (index values), not ring widths: give it with --master\n"),
                         (r.status, r.stdout, r.stderr))


class Segments(unittest.TestCase):
    def test_every_year_of_a_series_lies_in_a_segment(self):
        r = crossdate(self, ["turk044.rwl", "--csv"], {"turk044.rwl": data("turk044.rwl")})
        self.assertEqual(0, r.status, r.stderr)
        rows = r.rows()
        series = r.series_rows()
        segments = {}
        for row in rows:
            if row["kind"] == "segment":
                segments.setdefault(row["series"], []).append((int(row["first"]), int(row["last"])))
        for sid, row in series.items():
            first, last = int(row["first"]), int(row["last"])
            self.assertEqual(last, segments[sid][-1][1], sid)
            for start, end in segments[sid][:-1]:
                self.assertEqual((0, 49), (start % 25, end - start), sid)
        # 60 years and 31 years, shorter than two half-segments: one segment each
        self.assertEqual([(-1839, -1790)], segments["ACM345"])
        self.assertEqual([(-1820, -1790)], segments["ACM491"])

    def test_a_ring_left_out_near_the_end_is_marked_in_the_last_segment(self):
        site = co021()
        sid, first, values, _ = site[0]
        del values[1930 - first]
        r = crossdate(self, ["--csv", "site.rwl"], {"site.rwl": file_text(site)})
        self.assertEqual(0, r.status, r.stderr)
        mine = [(row["first"], row["last"], row["flag"]) for row in r.rows()
                if row["kind"] == "segment" and row["series"] == sid.strip()]
        self.assertEqual(("1913", "1962", "best at +1"), mine[-1])
        self.assertEqual([], [m for m in mine[:-1] if m[2] == "best at +1"])


class Master(unittest.TestCase):
    def test_each_series_against_a_chronology_file(self):
        first, index = read_chronology(data("tn013.crn").decode("latin-1"))
        self.assertEqual((1641, 290), (first, len(index)))
        site = site_from_chronology()
        files = {"gbr.rwl": file_text(site), "tn013.crn": data("tn013.crn")}
        r = crossdate(self, ["gbr.rwl", "--master", "tn013.crn"], files)
        self.assertEqual((0, ""), (r.status, r.stderr))
        self.assertEqual("Master: chronology STNDRD of tn013.crn, 1641 to 1930", r.lines[1])
        self.assertEqual([], r.after("GBR01"))
        self.assertEqual([], r.after("GBR02"))
        self.assertTrue(r.after("GBR03")[0].startswith(FLAG + "dates better at -3 years"))
        self.assertIn("GBR01      1641   1930   290", r.stdout)
        # a file of one series has something to compare with
        one = crossdate(self, ["--master=tn013.crn", "gbr.rwl"],
                        {"gbr.rwl": file_text(site[:1]), "tn013.crn": data("tn013.crn")})
        self.assertEqual(0, one.status, one.stderr)
        self.assertIn("1 series tested, 0 too short to test", one.stdout)

    def test_a_file_of_dated_series_as_the_master(self):
        site = co021()
        master, checked = site[:20], site[20:]
        checked[2] = [checked[2][0], checked[2][1] + 2] + checked[2][2:]  # dated two years late
        checked.append(master[3])  # a series the site file holds already
        files = {"site.rwl": file_text(master, "\r\n"), "new.rwl": file_text(checked)}
        r = crossdate(self, ["new.rwl", "--master", "site.rwl"], files)
        self.assertEqual((0, ""), (r.status, r.stderr))
        self.assertEqual("Master: the mean indices of the 20 series of site.rwl, 1204 to 1963", r.lines[1])
        moved = checked[2][0].strip()
        self.assertEqual(" " * 10 + "dates better at -2 years: check the first year typed", r.after(moved)[0])
        # within 80 columns
        self.assertEqual([" " * 10 + "same as 641143 of site.rwl (same widths, 727 years): left out of the",
                          " " * 12 + "master"], r.after("641143"))
        self.assertIn("\n15 at their years, 1 dated better at another shift, 0 with no convincing match\n", r.stdout)
        self.assertIn("\n1 series is also in site.rwl: left out of the master\n", r.stdout)
        # left out, it fares as against the site's other series
        alone = crossdate(self, ["new.rwl", "--master", "site.rwl", "--csv"], files).series_rows()["641143"]
        within = crossdate(self, ["site.rwl", "--csv"], files).series_rows()["641143"]
        self.assertEqual(within["tbp"], alone["tbp"])

    def test_a_master_that_cannot_be_read(self):
        site = co021()
        for files, message in [({}, "cannot open tn.crn: No such file or directory\n"),
                               ({"tn.crn": "no chronology here\n"}, "tn.crn holds neither ring widths nor a chronology.\n")]:
            with self.subTest(message=message):
                r = crossdate(self, ["s.rwl", "--master", "tn.crn"], dict(files, **{"s.rwl": file_text(site)}))
                self.assertEqual((1, "", message), (r.status, r.stdout, r.stderr))


class Output(unittest.TestCase):
    def test_csv_columns(self):
        site = co021()[:3]
        site[1][0] = 'AB,"C"'
        r = crossdate(self, ["site.rwl", "--csv"], {"site.rwl": file_text(site)})
        self.assertEqual((0, ""), (r.status, r.stderr))
        self.assertEqual("kind,series,first,last,n,tbp,tho,glk,glk_stars,r,best_shift,best_value,flag,verdict,"
                         "break_year,shift_before,shift_after", r.lines[0])
        rows = r.rows()
        self.assertEqual(['641114', 'AB,"C"', '641132'], [row["series"] for row in rows if row["kind"] == "series"])
        first = rows[0]
        self.assertEqual(("series", "1270", "1963"), (first["kind"], first["first"], first["last"]))
        for field in ("n", "tbp", "tho", "glk", "r", "best_value"):
            float(first[field])
        self.assertIn(first["glk_stars"], ("", "*", "**", "***"))
        self.assertEqual(float(first["tbp"]), float(first["best_value"]))
        segment = rows[1]
        self.assertEqual(("segment", "641114", "1275", "1324", "50"),
                         (segment["kind"], segment["series"], segment["first"], segment["last"], segment["n"]))
        self.assertEqual(("", "", ""), (segment["tbp"], segment["tho"], segment["glk"]))
        self.assertTrue(-1 <= float(segment["r"]) <= 1)
        self.assertTrue(all(len(row) == 17 and None not in row for row in rows))
        self.assertEqual({""}, {row[k] for row in rows for k in ("break_year", "shift_before", "shift_after")})

    def test_a_series_too_short_to_test_is_listed(self):
        site = co021_with_short_series()
        r = crossdate(self, ["site.rwl"], {"site.rwl": file_text(site)})
        self.assertEqual(0, r.status, r.stderr)
        self.assertIn("\nEARLY      1150   1200    25  too short to test\n"
                      "SHORT      1900   1924    25  too short to test\n", r.stdout)
        self.assertIn("35 series tested, 2 too short to test", r.stdout)

    def test_nothing_to_compare(self):
        one = file_text(co021()[:1], "\r\n")
        r = crossdate(self, ["one.rwl"], {"one.rwl": one})
        self.assertEqual((0, "one.rwl holds one series: there is nothing to compare it with.\n", ""),
                         (r.status, r.stdout, r.stderr))

    def test_a_file_that_cannot_be_read(self):
        for files, message in [({}, "cannot open site.rwl: No such file or directory\n"),
                               ({"site.rwl": None}, "cannot open site.rwl: Is a directory\n"),
                               ({"site.rwl": "".join("heading line %d of the file\n" % k for k in range(26))},
                                "cannot read site.rwl: not a tree-ring file (over 25 lines in a row that are no "
                                "series)\n"),
                               # a binary file: no routine of the program is named
                               ({"site.rwl": bytes(range(256)) * 40},
                                "cannot read site.rwl: not a tree-ring file (over 25 lines in a row that are no "
                                "series)\n"),
                               ({"site.rwl": "no series\n"}, "site.rwl holds no series of ring widths.\n")]:
            with self.subTest(message=message):
                r = crossdate(self, ["site.rwl"], files)
                self.assertEqual((1, "", message), (r.status, r.stdout, r.stderr))

    def test_names_from_outside_cannot_drive_the_terminal(self):
        # An escape sequence and an eight-bit OSC (U+009D, two bytes in UTF-8)
        # in a file name: shown as "?", one per byte.
        name = "site\x1b]0;owned\x07\x9d.rwl"
        shown = "site?]0;owned???.rwl"
        r = crossdate(self, [name], {})
        self.assertEqual((1, "", "cannot open %s: No such file or directory\n" % shown),
                         (r.status, r.stdout, r.stderr))
        r = crossdate(self, [name], {name: file_text(co021()[:3], "\r\n")})
        self.assertEqual(0, r.status, r.stderr)
        self.assertTrue(r.lines[0].startswith("Crossdating check of %s: 3 series" % shown), r.lines[0])
        self.assertNotIn("\x1b", r.stdout + r.stderr)

    def test_a_refused_command_line(self):
        r = crossdate(self, ["site.rwl", "--lags", "ten"], {})
        self.assertEqual(2, r.status)
        self.assertEqual("", r.stdout)
        self.assertTrue(r.stderr.startswith("rwm --crossdate: --lags takes a number of years from 0 to 100, "
                                            "not \"ten\"\n\nUsage: rwm --crossdate FILE "), r.stderr)
        r = crossdate(self, ["--help"], {})
        self.assertEqual((0, ""), (r.status, r.stderr))
        self.assertTrue(r.stdout.startswith("Usage: rwm --crossdate FILE [--master MASTER]"))
        self.assertLessEqual(max(len(line) for line in r.lines), 80)


if __name__ == "__main__":
    unittest.main()
