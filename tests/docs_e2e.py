"""The documents against the tree: every relative link and every path they
name exists, and the architecture table says what the includes do."""

import os
import re
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
# Paths a document names in backticks: in the tree, from one of its folders.
NAMED_PATH = re.compile(r"`((?:src|tests|tools|doc|bench|\.ci)/[^`\s]*)`")
LINK = re.compile(r"\]\(([^)\s]+)\)")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
TABLE_HEADING = "| Floor | Folder | Builds on |"


def documents():
    paths = [os.path.join(ROOT, "README.md")]
    doc = os.path.join(ROOT, "doc")
    paths += sorted(os.path.join(doc, name) for name in os.listdir(doc) if name.endswith(".md"))
    return paths


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


class Links(unittest.TestCase):
    def test_every_relative_link_resolves(self):
        for path in documents():
            base = os.path.dirname(path)
            for target in LINK.findall(read(path)):
                if re.match(r"[a-z]+:", target):
                    continue
                name, _, anchor = target.partition("#")
                linked = os.path.join(base, name) if name else path
                with self.subTest(document=os.path.relpath(path, ROOT), link=target):
                    self.assertTrue(os.path.exists(linked))
                    if anchor:
                        self.assertIn(anchor, anchors(linked))

    def test_every_path_named_exists(self):
        for path in documents():
            for named in NAMED_PATH.findall(read(path)):
                named = named.rstrip(".,:;")
                with self.subTest(document=os.path.relpath(path, ROOT), path=named):
                    self.assertTrue(os.path.exists(os.path.join(ROOT, named)))


def anchors(path):
    """The anchors a Markdown viewer gives the headings of a document: the
    heading in lower case, punctuation left out, blanks as hyphens."""
    found = set()
    for line in read(path).split("\n"):
        heading = re.match(r"#+ (.*)", line)
        if heading:
            slug = re.sub(r"[^\w\- ]", "", heading.group(1).strip().lower())
            found.add(slug.replace(" ", "-"))
    return found


def architecture_rows():
    """(floor, [units], [folders it builds on]) for each row of the table."""
    for path in documents():
        lines = read(path).split("\n")
        if TABLE_HEADING not in lines:
            continue
        rows = []
        for line in lines[lines.index(TABLE_HEADING) + 2:]:
            if not line.startswith("|"):
                break
            floor, units, builds_on = [cell.strip() for cell in line.strip("|").split("|")]
            names = re.findall(r"`([^`]+)`", units.split(" — ")[0])
            below = [] if builds_on == "nothing" else re.findall(r"`([^`]+)`", builds_on)
            rows.append((int(floor), names, below))
        return os.path.relpath(path, ROOT), rows
    raise AssertionError("no document holds the architecture table")


def unit_sources(name):
    """The source files of a table entry: a folder `x/`, or `x.cc` / `x`
    (its .h and .cc) at the top of src/."""
    src = os.path.join(ROOT, "src")
    if name.endswith("/"):
        folder = os.path.join(src, name)
        return [os.path.join(folder, f) for f in sorted(os.listdir(folder))]
    stem = os.path.splitext(name)[0]
    return [os.path.join(src, stem + ext) for ext in (".h", ".cc")
            if os.path.exists(os.path.join(src, stem + ext))]


def included_units(sources, own):
    """The table entries the sources include, their own left out."""
    used = set()
    for source in sources:
        for include in INCLUDE.findall(read(source)):
            unit = include.split("/")[0] + "/" if "/" in include else os.path.splitext(include)[0]
            if unit != own:
                used.add(unit)
    return used


class ArchitectureTable(unittest.TestCase):
    def test_the_table_is_what_the_includes_do(self):
        document, rows = architecture_rows()
        floor_of = {}
        for floor, names, _ in rows:
            for name in names:
                floor_of[unit_name(name)] = floor
        src = os.path.join(ROOT, "src")
        listed = set(floor_of)
        in_tree = {e + "/" for e in os.listdir(src) if os.path.isdir(os.path.join(src, e))}
        in_tree |= {os.path.splitext(e)[0] for e in os.listdir(src) if e.endswith((".cc", ".h"))}
        self.assertEqual(in_tree, listed, "every folder and top file of src/ has its row")
        for floor, names, below in rows:
            declared = {unit_name(b) for b in below}
            for name in names:
                own = unit_name(name)
                with self.subTest(document=document, unit=name):
                    used = included_units(unit_sources(name), own)
                    for unit in used:
                        self.assertLess(floor_of[unit], floor,
                                        "%s includes %s, on its floor or above" % (name, unit))
                    self.assertEqual(sorted(declared), sorted(used),
                                     "what %s builds on, by the table and by its includes" % name)


def unit_name(name):
    """A folder as `x/`, a file at the top of src/ by its stem."""
    return name if name.endswith("/") else os.path.splitext(name)[0]


if __name__ == "__main__":
    unittest.main()
