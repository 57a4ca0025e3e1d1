"""Misdated variants of a real ring-width file, made by the tests themselves.

read_series() takes the series of a decadal file whose lines carry an
8-column ID and a 4-column year (heading lines are passed over), as integers
in the file's unit; decadal_text() writes one series back in the same
layout, so a test can move a series, drop a year or rename it and write the
file anew. read_chronology() takes the index values of an index-layout file.
"""


def _numbers(line, first, width, count):
    values = []
    for k in range(count):
        field = line[first + width * k:first + width * (k + 1)]
        if field.strip():
            values.append(int(field))
    return values


def read_series(text):
    """[[id, first_year, [values], stop_marker]] in file order."""
    series, current = [], None
    for line in text.splitlines():
        try:
            year = int(line[8:12])
            values = _numbers(line, 12, 6, 10)
        except ValueError:
            continue  # a heading line
        if current is None:
            current = [line[:8], year, [], None]
        for value in values:
            if value in (999, -9999):
                current[3] = value
                series.append(current)
                current = None
                break
            current[2].append(value)
    return series


def decadal_text(series_id, first_year, values, stop, line_end="\n"):
    """One series in the decadal layout: the first line to the end of its
    decade, then ten values a line, the stop marker after the last value."""
    assert 0 <= first_year and first_year + len(values) <= 9999, "4-column years only"
    # 999 ends a series in either precision: a width of 999 thousandths is written 1000
    values = [1000 if v == 999 else v for v in values]
    items = list(values) + [stop]
    lines, year, i = [], first_year, 0
    while i < len(items):
        take = 10 - year % 10
        lines.append(series_id.ljust(8)[:8] + "%4d" % year
                     + "".join("%6d" % v for v in items[i:i + take]))
        i += take
        year += take
    return "".join(line + line_end for line in lines)


def file_text(series, line_end="\n"):
    return "".join(decadal_text(i, y, v, s, line_end) for i, y, v, s in series)


def read_chronology(text):
    """(first_year, [values in thousandths]) of the first series of an index
    file: ID in columns 1-6, year in 7-10, ten slots of a 4-column value and a
    3-column depth; 9990 fills the slots outside the series."""
    first, values = None, []
    for line in text.splitlines():
        try:
            year = int(line[6:10])
            slots = [int(line[10 + 7 * k:14 + 7 * k]) for k in range(10)]
        except ValueError:
            continue  # a heading or statistics line
        for k, value in enumerate(slots):
            if value < 9990:
                if first is None:
                    first = year - year % 10 + k
                values.append(value)
            elif first is not None:
                return first, values
    return first, values
