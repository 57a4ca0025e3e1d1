"""The site files the crossdating tests run the check on: real files of the
test data, and misdated variants made from them (a series moved, a year
deleted, the site copied, short series added, a site made from a
chronology)."""
import pathlib
import random

from decadal_fixture import read_chronology, read_series

DATA = pathlib.Path(__file__).resolve().parent.parent / "data"


def data(name):
    return (DATA / name).read_bytes()


def co021():
    return read_series(data("co021.rwl").decode("latin-1"))


def co021_moved(number, moved):
    """co021 with series `number` dated `moved` years later."""
    site = co021()
    site[number][1] += moved
    return site


# The series of co021 that loses a year, and the year it loses.
DELETED_SERIES, DELETED_YEAR = 6, 1600


def co021_with_a_year_deleted():
    site = co021()
    _, first, values, _ = site[DELETED_SERIES]
    del values[DELETED_YEAR - first]
    return site


def co021_three_times():
    """105 series: every series of co021 thrice, under IDs prefixed A, B, C."""
    return [[prefix + sid.strip(), y, v, s] for prefix in "ABC" for sid, y, v, s in co021()]


def co021_with_short_series():
    """co021 and two series too short to test: 51 years of which only
    1176..1200 lie under the other series, and 25 years."""
    site = co021()
    site.append(["EARLY", 1150, site[0][2][:51], 999])
    site.append(["SHORT", 1900, site[1][2][:25], 999])
    return site


def co021_with_dashed_ids():
    """co021 under made-up IDs in the style of many ITRDB files, with "-" in
    column 7 ("mx07a1-1") or 8 ("mx07a11-"), as (heading lines, series)."""
    site = co021()
    for k, series in enumerate(site):
        series[0] = "mx%02d%s1-%d" % (k // 2, "ab"[k % 2], k % 3) if k % 4 else "mx%02da1%d-" % (k // 2, k % 10)
    headings = ["mx07   1 SIERRA MADRE, MEXICO                                 PSME",
                "mx07   2 DOUGLAS FIR  MEXICO                 2600M  2530-10550     1270 1963",
                "mx07   3 A MADE-UP SITE FOR THE TESTS"]
    return headings, site


def site_from_chronology():
    """Three series made from tn013.crn's own years with noise of their own;
    the third dated three years late."""
    first, index = read_chronology(data("tn013.crn").decode("latin-1"))
    noise = random.Random(14)
    series = []
    for sid, start, end, moved in [("GBR01", 1641, 1930, 0), ("GBR02", 1700, 1900, 0),
                                   ("GBR03", 1660, 1920, 3)]:
        widths = [round(index[y - first] * noise.uniform(0.9, 1.1)) for y in range(start, end + 1)]
        series.append([sid, start + moved, widths, -9999])
    return series
