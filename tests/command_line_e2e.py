"""The programs' command line: --help, --version and refused arguments answer
at once, touch nothing in the working directory and never start a run."""
import os
import subprocess
import tempfile
import unittest

from rwmrun import program_path


def run(program, arguments):
    with tempfile.TemporaryDirectory(prefix="rwm-cli-") as workdir:
        # A run would clear the screen and ask its first question; with no
        # input at all it would still leave its mark on the output.
        result = subprocess.run([program_path(program)] + arguments, cwd=workdir,
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=20,
                                env=dict(os.environ, TERM="xterm"))
        return result, sorted(os.listdir(workdir))


class CommandLine(unittest.TestCase):
    def test_help_version_and_refusals(self):
        for program, size in (("rwm", 16), ("rwm18", 18)):
            usage = ("usage: %s                        measure ring widths in the current directory\n"
                     % program)
            cases = [
                (["--help"], 0, usage, ""),
                (["-h"], 0, usage, ""),
                (["--version"], 0, "%s 11.1 (reads up to %d bytes of each display reply)\n"
                 % (program, size), ""),
                (["--bogus"], 2, "", "%s: unknown argument '--bogus'\n%s" % (program, usage)),
                (["--help", "extra"], 2, "",
                 "%s: unexpected argument 'extra' after --help\n%s" % (program, usage)),
                (["rwmsetup"], 2, "", "%s: unknown argument 'rwmsetup'\n%s" % (program, usage)),
                (["--probe", "/dev/ttyUSB0"], 2, "",
                 "%s: --probe takes DEVICE TYPE together, or nothing\n%s" % (program, usage)),
            ]
            for arguments, status, out_start, err_start in cases:
                with self.subTest(program=program, arguments=arguments):
                    result, left = run(program, arguments)
                    self.assertEqual(status, result.returncode)
                    out, err = result.stdout.decode(), result.stderr.decode()
                    self.assertTrue(out.startswith(out_start), out)
                    self.assertTrue(err.startswith(err_start), err)
                    # A refusal goes to stderr alone, an answer to stdout alone.
                    self.assertEqual("", err if status == 0 else out)
                    self.assertNotIn("\x1b", out + err, "the screen was cleared")
                    self.assertEqual([], left)

    def test_help_tells_the_files_of_each_mode(self):
        result, _ = run("rwm", ["--help"])
        text = result.stdout.decode()
        for words in ("rwmsetup", "rwm.doc", "share/rwm/rwm.doc", "NAME.raw", "NAME.rec",
                      "FILE_new", "FILE_nrec", "NAME.log", "rwm.journal", "man rwm",
                      "This is rwm (up to 16 bytes).", "rwm --probe DEVICE TYPE"):
            self.assertIn(words, text)
        # -h is --help; TYPE is told as the usage names it.
        self.assertEqual(text, run("rwm", ["-h"])[0].stdout.decode())
        self.assertIn("\n       TYPE, the display: 1 Metronics QC-1000 / Quadra-Check 10\n"
                      "                          2 Acu-Rite III\n"
                      "                          3 Boeckeler Microcode II\n"
                      "                          4 Velmex VRO-1\n", text)

    def test_a_help_that_cannot_be_written_fails(self):
        # Standard output closed: the text goes nowhere, which is no success.
        result = subprocess.run([program_path("rwm"), "--help"], stdin=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, preexec_fn=lambda: os.close(1), timeout=20)
        self.assertEqual(1, result.returncode)

if __name__ == "__main__":
    unittest.main()
