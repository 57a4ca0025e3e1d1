"""tools/run_tests.sh, which `make test` runs: on a small CMake project of its
own, a run that passes prints its summary and no line per test; a failure
shows with its output and fails the run; a test that did not run (skipped)
fails it too; and the whole of ctest's output is in the log it names."""
import pathlib
import subprocess
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parent.parent.parent / "tools" / "run_tests.sh"


def project(test, tests):
    """A configured build of a project whose tests are `tests` (name: shell
    command; a command exiting 77 counts as skipped)."""
    root = tempfile.TemporaryDirectory(prefix="rwm-run-tests-")
    test.addCleanup(root.cleanup)
    source = pathlib.Path(root.name)
    lines = ["cmake_minimum_required(VERSION 3.16)", "project(sample NONE)", "enable_testing()"]
    for name, command in tests.items():
        lines.append('add_test(NAME %s COMMAND sh -c "%s")' % (name, command))
        lines.append("set_tests_properties(%s PROPERTIES SKIP_RETURN_CODE 77)" % name)
    (source / "CMakeLists.txt").write_text("\n".join(lines) + "\n")
    subprocess.run(["cmake", "-S", str(source), "-B", str(source / "build")], check=True,
                   stdout=subprocess.DEVNULL)
    return source / "build"


def run(build):
    return subprocess.run([str(SCRIPT), str(build), "2"], capture_output=True, text=True, timeout=120)


class RunTests(unittest.TestCase):
    def test_a_run_that_passes_prints_its_summary_alone(self):
        build = project(self, {"first": "echo first output", "second": "echo second output"})
        done = run(build)
        self.assertEqual(0, done.returncode, done.stdout + done.stderr)
        lines = done.stdout.splitlines()
        self.assertEqual("Running the 2 tests of %s; all their output goes to %s/test.log" % (build, build),
                         lines[0])
        self.assertIn("100% tests passed, 0 tests failed out of 2", lines)
        self.assertEqual("The whole output: %s/test.log" % build, lines[-1])
        self.assertNotIn("output", done.stdout.replace("all their output", "").replace("whole output", ""))
        self.assertNotIn("Test #", done.stdout)
        log = (build / "test.log").read_text()
        self.assertIn("Test #1: first", log)
        self.assertIn("Test #2: second", log)

    def test_a_failure_shows_with_its_output_and_fails_the_run(self):
        build = project(self, {"passes": "echo all well", "fails": "echo the reason it failed; exit 1"})
        done = run(build)
        self.assertNotEqual(0, done.returncode)
        self.assertRegex(done.stdout, r"\d/2 Test #2: fails \.+\*\*\*Failed.*\nthe reason it failed\n")
        self.assertNotIn("all well", done.stdout)
        self.assertIn("50% tests passed, 1 tests failed out of 2", done.stdout)

    def test_a_skipped_test_fails_the_run(self):
        build = project(self, {"passes": "true", "skipped": "exit 77"})
        done = run(build)
        self.assertEqual(1, done.returncode, done.stdout)
        self.assertIn("These tests did not run, so the run fails:\n2:skipped\n", done.stdout)


if __name__ == "__main__":
    unittest.main()
