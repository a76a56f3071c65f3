#!/usr/bin/env python3
"""The include rules of scripts/lint, tried on small source trees."""
import importlib.machinery
import importlib.util
import tempfile
import unittest
from pathlib import Path

LINT = Path(__file__).resolve().parents[2] / "scripts" / "lint"
loader = importlib.machinery.SourceFileLoader("lint", str(LINT))
lint = importlib.util.module_from_spec(importlib.util.spec_from_loader("lint", loader))
loader.exec_module(lint)

ROOMS = ["low", "room"]


def faults(files, floors, apart=(), shell_only=None):
    """The include faults of a tree of {path below src/: the paths it includes}. A path is written
    between quotes unless it is a whole directive already, as '#include <room/a/A.h>'."""
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        for name, includes in files.items():
            path = root / "src" / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text("".join(f"{header}\n" if header.lstrip().startswith("#") else
                                    f'#include "{header}"\n' for header in includes))
        return list(lint.include_faults(root, ROOMS, floors, list(apart), shell_only or {}))


GROUND = {"room": [".", "a", "b"]}  # the room's own files below its sub-folders
ROOF = {"room": ["a", "b", "."]}  # and above them


class IncludeRules(unittest.TestCase):
    def test_floors(self):
        cases = [
            # what, files, floors, faulty files
            ("a floor includes one below", {"room/b/B.h": ["room/a/A.h"], "room/a/A.h": []},
             GROUND, []),
            ("a floor includes one above", {"room/a/A.h": ["room/b/B.h"], "room/b/B.h": []},
             GROUND, ["src/room/a/A.h"]),
            ("a sub-folder includes the room's ground", {"room/a/A.h": ["room/Top.h"],
                                                         "room/Top.h": []}, GROUND, []),
            ("the ground includes a sub-folder", {"room/Top.h": ["room/b/B.h"], "room/b/B.h": []},
             GROUND, ["src/room/Top.h"]),
            ("a sub-folder includes the room's roof", {"room/a/A.cpp": ["room/Top.h"],
                                                       "room/Top.h": []}, ROOF, ["src/room/a/A.cpp"]),
            ("the roof includes a sub-folder", {"room/Top.cpp": ["room/b/B.h"], "room/b/B.h": []},
             ROOF, []),
            ("the room's own files on no floor", {"room/Top.h": []}, {"room": ["a", "b"]},
             ["src/room/Top.h"]),
            ("an unknown sub-folder", {"room/c/C.h": []}, GROUND, ["src/room/c/C.h"]),
            ("a room includes a later one", {"low/L.h": ["room/Top.h"], "room/Top.h": []}, GROUND,
             ["src/low/L.h"]),
            ("a room includes a later one between angle brackets",
             {"low/L.h": ["#include <room/Top.h>"], "room/Top.h": []}, GROUND, ["src/low/L.h"]),
            ("deeper folders include each other",
             {"room/a/x/X.h": ["room/a/y/Y.h"], "room/a/y/Y.h": ["room/a/x/X.h"]}, GROUND,
             ["src/room/a"]),
        ]
        for what, files, floors, faulty in cases:
            with self.subTest(what):
                found = faults(files, floors)
                self.assertEqual(sorted({fault.split(":")[0] for fault in found}), faulty, found)

    def test_folders_kept_apart(self):
        floors = {"room": [".", "a", "pages"]}
        cases = [
            # what, files, faulty files
            ("a page includes its own sub-folder",
             {"room/pages/p/P.cpp": ["room/pages/p/sub/S.h"], "room/pages/p/sub/S.h": []}, []),
            ("a page includes a lower floor", {"room/pages/p/P.cpp": ["room/a/A.h"],
                                               "room/a/A.h": []}, []),
            ("a page includes another page",
             {"room/pages/p/P.cpp": ["room/pages/q/Q.h"], "room/pages/q/Q.h": []},
             ["src/room/pages/p/P.cpp"]),
            ("a page's sub-folder includes another page's sub-folder",
             {"room/pages/p/x/X.cpp": ["room/pages/q/y/Y.h"], "room/pages/q/y/Y.h": []},
             ["src/room/pages/p/x/X.cpp"]),
            # The compiler finds a project header between angle brackets too, and a directive may
            # have spaces in it; neither may carry an include past the rules.
            ("a page includes another page between angle brackets",
             {"room/pages/p/P.cpp": ["#include <room/pages/q/Q.h>"], "room/pages/q/Q.h": []},
             ["src/room/pages/p/P.cpp"]),
            ("a page includes another page through a spaced directive",
             {"room/pages/p/P.cpp": ['  #  include "room/pages/q/Q.h"'], "room/pages/q/Q.h": []},
             ["src/room/pages/p/P.cpp"]),
            ("a page includes the system's and the toolkit's headers",
             {"room/pages/p/P.cpp": ["#include <vector>", "#include <juce_core/juce_core.h>"]},
             []),
        ]
        for what, files, faulty in cases:
            with self.subTest(what):
                found = faults(files, floors, ["room/pages"])
                self.assertEqual(sorted({fault.split(":")[0] for fault in found}), faulty, found)

    def test_headers_of_the_shell(self):
        floors = {"room": [".", "shell", "parts", "pages"]}
        shell_only = {"room/shell/Window.h": ["room/pages", "room/parts"]}
        files = {"room/shell/Window.h": [], "room/shell/Context.h": []}
        cases = [
            # what, the includer and what it includes, faulty files
            ("a page includes the shell's window", ("room/pages/p/P.cpp", "room/shell/Window.h"),
             ["src/room/pages/p/P.cpp"]),
            ("a part's sub-folder includes it", ("room/parts/x/y/Y.cpp", "room/shell/Window.h"),
             ["src/room/parts/x/y/Y.cpp"]),
            ("a page includes what the shell hands out",
             ("room/pages/p/P.cpp", "room/shell/Context.h"), []),
            ("the shell includes its own window", ("room/shell/S.cpp", "room/shell/Window.h"), []),
        ]
        for what, (includer, header), faulty in cases:
            with self.subTest(what):
                found = faults(files | {includer: [header]}, floors, ["room/pages"], shell_only)
                self.assertEqual(sorted({fault.split(":")[0] for fault in found}), faulty, found)


if __name__ == "__main__":
    unittest.main()
