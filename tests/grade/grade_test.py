"""wortel-grade end to end: learners' programs graded to their mistakes, hostile programs
reported and ended, the reports parsed back, bad input refused.

    grade_test.py WORTEL_GRADE WORTEL SANITIZED [unittest options]

SANITIZED is 1 when WORTEL is built with AddressSanitizer, which reserves terabytes of
address space: it is then graded without a memory cap.

Every run of the grader gets a private temporary directory (TMPDIR), which must be empty
once it has ended, and a bound on its own time; after each, no process that the graded
program started may be left running.
"""
import csv
import io
import json
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ET

import jsonschema

HERE = pathlib.Path(__file__).resolve().parent
SOURCE = HERE.parent.parent
GRADER = WORTEL = None
WORTEL_LIMITS = []

# A run of the grader on one small program takes 0.1 to 0.3 s here, the class of 13
# learners 1.5 s, a hostile one up to its 2 s limit; three times the slowest machine seen
# (three times slower) and three again. The tables' class of 112 C programs took 27 s on two
# cores under the sanitizers, the machine shared: three times that.
GRADER_TIMEOUT = 60
TABLE_TIMEOUT = 90
HOSTILE_LIMITS = ["--time-limit", "2", "--cpu-limit", "1", "--memory-limit", "64",
                  "--output-limit", "65536"]


def leftovers(tmp):
    """Processes still running a program that a grader compiled into its work directory
    under `tmp` (gone by now: the link then ends in " (deleted)")."""
    found = []
    for proc in pathlib.Path("/proc").iterdir():
        if not proc.name.isdigit():
            continue
        try:
            exe = os.readlink(proc / "exe")
        except OSError:
            continue
        if exe.startswith(tmp + "/"):
            found.append((int(proc.name), exe))
    return found


def bubblewrap_works():
    """Whether bubblewrap can make its namespaces here (a chroot or a container may not let
    it): the grader's own check, made the same way."""
    if not shutil.which("bwrap"):
        return False
    probe = subprocess.run(["bwrap", "--unshare-all", "--die-with-parent", "--new-session",
                            "--cap-drop", "ALL", "--ro-bind", "/", "/", "--dev", "/dev",
                            "--proc", "/proc", "--tmpfs", "/tmp", "true"],
                           capture_output=True, timeout=GRADER_TIMEOUT, check=False)
    return probe.returncode == 0


class Grader(unittest.TestCase):
    def grade(self, *args, status=None, cwd=None, timeout=GRADER_TIMEOUT):
        """Runs wortel-grade; returns its result. Checks that it ended on time, left no
        temporary file and no process behind."""
        with tempfile.TemporaryDirectory() as tmp:
            env = dict(os.environ, TMPDIR=tmp, LANG="C.UTF-8")
            env.pop("LC_ALL", None)
            env.pop("LC_MESSAGES", None)
            started = time.monotonic()
            # Its terminal report holds names as they are, bytes of any kind included.
            result = subprocess.run([GRADER, *args], capture_output=True, text=True,
                                    errors="replace", timeout=timeout, env=env,
                                    cwd=cwd or tmp)
            result.seconds = time.monotonic() - started
            self.assertEqual(os.listdir(tmp), [], "the grader left files behind")
            time.sleep(0.05)  # a killed process may take a moment to be gone from /proc
            left = leftovers(tmp)
            for pid, _ in left:
                os.kill(pid, signal.SIGKILL)
            self.assertEqual(left, [], "processes left running")
        if status is not None:
            self.assertEqual(result.returncode, status, result.stdout + result.stderr)
        return result

    def json_of(self, *args, status=None, timeout=GRADER_TIMEOUT):
        with tempfile.NamedTemporaryFile("r", suffix=".json") as report:
            self.grade("--json", report.name, *args, status=status, timeout=timeout)
            data = json.load(report)
        jsonschema.validate(data, SCHEMA)
        # Every finding says the part of the program it is in, but a program not graded.
        for program in data["programs"]:
            for finding in program["findings"] + [f for r in program["runs"] for f in r["findings"]]:
                if finding["id"] != "not-graded":
                    self.assertIn("part", finding, (program["name"], finding))
        return data


