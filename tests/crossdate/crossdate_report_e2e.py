"""The crossdating check's report to look at (`--html REPORT`) and the values
behind its plots (`--indices CSV`), written by the built program in a fresh
directory from a real site file with a misdated series, and one report
opened in a real browser."""
import csv
import io
import math
import os
import random
import pathlib
import re
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

from decadal_fixture import file_text, read_chronology
from report_picture import A4_WIDTH, read_png, render
from site_variants import co021, co021_with_short_series, data, site_from_chronology

SOURCE = pathlib.Path(__file__).resolve().parent.parent.parent
RWM = os.environ.get("RWM", str(SOURCE / "build" / "rwm"))
XHTML = "{http://www.w3.org/1999/xhtml}"
SVG = "{http://www.w3.org/2000/svg}"
SERIES_RED = (0xc6, 0x28, 0x28)
MASTER_BLUE = (0x15, 0x65, 0xc0)


def log_bp(widths):
    """The Baillie-Pilcher log index of each year, None where there is none."""
    out = [None] * len(widths)
    for i in range(2, len(widths) - 2):
        window = widths[i - 2:i + 3]
        mean = sum(window) / 5
        if min(window) >= 0 and widths[i] > 0 and mean > 0:
            out[i] = math.log(100 * widths[i] / mean)
    return out


def indices_by_year(site):
    """{series number: {year: log index}} of every series."""
    return {k: {first + i: v for i, v in enumerate(log_bp(values)) if v is not None}
            for k, (_, first, values, _) in enumerate(site)}


def master_of(k, indices):
    """Year by year, the mean log index of every series but k."""
    sums = {}
    for other, by_year in indices.items():
        if other == k:
            continue
        for year, v in by_year.items():
            sums.setdefault(year, []).append(v)
    return {year: sum(vs) / len(vs) for year, vs in sums.items()}


def path_points(d):
    """The (x, y) points of an SVG path written as "M x y x y M x y"."""
    numbers = [float(n) for n in re.findall(r"-?[0-9.]+", d)]
    return list(zip(numbers[0::2], numbers[1::2]))


class Run:
    def __init__(self, workdir, process):
        self.dir = workdir
        self.status = process.returncode
        self.stdout = process.stdout.decode("latin-1")
        self.stderr = process.stderr.decode("latin-1")

    def names(self):
        return sorted(p.name for p in self.dir.iterdir())


