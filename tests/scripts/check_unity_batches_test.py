#!/usr/bin/env python3
"""The unity batches' check, on small source trees with a clash planted in a batch: each shape of
clash fails it, naming the files and the name; the same files in batches of their own pass."""
import importlib.machinery
import importlib.util
import os
import re
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "check-unity-batches")
loader = importlib.machinery.SourceFileLoader("check_unity_batches", SCRIPT)
spec = importlib.util.spec_from_loader(loader.name, loader)
checker = importlib.util.module_from_spec(spec)
loader.exec_module(checker)

LISTS_H = "#pragma once\nnamespace tv::lists {\nint pick(int);\nstruct Row { int id; };\n}\n"

# name, files, the words the failure names (None: the batch passes).
CASES = [
    # Same-named functions local to their files, overloads included: in one batch the call of one
    # file can reach the other's (tvPick(3) returned 1 in the batch and 2 alone).
    ("anonymous and static overloads",
     {"a.cpp": "namespace tv {\nnamespace {\nint tvPick(int) { return 1; }\n}\n}\n",
      "b.cpp": "namespace tv {\nstatic int tvPick(double) { return 2; }\nint use() { return tvPick(3); }\n}\n"},
     ["tvPick", "a.cpp:3", "b.cpp:2"]),
    ("two anonymous functions of one signature",
     {"a.cpp": "namespace {\nbool isNull(const int& v) { return v == 0; }\n}\n",
      "b.cpp": "namespace {\n[[maybe_unused]] bool isNull(const int& v)\n{\n    return !v;\n}\n}\n"},
     ["isNull"]),
    ("anonymous function templates",
     {"a.cpp": "namespace {\ntemplate <typename T>\nT largest(T a, T b) { return a < b ? b : a; }\n}\n",
      "b.cpp": "namespace {\nint largest(int a, int b) { return a; }\n}\n"},
     ["largest"]),
    ("a static function beside an outer file's own",
     {"a.cpp": "namespace tv {\nnamespace {\nint width(int) { return 1; }\n}\nnamespace inner {\nint f() { return width(1); }\n}\n}\n",
      "b.cpp": "namespace tv::inner {\nstatic int width(double) { return 2; }\n}\n"},
     ["width"]),
    # Same-named types local to their files: redefined, or one file's code reading the other's.
    ("anonymous structs",
     {"a.cpp": "namespace {\nstruct Row {\n    int a;\n};\n}\n",
      "b.cpp": "namespace {\nclass Row {\npublic:\n    double b;\n};\n}\n"},
     ["Row", "type"]),
    ("anonymous enumerations and their values",
     {"a.cpp": "namespace {\nenum Kind { kNone, kOne };\n}\n",
      "b.cpp": "namespace {\nconstexpr int kOne = 1;\n}\n"},
     ["kOne"]),
    ("an anonymous alias beside an anonymous class",
     {"a.cpp": "namespace tv {\nnamespace {\nusing Cells = int;\n}\n}\n",
      "b.cpp": "namespace tv {\nnamespace {\nstruct Cells final : Base<int> { };\n}\n}\n"},
     ["Cells"]),
    # A using-directive at file scope brings its namespace into every batch-mate after it.
    ("a file-scope using-directive",
     {"lists.h": LISTS_H,
      "a.cpp": "#include \"lists.h\"\nusing namespace tv::lists;\nint first() { return pick(1); }\n",
      "b.cpp": "namespace {\nint pick(double) { return 2; }\n}\nint use() { return pick(3); }\n"},
     ["using namespace tv::lists", "tv::lists::pick", "b.cpp:2"]),
    ("a using-directive naming a type",
     {"lists.h": LISTS_H,
      "a.cpp": "#include \"lists.h\"\nnamespace tv {\nusing namespace lists;\n}\n",
      "b.cpp": "namespace tv {\nnamespace {\nstruct Row { double d; };\n}\n}\n"},
     ["using namespace lists", "tv::lists::Row"]),
    ("a using-directive of a namespace the check cannot read",
     {"a.cpp": "#include <string>\nusing namespace std;\n", "b.cpp": "int use() { return 3; }\n"},
     ["using namespace std", "cannot list"]),
    # A file-local name that takes over a call another file of the batch means for another function:
    # alone each file calls what it means, in one batch silently not (7 batched, 3 alone).
    ("a static function of Qt's name capturing a batch-mate's call",
     {"a.cpp": "#include <QtGlobal>\nstatic int qAbs(int v) { return v + 4; }\n",
      "b.cpp": "#include <QtGlobal>\nint distance() { return qAbs(-3); }\n"},
     ["qAbs", "a.cpp:2", "Qt"]),
    ("a file-local overload of a name a project header declares",
     {"lists.h": LISTS_H,
      "a.cpp": "#include \"lists.h\"\nnamespace tv::lists {\nnamespace {\nint pick(double) { return 7; }\n}\n}\n",
      "b.cpp": "#include \"lists.h\"\nnamespace tv::lists {\nint use() { return pick(3.5); }\n}\n"},
     ["pick", "a.cpp:4", "lists.h:3"]),
    ("a file-local function a batch-mate after it calls unqualified",
     {"a.cpp": "namespace tv {\nnamespace {\nint scaled(double v) { return int(v * 7); }\n}\n}\n",
      "b.cpp": "#include <cmath>\nnamespace tv::printing {\nint use() {\n    return 1 + scaled(3);\n}\n}\n"},
     ["scaled", "a.cpp:3", "b.cpp:4"]),
    # A header read first by a batch-mate after the file-local name is read with the name in sight:
    # its inline body's unqualified call takes it (tv::distance(-4) gave 99 batched, 4 alone).
    ("a file-local name an inline body of a header calls",
     {"scale.h": "#pragma once\n#include <cstdlib>\nnamespace tv {\ninline int distance(int v) { return abs(v); }\n}\n",
      "a.cpp": "namespace tv {\nnamespace {\nint abs(int) { return 99; }\n}\n}\n",
      "b.cpp": "#include \"scale.h\"\nint use() { return tv::distance(-4); }\n"},
     ["abs", "a.cpp:3", "scale.h:4", "b.cpp reads first"]),
    ("a file-local name an inline member body of a header calls",
     {"cell.h": "#pragma once\n#include <cmath>\nnamespace tv {\nstruct Cell {\n    double v;\n"
                "    double whole() const\n    {\n        return round(v);\n    }\n};\n}\n",
      "a.cpp": "namespace tv {\nstatic double round(double v) { return v * 99; }\n}\n",
      "b.cpp": "#include \"sub/cells.h\"\n",
      "sub/cells.h": "#pragma once\n#include \"../cell.h\"\n"},
     ["round", "a.cpp:2", "cell.h:8", "b.cpp reads first"]),
    # A header's macro reaches every batch-mate after the file that reads it: one that spells the
    # name without reading the header means its own (TV_WIDTH was 7 batched, 3 alone).
    ("a macro of a header a batch-mate reads",
     {"width.h": "#pragma once\n#define TV_WIDTH 7\n",
      "a.cpp": "#include \"width.h\"\nint width() { return TV_WIDTH; }\n",
      "b.cpp": "#ifndef TV_WIDTH\n#define TV_WIDTH 3\n#endif\nint use() { return TV_WIDTH; }\n#undef TV_WIDTH\n"},
     ["TV_WIDTH", "b.cpp:1", "width.h:2", "a.cpp reads"]),
    ("a macro left defined",
     {"a.cpp": "#define WIDTH 7\nint width() { return WIDTH; }\n",
      "b.cpp": "int use(int WIDTH) { return WIDTH; }\n"},
     ["WIDTH", "a.cpp:1", "#undef"]),
    # What one batch may hold.
    ("a macro undefined at the file's end",
     {"a.cpp": "#define WIDTH 7\nint width() { return WIDTH; }\n#undef WIDTH\n",
      "b.cpp": "int use(int WIDTH) { return WIDTH; }\n"},
     None),
    ("a header's inline body read before the file-local name",
     {"scale.h": "#pragma once\n#include <cstdlib>\nnamespace tv {\ninline int distance(int v) { return abs(v); }\n}\n",
      "a.cpp": "#include \"scale.h\"\nnamespace tv {\nnamespace {\nint abs(int) { return 99; }\n}\n}\n",
      "b.cpp": "#include \"scale.h\"\nint use() { return tv::distance(-4); }\n"},
     None),
    ("a header's inline member body calling a member, and member declarations",
     {"cell.h": "#pragma once\nnamespace tv {\nstruct Cell {\n    double round(double) const;\n    Cell* fill(int v) { return this; }\n"
                "    double whole() const { return round(2.5); }\n};\n}\n",
      "a.cpp": "namespace tv {\nstatic double round(double v) { return v * 99; }\nstatic int fill(int v) { return v; }\n}\n",
      "b.cpp": "#include \"cell.h\"\n"},
     None),
    ("a header's macro a batch-mate reads too",
     {"width.h": "#pragma once\n#define TV_WIDTH 7\n",
      "a.cpp": "#include \"width.h\"\nint width() { return TV_WIDTH; }\n",
      "b.cpp": "#include \"width.h\"\nint use() { return TV_WIDTH; }\n"},
     None),
    ("calls of members, of other scopes' names and declarations of a name",
     {"a.cpp": "namespace {\nint text(int) { return 1; }\n}\n",
      "b.cpp": "struct Cell {\n    bool text() const;\n};\nint use(Cell c, Lists* l) {\n    QFile text(\"a\");\n"
               "    return c.text() + l->text() + other::text(2);\n}\n"},
     None),
    ("a batch-mate before the file-local name",
     {"a.cpp": "int use() { return scaled(3); }\n",
      "b.cpp": "namespace {\nint scaled(double v) { return 7; }\n}\n"},
     None),
    ("a qHash of the file's own key type",
     {"a.cpp": "namespace {\nstruct Key { int a; };\nsize_t qHash(const Key& k, size_t seed = 0) { return k.a; }\n}\n",
      "b.cpp": "int use() { return qHash(3); }\n"},
     None),
    ("names inside functions and classes",
     {"a.cpp": "namespace {\nint pick(int) { return 1; }\n}\n",
      "b.cpp": "struct Lists {\n    int pick(double);\n    struct Row { };\n};\nint use() {\n    int pick = 3;\n    using namespace tv;\n    return pick;\n}\n"},
     None),
    ("one using-declaration in two files, of one entity",
     {"lists.h": LISTS_H,
      "a.cpp": "#include \"lists.h\"\nusing tv::lists::pick;\n",
      "b.cpp": "#include \"lists.h\"\nnamespace tv {\nusing lists::pick;\n}\n"},
     None),
    ("one namespace's overloads declared in a header",
     {"lists.h": "#pragma once\nnamespace tv {\nint format(int);\nint format(double);\n}\n",
      "a.cpp": "#include \"lists.h\"\nnamespace tv {\nint format(int v) { return v; }\n}\n",
      "b.cpp": "#include \"lists.h\"\nnamespace tv {\nint format(double v) { return 2; }\n}\n"},
     None),
    ("a directive whose names no batch-mate declares for itself",
     {"lists.h": LISTS_H,
      "a.cpp": "#include \"lists.h\"\nusing namespace tv::lists;\n",
      "b.cpp": "namespace {\nint choose(double) { return 2; }\nconst char* kText = \"pick(\";\n}\n"},
     None),
    ("nested namespaces that never meet",
     {"a.cpp": "namespace tv::printing {\nnamespace {\nint text(int) { return 1; }\n}\n}\n",
      "b.cpp": "namespace tv::printing::singleform {\nint text(double) { return 2; }\n}\n"},
     None),
]