def ids(program):
    return sorted(f["id"] for f in program["findings"])


def parts(program):
    return sorted({f["part"] for f in program["findings"]})


class Learners(Grader):
    """Each learner of the fixture, named after its mistake, is graded to that mistake."""

    @classmethod
    def setUpClass(cls):
        cls.files = {}
        with tempfile.TemporaryDirectory() as out:
            paths = {kind: os.path.join(out, "report." + kind) for kind in ("json", "csv", "xml")}
            grader = Grader()
            grader.grade("--class", "--json", paths["json"], "--csv", paths["csv"],
                         "--junit", paths["xml"], str(HERE / "learners"), status=1)
            for kind, path in paths.items():
                cls.files[kind] = pathlib.Path(path).read_text()
        cls.report = json.loads(cls.files["json"])

    def test_schema(self):
        jsonschema.validate(self.report, SCHEMA)

    def test_each_learner_graded_to_its_mistake(self):
        programs = {pathlib.Path(p["name"]).stem: p for p in self.report["programs"]}
        self.assertEqual(len(programs), len(list((HERE / "learners").glob("*.c"))))
        for name, program in programs.items():
            with self.subTest(name):
                if name.startswith("exact-"):
                    self.assertEqual(program["verdict"], "exact")
                    self.assertEqual(program["findings"], [])
                elif name == "texts-and-float-arithmetic":
                    # A blank missing in every trace line hides no numeric mistake.
                    self.assertEqual(ids(program), ["float-arithmetic", "texts"])
                    texts = next(f for f in program["findings"] if f["id"] == "texts")
                    self.assertIn("the trace line (line 3): a blank missing at column 1",
                                  texts["detail"])
                elif name == "never-ends-above-limit":
                    # The cause, and the limit that cut the run that never ended.
                    self.assertEqual(ids(program), [name, "output-limit"])
                else:
                    self.assertEqual(program["verdict"], "not-exact")
                    self.assertEqual(ids(program), [name])

    def test_where_a_mistake_first_shows(self):
        programs = {pathlib.Path(p["name"]).stem: p for p in self.report["programs"]}
        for name, input_, step in [("float-arithmetic", "547", 23),
                                   ("sign-test-strict", "0.25", 1),
                                   ("sign-of-fm-only", "-4", 1),
                                   ("never-ends-above-limit", "5000000", None)]:
            with self.subTest(name):
                finding = programs[name]["findings"][0]
                self.assertEqual(finding["input"], input_)
                self.assertEqual(finding.get("step"), step)
                self.assertEqual(finding["link"],
                                 "index.html#" + input_ + (f"@{step}" if step else ""))

    def test_csv(self):
        rows = list(csv.DictReader(io.StringIO(self.files["csv"])))
        self.assertEqual(len(rows), len(self.report["programs"]))
        for row, program in zip(rows, self.report["programs"]):
            self.assertEqual(row["program"], program["name"])
            self.assertEqual(int(row["score"]), program["score"])
            self.assertEqual(row["findings"].split(), [f["id"] for f in program["findings"]])

    def test_junit(self):
        root = ET.fromstring(self.files["xml"])
        self.assertEqual(root.tag, "testsuites")
        suites = root.findall("testsuite")
        self.assertEqual(len(suites), len(self.report["programs"]))
        for suite, program in zip(suites, self.report["programs"]):
            cases = suite.findall("testcase")
            names = [c.get("name") for c in cases]
            self.assertEqual(len(set(names)), len(names), "testcase names must be unique")
            failed = [c for c in cases if c.find("failure") is not None]
            self.assertEqual(len(failed), program["max_score"] - program["score"])
            self.assertEqual(int(suite.get("failures")), len(failed))
            for case in failed:
                self.assertTrue(case.find("failure").text)


