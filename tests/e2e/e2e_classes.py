"""Lists the test classes of end-to-end test files, so that the build can
register each class as a test of its own (ctest then runs them side by side).

    e2e_classes.py FILE...

prints one line a class: the module, the class and how many tests it holds,
separated by blanks. A class is listed as `python -m unittest MODULE` finds
it, so every test of a file runs in exactly one of its classes' entries."""
import importlib
import pathlib
import sys
import unittest


def classes(path):
    """(class name, test count) of one file's test classes, in file order."""
    module = importlib.import_module(pathlib.Path(path).stem)
    counts = {}
    for test in _flatten(unittest.defaultTestLoader.loadTestsFromModule(module)):
        name = type(test).__name__
        if getattr(module, name, None) is not type(test):
            raise SystemExit("%s: test class %s is not reachable by its name" % (path, name))
        counts[name] = counts.get(name, 0) + 1
    return list(counts.items())


def _flatten(suite):
    for item in suite:
        if isinstance(item, unittest.TestSuite):
            yield from _flatten(item)
        else:
            yield item


def main(paths):
    for path in paths:
        sys.path.insert(0, str(pathlib.Path(path).resolve().parent))
        found = classes(path)
        if not found:
            raise SystemExit("%s: no tests found" % path)
        for name, count in found:
            print(pathlib.Path(path).stem, name, count)


if __name__ == "__main__":
    main(sys.argv[1:])
