"""make install with PREFIX and DESTDIR: the programs (stripped), the help
text and the manual pages in their places, each page readable on its own,
and the installed program reading the installed help text where the working
directory has none."""
import os
import pathlib
import subprocess
import tempfile
import unittest

from rwmrun import run_rwm

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]
BUILD_DIR = os.environ.get("RWM_BUILD_DIR", str(SOURCE_DIR / "build"))
PREFIX = "/opt/rwm-lab"
INSTALLED = ["bin/rwm", "bin/rwm18", "share/man/man1/rwm.1", "share/man/man1/rwm18.1",
             "share/rwm/rwm.doc"]

# Banner and configuration pauses, leave the set-up menu, identity and output
# files, the series; at the interrupt menu: help, quit its first page, pause;
# then write, measure no other, the final pause.
HELP_RUN = ["", "", "n", "JWS", "150391", "out", "t", "S1", "1950", "t",
            "h", "q", "", "w", "f", ""]


def shown(help_line):
    return " " * 6 + help_line[6:86].ljust(80)


class Install(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.stage = tempfile.TemporaryDirectory(prefix="rwm-install-")
        # The make that runs the tests must not lend this one its job slots.
        env = {k: v for k, v in os.environ.items() if k not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL")}
        cls.make = subprocess.run(
            ["make", "-C", str(SOURCE_DIR), "install", "BUILD=" + BUILD_DIR, "PREFIX=" + PREFIX,
             "DESTDIR=" + cls.stage.name], env=env, stdin=subprocess.DEVNULL,
            capture_output=True, timeout=600)
        cls.prefix = pathlib.Path(cls.stage.name + PREFIX)

    @classmethod
    def tearDownClass(cls):
        cls.stage.cleanup()

    def setUp(self):
        self.assertEqual(0, self.make.returncode, self.make.stdout.decode() + self.make.stderr.decode())

    def test_the_five_files_and_nothing_else(self):
        found = sorted(str(path.relative_to(self.stage.name)) for path in
                       pathlib.Path(self.stage.name).rglob("*") if not path.is_dir())
        self.assertEqual([PREFIX.lstrip("/") + "/" + name for name in INSTALLED], found)
        for program in ("rwm", "rwm18"):
            self.assertTrue(os.access(self.prefix / "bin" / program, os.X_OK), program)
        for name, source in (("share/rwm/rwm.doc", "doc/rwm.doc"), ("share/man/man1/rwm.1", "doc/rwm.1")):
            self.assertEqual((SOURCE_DIR / source).read_bytes(), (self.prefix / name).read_bytes(), name)
        version = subprocess.run([str(self.prefix / "bin" / "rwm18"), "--version"],
                                 capture_output=True, timeout=20)
        self.assertEqual(b"rwm18 11.1 (reads up to 18 bytes of each display reply)\n", version.stdout)

    def test_each_manual_page_renders_on_its_own(self):
        # As a newcomer reads a page of an installed tree: man -l FILE. A page
        # that pulls in another (.so) fails there, as any groff warning does.
        env = dict(os.environ, MANPAGER="cat", PAGER="cat", MANWIDTH="80", MAN_DISABLE_SECCOMP="1",
                   LC_ALL="C.UTF-8")
        for page, name in (("rwm.1", "rwm, rwm18 - measure annual tree-ring widths"),
                           ("rwm18.1", "rwm18 - rwm reading up to 18 bytes of each display reply")):
            with self.subTest(page=page):
                shown = subprocess.run(["man", "--warnings", "-l", str(self.prefix / "share/man/man1" / page)],
                                       env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
                self.assertEqual((0, ""), (shown.returncode, shown.stderr.decode()))
                text = shown.stdout.decode()
                # the words as a page shows them, lines filled and justified
                self.assertIn("NAME " + name, " ".join(text.split()))
                # Which display each TYPE is.
                self.assertRegex(text, r"\n +1 +Metronics QC-1000 / Quadra-Check 10\n +2 +Acu-Rite III\n"
                                       r" +3 +Boeckeler Microcode II\n +4 +Velmex VRO-1\n")

    def test_the_programs_are_installed_stripped_and_the_builds_own_copies_kept_whole(self):
        def sections(program):
            listing = subprocess.run(["readelf", "--section-headers", "--wide", str(program)],
                                     capture_output=True, timeout=60)
            self.assertEqual(0, listing.returncode, listing.stderr.decode())
            return {field for line in listing.stdout.decode().split("\n") for field in line.split()
                    if field.startswith(".")}
        for program in ("rwm", "rwm18"):
            with self.subTest(program=program):
                installed = sections(self.prefix / "bin" / program)
                self.assertNotIn(".symtab", installed)
                self.assertEqual([], sorted(name for name in installed if name.startswith(".debug")))
                built = sections(pathlib.Path(BUILD_DIR) / program)
                self.assertIn(".symtab", built)
                self.assertIn(".debug_info", built)

    def test_the_installed_help_text_stands_in_for_a_missing_one(self):
        installed = (self.prefix / "share/rwm/rwm.doc").read_text(encoding="latin-1").split("\n")
        # Longer than a page, as the installed one is: the page question takes the "q".
        own = ["123456This directory's own help, line %d" % n for n in range(1, 26)]
        for files, first_line in (({}, shown(installed[0])),
                                  ({"rwm.doc": "\n".join(own) + "\n"}, shown(own[0]))):
            with self.subTest(own_help=bool(files)):
                r = run_rwm(HELP_RUN, display=["1.000", "0.000"], files=files,
                            program=str(self.prefix / "bin" / "rwm"), test=self)
                self.assertEqual(0, r.returncode, r.stdout + r.stderr)
                self.assertIn("\n" + first_line + "\n", r.stdout)
                self.assertNotIn("does NOT exist in this directory", r.stdout)
                self.assertIn("Program terminating normally", r.stdout)


if __name__ == "__main__":
    unittest.main()