class Programs(Grader):
    def test_wortel_itself_is_exact(self):
        result = self.grade(*WORTEL_LIMITS, WORTEL, status=0)
        self.assertIn("verdict: exact", result.stdout)
        self.assertIn("score: 5 of 5 inputs exact", result.stdout)

    def test_python_learner(self):
        data = self.json_of(shutil.which("python3"), str(HERE / "learner.py"), status=1)
        self.assertEqual(ids(data["programs"][0]), ["double-variables"])

    def test_gradescope(self):
        with tempfile.NamedTemporaryFile("r", suffix=".json") as results:
            self.grade("--gradescope", results.name, str(HERE / "learners" / "float-arithmetic.c"),
                       status=1)
            data = json.load(results)
        self.assertEqual((data["score"], data["max_score"]), (4, 5))
        self.assertEqual(len(data["tests"]), 5)
        for test in data["tests"]:
            self.assertEqual(set(test), {"name", "score", "max_score", "status", "output"})
            self.assertEqual(test["status"], "passed" if test["score"] == 1 else "failed")
        self.assertIn("float-arithmetic", data["output"])

    def test_nan_spelled_with_its_sign(self):
        # +infinity's uncertainty is a NaN that x86 makes with its sign bit set: a correct C
        # program prints -nan there, which is how "%f" may spell it.
        result = self.grade("--only", "--input", "inf", "--input", "nan",
                            str(HERE / "learners" / "exact-plain.c"), status=0)
        self.assertIn("verdict: exact", result.stdout)

    def test_texts_in_words(self):
        with tempfile.TemporaryDirectory() as tmp:
            source = pathlib.Path(tmp) / "words.c"
            source.write_text(
                '#include <stdio.h>\n'
                'int main(void) { float w; printf(" geef de wortel  \\n"); scanf(" %f", &w);\n'
                '  printf(" we lossen op: x^2 - %f = 0  \\n", w); printf("debug\\n");\n'
                '  return 0; }\n')
            data = self.json_of("--only", "--input", "2", str(source), status=1)
        details = [f["detail"] for f in data["programs"][0]["runs"][0]["findings"]
                   if f["id"] in ("texts", "cut-off")]
        for expected in ["the prompt line (line 1): expected «wortelsq», got «wortel» at column 10",
                         "the equation line (line 2): a blank too many at column 25",
                         "a line of its own (line 3): «debug⏎»",
                         "the output is cut off: it ends after line 3: the result line and the "
                         "pause prompt are missing"]:
            self.assertTrue(any(d.startswith(expected) for d in details), (expected, details))

    def test_inputs_that_tell_two_mistakes_not_apart(self):
        # On 0.25 alone the last xm is xl: the first of the catalogue's order is named, and the
        # other said.
        data = self.json_of("--only", "--input", "0.25", str(HERE / "learners" / "wortel-last-xm.c"),
                            status=1)
        [finding] = data["programs"][0]["findings"]
        self.assertEqual((finding["id"], finding["part"]), ("wortel-last-xm", "result"))
        self.assertIn("On these inputs wortel-is-xl prints the same.", finding["detail"])

    def test_program_that_stops_early(self):
        # The mistake its lines show is named, and the output said to end early, once.
        with tempfile.TemporaryDirectory() as tmp:
            source = pathlib.Path(tmp) / "early.c"
            source.write_text((HERE / "learners" / "no-raise-below-1.c").read_text().replace(
                '        printf(" xl xr %f %f\\n", xl, xr);\n',
                '        printf(" xl xr %f %f\\n", xl, xr);\n        if (xr - xl < 0.1f) return 0;\n'))
            data = self.json_of("--only", "--input", "0.25", str(source), status=1)
        program = data["programs"][0]
        self.assertEqual(ids(program), ["cut-off", "no-raise-below-1"])
        cut = next(f for f in program["findings"] if f["id"] == "cut-off")
        self.assertEqual(cut["detail"], "the output is cut off: it ends after line 4 (trace line 2): "
                         "the result line and the pause prompt are missing")

    def test_inputs_added_and_dutch(self):
        result = self.grade("--lang", "nl", "--input", "2", "--input", "1000.1",
                            str(HERE / "learners" / "double-variables.c"), status=1)
        self.assertIn("oordeel:", result.stdout)
        self.assertIn("1000.1", result.stdout)
        self.assertIn("score: 3 van 6 invoer exact", result.stdout)