def run(files, batches):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, name)), exist_ok=True)
            with open(os.path.join(root, name), "w", encoding="utf-8") as f:
                f.write(text)
        return checker.check(root, batches)


class CheckUnityBatchesTest(unittest.TestCase):
    def test_each_shape_in_one_batch(self):
        for name, files, words in CASES:
            with self.subTest(name):
                sources = sorted(f for f in files if f.endswith(".cpp"))
                problems = run(files, [sources])
                if words is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertTrue(problems, "no clash was found")
                    text = "\n".join(problems)
                    for word in words:
                        self.assertIn(word, text)

    def test_the_same_files_in_batches_of_their_own_pass(self):
        for name, files, _ in CASES:
            if name.endswith("cannot read"):
                continue  # its directive reaches every batch-mate it could have
            with self.subTest(name):
                sources = sorted(f for f in files if f.endswith(".cpp"))
                self.assertEqual(run(files, [[f] for f in sources]), [])

    def test_faults_planted_in_the_real_batches_are_found(self):
        # The program's own batches, as CMakeLists.txt lists them, each with a planted file beside
        # its real files: a static qAbs, a file-local overload of a real header's name, a macro
        # left defined, a file-local function a real batch-mate calls unqualified or a real
        # header's inline body calls, and after them a file that spells a real header's macro.
        root = os.path.join(HERE, "..", "..")
        with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
            listed = re.search(r"set\(TV_UNITY_BATCHES(.*?)\)", f.read(), re.S).group(1)
        batches = [[name + ".cpp" for name in batch.split()] for batch in re.findall(r'"([^"]*)"', listed)]
        plants = {
            "qabs.cpp": ("#include <QtGlobal>\nstatic int qAbs(int v) { return v + 4; }\n", "platform/AccessibleNames.cpp",
                         ["qAbs"]),
            "overload.cpp": ("#include <QWidget>\nnamespace tv {\nnamespace {\nvoid describeBeyondName(QWidget*, int) {}\n}"
                             "\n}\n", "platform/AccessibleNames.cpp", ["describeBeyondName", "platform/AccessibleNames.h"]),
            "macro.cpp": ("#define TV_PLANTED_WIDTH 7\n", "exchange/import/ImportWriter.cpp", ["TV_PLANTED_WIDTH"]),
            # SQLite's function is global: the import's unqualified calls would reach this one first.
            "capture.cpp": ("#include <sqlite3.h>\nnamespace tv::import {\nnamespace {\nint sqlite3_bind_int(sqlite3_stmt*, "
                            "int, int) { return 0; }\n}\n}\n", "exchange/import/ImportWriter.cpp",
                            ["sqlite3_bind_int", "a batch-mate calls", "exchange/import/ImportWriter.cpp:"]),
            "inline.cpp": ("#include <sqlite3.h>\nnamespace tv {\nnamespace {\nint sqlite3_close(sqlite3*) { return 0; }\n}"
                           "\n}\n", "core/DatabaseFiles.cpp", ["sqlite3_close", "inline body", "core/SqliteHandle.h:"]),
            "spelt.cpp": ("#ifndef TV_COMPONENT_EXPORT\nint plantedExport() { return 3; }\n#endif\n", "core/EditCheck.cpp",
                          ["TV_COMPONENT_EXPORT", "platform/ComponentInterface.h:", "reads before it"]),
        }
        last = {"spelt.cpp"}  # after the batch's real files
        with tempfile.TemporaryDirectory() as folder:
            for name, (text, beside, _) in plants.items():
                path = os.path.join(folder, name)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
                batch = next(b for b in batches if beside in b)
                batch.insert(len(batch) if name in last else 0, path)
            problems = checker.check(root, batches)
        for name, (_, _, words) in plants.items():
            with self.subTest(name):
                said = [p for p in problems if name in p]
                self.assertTrue(said, "\n".join(problems))
                for word in words:
                    self.assertIn(word, "\n".join(said))
        self.assertEqual([p for p in problems if not any(name in p for name in plants)], [])

    def test_a_batch_naming_a_missing_file_fails(self):
        problems = run({"a.cpp": "int a;\n"}, [["a.cpp", "gone.cpp"]])
        self.assertEqual(problems, ["gone.cpp: named in a batch but not in the source tree"])

    def test_the_command_says_what_to_do(self):
        with tempfile.TemporaryDirectory() as root:
            for name, text in CASES[0][1].items():
                with open(os.path.join(root, name), "w", encoding="utf-8") as f:
                    f.write(text)
            batches = os.path.join(root, "batches.txt")
            with open(batches, "w", encoding="utf-8") as f:
                f.write("a.cpp b.cpp\n")
            import subprocess
            out = subprocess.run([SCRIPT, "--root", root, batches], capture_output=True, text=True)
            self.assertEqual(out.returncode, 1)
            self.assertIn("TV_UNITY_BATCHES", out.stdout)
            self.assertIn("tvPick", out.stdout)


if __name__ == "__main__":
    unittest.main()