def run_check(test, args, files):
    tempdir = tempfile.TemporaryDirectory(prefix="rwm-report-")
    test.addCleanup(tempdir.cleanup)
    workdir = pathlib.Path(tempdir.name)
    for name, content in files.items():
        (workdir / name).write_bytes(content.encode("latin-1") if isinstance(content, str) else content)
    process = subprocess.run([RWM, "--crossdate"] + args, cwd=workdir, stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    return Run(workdir, process)


def misdated_site():
    """co021 with two series too short to test, and series 6 dated 3 years late."""
    site = co021_with_short_series()
    site[6][1] += 3
    return site


class ReportOfAMisdatedSite(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = misdated_site()
        cls.moved = cls.site[6][0].strip()
        cls.text = file_text(cls.site)
        cls.tempdir = tempfile.TemporaryDirectory(prefix="rwm-report-")
        workdir = pathlib.Path(cls.tempdir.name)
        (workdir / "site.rwl").write_text(cls.text, encoding="latin-1")
        cls.process = subprocess.run([RWM, "--crossdate", "site.rwl", "--html", "site.html", "--indices",
                                      "site.csv"], cwd=workdir, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
        cls.html = (workdir / "site.html").read_bytes()
        cls.csv = (workdir / "site.csv").read_text(encoding="utf-8")
        cls.indices = indices_by_year(cls.site)

    @classmethod
    def tearDownClass(cls):
        cls.tempdir.cleanup()

    def root(self):
        return ET.fromstring(self.html)

    def sections(self):
        return [s for s in self.root().iter(XHTML + "section") if s.get("class") == "series"]

    def test_the_run_succeeds_and_prints_what_it_prints_without_the_files(self):
        self.assertEqual((0, b""), (self.process.returncode, self.process.stderr))
        plain = run_check(self, ["site.rwl"], {"site.rwl": self.text})
        self.assertEqual(plain.stdout, self.process.stdout.decode("latin-1"))
        self.assertEqual(["site.rwl"], plain.names())

    def test_a_standalone_xhtml_page_with_the_table_and_verdicts(self):
        root = self.root()
        self.assertEqual(XHTML + "html", root.tag)
        text = self.html.decode("utf-8")
        # nothing fetched, nothing run: no script, no external reference
        for fetched in ("<script", "<link", "<img", "<iframe", "src=", "url(", "@import"):
            self.assertNotIn(fetched, text)
        self.assertEqual({"http://www.w3.org/1999/xhtml", "http://www.w3.org/2000/svg"},
                         set(re.findall(r"https?://[^\"' ]+", text)))
        self.assertEqual("Crossdating check of site.rwl: 37 series, 1150 to 1966",
                         root.find(XHTML + "body/" + XHTML + "h1").text)
        table = root.find(".//" + XHTML + "table")
        rows = [tr for tr in table.iter(XHTML + "tr") if tr.find(XHTML + "td") is not None
                and tr.get("class") != "note"]
        self.assertEqual(37, len(rows))
        cells = {"".join(tr[0].itertext()): ["".join(td.itertext()) for td in tr] for tr in rows}
        self.assertEqual("dates better at -3 years", cells[self.moved][-1])
        self.assertEqual("-3", cells[self.moved][-3])
        self.assertEqual("dates at its years", cells["641114"][-1])
        self.assertIn("too short to test (25 years shared, 30 needed)", cells["EARLY"][-1])
        notes = [" ".join(tr.itertext()) for tr in table.iter(XHTML + "tr") if tr.get("class") == "note"]
        self.assertEqual("dates better at -3 years: check the first year typed", notes[0])
        self.assertTrue(notes[1].startswith("tBP 51.8 against -0.3 at its years, Glk "), notes)

    def test_one_plot_per_series_tested_the_flagged_first_and_the_untested_listed(self):
        sections = self.sections()
        self.assertEqual(35, len(sections))
        self.assertEqual(self.moved, sections[0].get("data-series"))
        looks = [s.get("data-look") for s in sections]
        self.assertEqual(sorted(looks, reverse=True), looks, "the series that need a look come first")
        self.assertEqual(["-3"], [p.get("data-shift") for p in sections[0].iter(XHTML + "div")][1:])
        for section in sections[1:]:
            self.assertEqual(["0"], [p.get("data-shift") for p in section.iter(XHTML + "div")])
        untested = next(ul for ul in self.root().iter(XHTML + "ul") if ul.get("class") == "untested")
        listed = ["".join(li.itertext()) for li in untested.iter(XHTML + "li")]
        self.assertEqual(["EARLY, 1150 to 1200: too short to test (25 years shared, 30 needed)",
                          "SHORT, 1900 to 1924: too short to test (25 years shared, 30 needed)"], listed)

    def curve_points(self, plot, kind):
        return [point for path in plot.iter(SVG + "path") if path.get("class") == kind
                for point in path_points(path.get("d"))]

    def test_each_curve_has_a_point_for_every_year_with_an_index(self):
        numbers = {sid.strip(): k for k, (sid, _, _, _) in enumerate(self.site)}
        for section in self.sections():
            sid = section.get("data-series")
            with self.subTest(series=sid):
                k = numbers[sid]
                own = self.indices[k]
                master = master_of(k, self.indices)
                first, count = self.site[k][1], len(self.site[k][2])
                for plot in section.iter(XHTML + "div"):
                    shift = int(plot.get("data-shift"))
                    shown = [y + shift for y in range(first, first + count)]
                    self.assertEqual(len(own), len(self.curve_points(plot, "own")))
                    self.assertEqual(sum(y in master for y in shown), len(self.curve_points(plot, "master")))

    def test_a_point_stands_at_its_value_in_the_curves_own_spread(self):
        # y counts thousandths of the curve area from its top: the mean at 500,
        # 3.5 standard deviations above it at 0
        k = 0
        values = list(self.indices[k].values())
        mean = sum(values) / len(values)
        deviation = math.sqrt(sum(v * v for v in values) / len(values) - mean * mean)
        expected = [round((3.5 - max(-3.5, min(3.5, (v - mean) / deviation))) / 7 * 1000) for v in values]
        section = next(s for s in self.sections() if s.get("data-series") == "641114")
        drawn = [y for _, y in self.curve_points(section, "own")]
        self.assertEqual(len(expected), len(drawn))
        self.assertLessEqual(max(abs(a - b) for a, b in zip(expected, drawn)), 1)

    def test_the_indices_csv_holds_every_series_and_year(self):
        rows = list(csv.reader(io.StringIO(self.csv)))
        self.assertEqual(["series", "year", "width", "log_bp", "master_log_bp"], rows[0])
        self.assertEqual(sum(len(values) for _, _, values, _ in self.site), len(rows) - 1)
        by_series = {}
        for row in rows[1:]:
            by_series.setdefault(row[0], []).append(row)
        self.assertEqual([sid.strip() for sid, _, _, _ in self.site], list(by_series))
        for k, (sid, first, widths, _) in enumerate(self.site):
            master = master_of(k, self.indices)
            with self.subTest(series=sid):
                got = by_series[sid.strip()]
                self.assertEqual(list(range(first, first + len(widths))), [int(r[1]) for r in got])
                self.assertEqual(["%.3f" % (w / 100) for w in widths], [r[2] for r in got])
                for row in got:
                    year = int(row[1])
                    for field, want in ((row[3], self.indices[k].get(year)), (row[4], master.get(year))):
                        if want is None:
                            self.assertEqual("", field, row)
                        else:
                            self.assertAlmostEqual(want, float(field), places=5, msg=row)


def ranked_site():
    """Twelve series of co021: a ring left out of the second, the fourth's
    first year typed three years late, the sixth cut to 45 years and dated two
    late, the eighth noise, and the tenth with a stretch of noise."""
    site = co021()[:12]
    site[1][2] = site[1][2][:250] + site[1][2][251:]
    site[3][1] += 3
    sid, first, values, stop = site[5]
    site[5] = [sid, first + 100 + 2, values[100:145], stop]
    noise = random.Random(7)
    site[7] = ["NOISE", 1700, [noise.randint(50, 250) for _ in range(200)], 999]
    values = list(site[9][2])
    for k in range(300, 350):
        values[k] = noise.randint(50, 250)
    site[9][2] = values
    return site


class RankedAdvice(unittest.TestCase):
    """The series to look at, strongest first: a break or a shift by its tBP,
    a weak one after the firm ones, then no match, then marks only; the
    summary's list and the page's plots in the same order."""

    def test_the_summary_and_the_plots_strongest_first(self):
        r = run_check(self, ["site.rwl", "--html", "site.html"], {"site.rwl": file_text(ranked_site())})
        self.assertEqual((0, ""), (r.status, r.stderr))
        lines = r.stdout.split("\n")
        listed = lines[lines.index("To look at, strongest first:") + 1:]
        self.assertEqual(["  641143    dates better at -3 years (tBP 44.6): check the first year typed",
                          "  641121    a ring missed near 1500 (tBP 34.7)",
                          "  642121    dates better at -2 years (tBP 7.8, weak): check the first year typed",
                          "  NOISE     no convincing match",
                          "  641132    2 segments marked ?",
                          "  642233    2 segments marked ?",
                          ""], listed)
        order = [line.split()[0] for line in listed if line]
        root = ET.parse(str(r.dir / "site.html")).getroot()
        sections = [s for s in root.iter(XHTML + "section") if s.get("class") == "series"]
        plotted = [s.get("data-series") for s in sections]
        self.assertEqual(order, plotted[:len(order)])
        self.assertEqual(["641114", "642114", "642143", "642222", "642244", "643114"], plotted[len(order):])
        self.assertEqual(["suggested", "suggested", "weak", "nomatch", "marked", "marked"],
                         [s.find(XHTML + "h3").get("class") for s in sections[:len(order)]])
        self.assertEqual([None] * 6, [s.find(XHTML + "h3").get("class") for s in sections[len(order):]])
        listed_on_page = next(ol for ol in root.iter(XHTML + "ol") if ol.get("class") == "look")
        self.assertEqual(order, ["".join(li.find(XHTML + "a").itertext()) for li in listed_on_page])
        # the break drawn mended, with its line
        broken = sections[1]
        self.assertEqual([("0", "0"), ("0", "1")], [(d.get("data-shift"), d.get("data-shift-after"))
                                                   for d in broken.iter(XHTML + "div")])
        self.assertEqual(2, sum(1 for g in broken.iter(SVG + "g") if g.get("class") == "break"))


class ReportAgainstAMasterFile(unittest.TestCase):
    def test_the_master_curve_is_the_chronology_or_the_mean_of_the_files_series(self):
        first, values = read_chronology(data("tn013.crn").decode("latin-1"))
        chronology = {first + i: v for i, v in enumerate(log_bp(values)) if v is not None}
        dated = co021()[:20]
        new = co021()[20:]
        new[2][1] -= 2
        # (the series, the master file, the master's log index by year, the series moved)
        for site, master_file, master, moved in [
                (site_from_chronology(), {"tn013.crn": data("tn013.crn")}, chronology, "GBR03"),
                (new, {"dated.rwl": file_text(dated)}, master_of(None, indices_by_year(dated)), new[2][0].strip())]:
            name = next(iter(master_file))
            with self.subTest(master=name):
                r = run_check(self, ["site.rwl", "--master", name, "--html", "site.html"],
                              dict(master_file, **{"site.rwl": file_text(site)}))
                self.assertEqual((0, ""), (r.status, r.stderr))
                root = ET.parse(str(r.dir / "site.html")).getroot()
                sections = [s for s in root.iter(XHTML + "section") if s.get("class") == "series"]
                self.assertEqual(len(site), len(sections))
                self.assertEqual(moved, sections[0].get("data-series"))
                series = {sid.strip(): (first, len(values)) for sid, first, values, _ in site}
                for section in sections:
                    first, count = series[section.get("data-series")]
                    for plot in section.iter(XHTML + "div"):
                        shift = int(plot.get("data-shift"))
                        drawn = sum(len(path_points(p.get("d"))) for p in plot.iter(SVG + "path")
                                    if p.get("class") == "master")
                        self.assertEqual(sum(y + shift in master for y in range(first, first + count)), drawn)


class FilesNeverOverwritten(unittest.TestCase):
    SITE = {"site.rwl": file_text(co021()[:5])}

    def test_a_name_in_use_is_refused_and_nothing_is_left_behind(self):
        # (arguments, files there before, the name refused)
        for args, before, refused in [
                (["--html", "old.html"], {"old.html": "keep me"}, "old.html"),
                (["--indices", "old.csv"], {"old.csv": "keep me"}, "old.csv"),
                (["--html", "new.html", "--indices", "old.csv"], {"old.csv": "keep me"}, "old.csv"),
                (["--html", "site.rwl"], {}, "site.rwl")]:
            with self.subTest(args=args):
                files = dict(self.SITE, **before)
                r = run_check(self, ["site.rwl"] + args, files)
                self.assertEqual((1, "", "rwm --crossdate: cannot create %s: File exists\n" % refused),
                                 (r.status, r.stdout, r.stderr))
                self.assertEqual(sorted(files), r.names())
                for name, content in files.items():
                    self.assertEqual(content, (r.dir / name).read_text(encoding="latin-1"))

    def test_command_lines_refused(self):
        for args, problem in [(["--html"], "--html needs a value"),
                              (["--indices="], "--indices needs a file name")]:
            with self.subTest(args=args):
                r = run_check(self, ["site.rwl"] + args, self.SITE)
                self.assertEqual(2, r.status)
                self.assertTrue(r.stderr.startswith("rwm --crossdate: %s\n\nUsage: rwm --crossdate FILE" % problem),
                                r.stderr)
                self.assertEqual(["site.rwl"], r.names())

    def test_one_file_named_for_both_is_refused_in_one_line(self):
        for html, indices in [("a", "a"), ("a", "./a"), ("./r.x", "r.x")]:
            with self.subTest(html=html, indices=indices):
                r = run_check(self, ["site.rwl", "--html", html, "--indices", indices], self.SITE)
                self.assertEqual((2, "", 'rwm --crossdate: --html and --indices name the same file "%s"\n' % indices),
                                 (r.status, r.stdout, r.stderr))
                self.assertEqual(["site.rwl"], r.names())

    def test_a_file_of_one_series_is_listed_with_nothing_to_compare(self):
        one = {"one.rwl": file_text(co021()[:1])}
        plain = run_check(self, ["one.rwl"], one)
        r = run_check(self, ["one.rwl", "--html", "one.html", "--indices", "one.csv"], one)
        self.assertEqual((0, plain.stdout, ""), (r.status, r.stdout, r.stderr))
        root = ET.parse(str(r.dir / "one.html")).getroot()
        self.assertEqual([], [s for s in root.iter(XHTML + "section")])
        self.assertEqual(["641114, 1270 to 1963: nothing to compare with: the master has no values at its years"],
                         ["".join(li.itertext()) for li in root.iter(XHTML + "li")])
        rows = list(csv.reader(io.StringIO((r.dir / "one.csv").read_text())))
        self.assertEqual(694, len(rows) - 1)
        self.assertEqual({""}, {row[4] for row in rows[1:]})


def near(pixel, colour, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


class RenderedInABrowser(unittest.TestCase):
    def test_the_report_shows_whole_at_a4_width_with_both_curves(self):
        # five series of 250 years, the fourth dated 3 years late: a short page
        site = [[sid, 1600, values[1600 - first:1850 - first], stop] for sid, first, values, stop in co021()[:5]]
        site[3][1] += 3
        r = run_check(self, ["site.rwl", "--html", "site.html"], {"site.rwl": file_text(site)})
        self.assertEqual(0, r.status, r.stderr)
        self.assertIn("dates better at -3 years", (r.dir / "site.html").read_text())
        height = 3200
        render(r.dir / "site.html", r.dir / "site.png", height)
        width, got_height, rows = read_png(r.dir / "site.png")
        self.assertEqual((A4_WIDTH, height), (width, got_height))

        def pixels(row, left, right):
            line = rows[row]
            return [tuple(line[3 * x:3 * x + 3]) for x in range(left, right)]

        white = (255, 255, 255)
        inked = [y for y in range(height) if any(p != white for p in pixels(y, 0, width))]
        self.assertGreater(len(inked), height // 4, "the picture is all but blank")
        self.assertLess(max(inked), height - 1, "the report runs past the picture: the test's window is too short")
        # nothing stands past the page's width: the right margin stays white
        for y in range(0, height, 4):
            self.assertEqual([white] * 8, pixels(y, width - 8, width), "row %d is cut at the right" % y)
        # both curves in the plots, across their whole width
        for colour in (SERIES_RED, MASTER_BLUE):
            columns = sorted({x for y in range(0, height, 2) for x, p in enumerate(pixels(y, 0, width))
                              if near(p, colour)})
            self.assertTrue(columns, "no pixel of %s" % (colour,))
            self.assertLess(columns[0], width * 0.2)
            self.assertGreater(columns[-1], width * 0.75)
