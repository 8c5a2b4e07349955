#!/usr/bin/env python3
"""The check that every library file compiles on its own (cmake/CompileAlone.cmake, the target
tallyvane_alone), on a small tree whose library builds in one batch: a file that leans on a
batch-mate's include and a header that lacks an include of its own build batched, and the check
fails on each, naming it; mended, it passes, and checks again only what an edit reaches."""
import os
import re
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

CMAKE_LISTS = """cmake_minimum_required(VERSION 3.25)
project(planted LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
add_library(planted STATIC a.cpp b.cpp cell.cpp cell.h names.h)
set_target_properties(planted PROPERTIES UNITY_BUILD ON)
include({root}/cmake/CompileAlone.cmake)
tv_compile_alone(planted_alone planted)
"""

# b.cpp sees the whole Connection, and the two headers std::string and std::vector, only through
# a.cpp, before them in the batch. cell.h is checked as cell.cpp's first include, names.h alone.
FILES = {
    "connection.h": "#pragma once\nstruct Connection {\n    int handle = 4;\n};\n",
    "connection_fwd.h": "#pragma once\nstruct Connection;\nint handleOf(const Connection& c);\n",
    "a.cpp": "#include \"connection.h\"\n#include <string>\n#include <vector>\nint opened() { return Connection{}.handle; }\n",
    "b.cpp": "#include \"connection_fwd.h\"\n#include \"names.h\"\n"
             "int handleOf(const Connection& c) { return c.handle + int(spokenName().size()); }\n",
    "names.h": "#pragma once\ninline std::string spokenName() { return \"box\"; }\n",
    "cell.h": "#pragma once\ninline std::vector<int> cells() { return {1, 2}; }\n",
    "cell.cpp": "#include \"cell.h\"\nint cellCount() { return int(cells().size()); }\n",
}
MENDS = {
    "b.cpp": "#include \"connection.h\"\n" + FILES["b.cpp"],
    "names.h": "#pragma once\n#include <string>\ninline std::string spokenName() { return \"box\"; }\n",
    "cell.h": "#pragma once\n#include <vector>\ninline std::vector<int> cells() { return {1, 2}; }\n",
}


def write(folder, files):
    for name, text in files.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write(text)


def build(folder, target):
    # On past the first failure, to see every file that fails.
    return subprocess.run(["cmake", "--build", os.path.join(folder, "build"), "--target", target, "--", "-k", "0"],
                          capture_output=True, text=True)


def checked(out):
    """The files a build of the check compiled."""
    return sorted(re.findall(r"Building CXX object CMakeFiles/planted_alone\.dir/(?:planted_alone/)?(\S+?)(?:\.cpp)?\.o",
                             out.stdout))


class CompileAloneTest(unittest.TestCase):
    def test_a_file_leaning_on_its_batch_fails_alone(self):
        with tempfile.TemporaryDirectory() as folder:
            write(folder, FILES)
            write(folder, {"CMakeLists.txt": CMAKE_LISTS.format(root=ROOT)})
            configure = subprocess.run(["cmake", "-S", folder, "-B", os.path.join(folder, "build"), "-G", "Ninja"],
                                       capture_output=True, text=True)
            self.assertEqual(configure.returncode, 0, configure.stderr)

            batched = build(folder, "planted")
            self.assertEqual(batched.returncode, 0, batched.stdout)

            alone = build(folder, "planted_alone")
            self.assertNotEqual(alone.returncode, 0, alone.stdout)
            self.assertEqual(checked(alone), ["a", "b", "cell", "names.h"])
            self.assertRegex(alone.stdout, r"b\.cpp:3:\d+: error: invalid use of incomplete type")
            self.assertRegex(alone.stdout, r"names\.h:2:\d+: error: .string. in namespace .std. does not name a type")
            self.assertRegex(alone.stdout, r"cell\.h:2:\d+: error: .vector. in namespace .std. does not name a template type")

            write(folder, MENDS)
            mended = build(folder, "planted_alone")
            self.assertEqual(mended.returncode, 0, mended.stdout)
            self.assertEqual(build(folder, "planted_alone").stdout.count("no work to do"), 1)

            # An edit of a header checks again the files that include it, and those alone.
            write(folder, {"names.h": MENDS["names.h"] + "\n"})
            again = build(folder, "planted_alone")
            self.assertEqual(again.returncode, 0, again.stdout)
            self.assertEqual(checked(again), ["b", "names.h"])


if __name__ == "__main__":
    unittest.main()