# The tables of learners' programs (tests/grade/edits/README.txt): single edits of an answer,
# pairs of them, and whole programs in other styles, written by someone who did not know the
# grader, with the parts in which each differs, graded on the grader's own inputs. Programs
# that never end are cut soon: 2 s (a run takes 2 ms) or 64 KiB of output.
TABLE_LIMITS = ["--time-limit", "2", "--output-limit", "65536"]


def apply(text, edit):
    assert text.count(edit["find"]) == 1, edit["id"]
    return text.replace(edit["find"], edit["replace"])


class Tables(Grader):
    """Each edit, pair and program of the tables graded with the parts it differs in, and with
    the catalogue's mistake where the table names one; no verdict empty, no unknown alone."""

    @classmethod
    def setUpClass(cls):
        edits = json.loads((HERE / "edits" / "edits.json").read_text())
        by_id = {e["id"]: e for e in edits}
        pairs = json.loads((HERE / "edits" / "pairs.json").read_text())
        cls.tables = {"edits": {}, "pairs": {}, "programs": {}}
        cls.reports = {}
        with tempfile.TemporaryDirectory() as tmp:
            folders = {".c": pathlib.Path(tmp, "c"), ".py": pathlib.Path(tmp, "py")}
            for folder in folders.values():
                folder.mkdir()
            table = [([e], e) for e in edits] + [([by_id[i] for i in p["edits"]], p) for p in pairs]
            for applied, entry in table:
                source = HERE / "edits" / applied[0]["file"]
                text = source.read_text()
                for edit in applied:
                    text = apply(text, edit)
                name = "+".join(e["id"] for e in applied) + source.suffix
                (folders[source.suffix] / name).write_text(text)
                cls.tables["pairs" if len(applied) == 2 else "edits"][name] = entry
            grader = Grader()
            runs = [[str(folders[".c"])], ["--with", sys.executable, str(folders[".py"])]]
            for folder in ("styles", "class"):
                expected = json.loads((HERE / folder / "expected.json").read_text())
                cls.tables["programs"].update(expected)
                files = [HERE / folder / name for name in expected]
                runs.append([str(f) for f in files if f.suffix != ".py"])
                runs.append(["--with", sys.executable, *[str(f) for f in files if f.suffix == ".py"]])
            for args in runs:
                for program in grader.json_of("--class", "--no-bwrap", *TABLE_LIMITS, *args,
                                              timeout=TABLE_TIMEOUT)["programs"]:
                    cls.reports[pathlib.Path(program["name"]).name] = program

    def check(self, name, entry):
        program = self.reports[name]
        want = entry.get("graded", entry["parts"])
        exact = entry.get("graded_exact", entry.get("exact", not want))
        self.assertEqual(parts(program), sorted(set(want)), (name, program["findings"]))
        self.assertEqual(program["verdict"] == "exact", exact, name)
        # The catalogue's mistakes named, and no other.
        own = {"texts", "format", "cut-off", "exit-status", "crash", "unknown", "time-limit",
               "output-limit", "memory-limit", "process-limit"}
        self.assertEqual([i for i in ids(program) if i not in own],
                         sorted(entry.get("mistakes", [])), name)
        # A verdict that is not exact says why, and an unknown says its part and step.
        if not exact:
            self.assertTrue(program["findings"], name)
        for finding in program["findings"]:
            if finding["id"] == "unknown":
                self.assertIn("input", finding, name)

    def check_table(self, table):
        self.assertTrue(self.tables[table])
        for name, entry in self.tables[table].items():
            with self.subTest(name):
                self.check(name, entry)

    def test_single_edits(self):
        self.check_table("edits")

    def test_pairs(self):
        self.check_table("pairs")

    def test_styles_and_class(self):
        self.check_table("programs")


# Hostile programs: what each is reported as. Each ends the grader within its own limit.
HOSTILE = [
    ("spin", "time-limit"),
    ("sleep", "time-limit"),
    ("flood", "output-limit"),
    ("crash", "crash"),
    ("escape", None),  # ends at once; its children are killed
    ("memory", "memory-limit"),
    ("closed", "time-limit"),
    ("bytes", "texts"),  # reports that are still valid JSON and XML, and short
    ("cut", "time-limit"),  # cut in the middle of a line: judged on its whole lines
]


