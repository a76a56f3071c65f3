#!/usr/bin/env python3
"""The folder of JUCE and the FST headers, as scripts/setup fills it and the build reads it."""
import os
import subprocess
import unittest
from pathlib import Path

TOOL_CACHE = Path(__file__).resolve().parents[2] / "cmake" / "ToolCache.cmake"


def folder(cache_home):
    """What the folder is with XDG_CACHE_HOME as given, None for unset."""
    env = {key: value for key, value in os.environ.items() if key != "XDG_CACHE_HOME"}
    env["HOME"] = "/home/someone"
    if cache_home is not None:
        env["XDG_CACHE_HOME"] = cache_home
    return subprocess.run(["cmake", "-P", str(TOOL_CACHE)], env=env, check=True,
                          capture_output=True, text=True).stdout


class ToolCache(unittest.TestCase):
    def test_folder(self):
        # The XDG rules take the variable only when it holds an absolute path.
        cases = [
            (None, "/home/someone/.cache/lumar"),
            ("", "/home/someone/.cache/lumar"),
            ("cache", "/home/someone/.cache/lumar"),
            ("/var/cache/someone", "/var/cache/someone/lumar"),
        ]
        for cache_home, expected in cases:
            with self.subTest(XDG_CACHE_HOME=cache_home):
                self.assertEqual(folder(cache_home), expected + "\n")


if __name__ == "__main__":
    unittest.main()