class Hostile(Grader):
    def check(self, *confinement):
        for name, finding in HOSTILE:
            with self.subTest(name, confinement=confinement):
                data = self.json_of(*confinement, *HOSTILE_LIMITS, "--only", "--input", "2",
                                    str(HERE / "hostile" / (name + ".c")), status=1)
                run = data["programs"][0]["runs"][0]
                if finding:
                    self.assertIn(finding, [f["id"] for f in run["findings"]])
                self.assertNotIn("never-ends-above-limit", ids(data["programs"][0]))
                if name == "cut":
                    # Its three steps are right; what the cut removed is the limit's, once.
                    self.assertEqual([(f["id"], f["part"]) for f in run["findings"]],
                                     [("time-limit", "limit")], run)
                    self.assertIn("it ends after line 5 (trace line 3): the result line and the "
                                  "pause prompt are missing", run["findings"][0]["detail"])

    def test_unconfined(self):
        self.check("--no-bwrap")

    def test_any_bytes_in_valid_reports(self):
        with tempfile.TemporaryDirectory() as tmp:
            xml = pathlib.Path(tmp) / "report.xml"
            data = self.json_of("--junit", str(xml), "--no-bwrap", "--only", "--input", "2",
                                str(HERE / "hostile" / "bytes.c"), status=1)
            ET.parse(xml)  # well-formed, whatever the program wrote
        run = data["programs"][0]["runs"][0]
        self.assertIn("\\xff\\xfe", run["first_difference"]["got"])
        self.assertLess(len(json.dumps(data)), 20000, "a long line is shown cut")

    def test_file_name_not_utf8(self):
        # A name in Latin-1, as an old archive may give it: the reports say U+FFFD for its byte.
        with tempfile.TemporaryDirectory() as tmp:
            source = pathlib.Path(tmp) / os.fsdecode(b"l\xe9arner.c")
            source.write_text("int main(void) { return }\n")  # its name in the compiler's errors
            xml = pathlib.Path(tmp) / "report.xml"
            data = self.json_of("--junit", str(xml), "--class", str(source), status=2)
            ET.parse(xml)
        self.assertIn("l\ufffdarner.c", data["programs"][0]["name"])

    @unittest.skipUnless(bubblewrap_works(), "bubblewrap is not installed or cannot confine here")
    def test_in_bubblewrap(self):
        data = self.json_of(*WORTEL_LIMITS, "--only", "--input", "2", WORTEL, status=0)
        self.assertTrue(data["confined"], data["confinement"])
        self.check()


class BadInput(Grader):
    def test_refused(self):
        with tempfile.TemporaryDirectory() as tmp:
            folder = pathlib.Path(tmp)
            (folder / "empty").mkdir()
            (folder / "text.txt").write_text("not a program\n")
            (folder / "broken.c").write_text("int main(void) { return }\n")
            for args, message in [
                (["missing-program"], "no such file"),
                ([str(folder)], "is a folder"),
                ([str(folder / "text.txt")], "not executable"),
                ([str(folder / "broken.c")], "does not compile"),
                (["--frobnicate", WORTEL], "unknown option"),
                (["--jobs", "0", WORTEL], "bad value"),
                (["--class", str(folder / "empty")], "empty folder"),
                (["--input", "twee", WORTEL], "not a number"),
                ([], "no program"),
            ]:
                with self.subTest(args=args):
                    result = self.grade(*args, status=2)
                    self.assertIn(message, result.stdout + result.stderr)

    def test_compiler_errors_shown(self):
        with tempfile.TemporaryDirectory() as tmp:
            source = pathlib.Path(tmp) / "broken.c"
            source.write_text("int main(void) { return }\n")
            result = self.grade(str(source), status=2)
            self.assertIn("cc -std=c11 -O2", result.stdout)
            self.assertIn("error", result.stdout)


if __name__ == "__main__":
    GRADER, WORTEL = sys.argv[1], sys.argv[2]
    WORTEL_LIMITS = ["--memory-limit", "0"] if sys.argv[3] == "1" else []
    SCHEMA = json.loads((SOURCE / "grade" / "report.schema.json").read_text())
    unittest.main(argv=[sys.argv[0], *sys.argv[4:]], verbosity=2)
