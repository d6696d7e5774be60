"""wortel-grade end to end: learners' programs graded to their mistakes, the class's summary
and its page, a class of many languages, hostile programs reported and ended, runaway
processes held to the cap (only ever under an outer limit of the test's own), the reports
parsed back, bad input refused.

    grade_test.py WORTEL_GRADE WORTEL SANITIZED [unittest options]

SANITIZED is 1 when WORTEL is built with AddressSanitizer, which reserves terabytes of
address space: it is then graded without a memory cap.

Every run of the grader gets a private temporary directory (TMPDIR), which must be empty
once it has ended, and a bound on its own time; after each, no process that the graded
program started may be left running.
"""
import base64
import csv
import hashlib
import html.parser
import io
import json
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import unittest.mock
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
                            "--tmpfs", "/dev/shm", "--remount-ro", "/dev", "--proc", "/proc",
                            "--tmpfs", "/tmp", "true"],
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


class Page(html.parser.HTMLParser):
    """What the class's page holds: its policy, its inline style and script, every attribute
    that could load something, its bars and its programs' rows."""

    def __init__(self, text):
        super().__init__(convert_charrefs=True)
        self.policy = None
        self.lang = None
        self.inline = {"style": [], "script": []}
        self.loads = []
        self.bars = []  # (finding, data-count, the count it shows)
        self.rows = []  # each program's data- attributes
        self._in = None
        self._bar = None
        self.feed(text)

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "html":
            self.lang = a.get("lang")
        if tag == "meta" and a.get("http-equiv") == "Content-Security-Policy":
            self.policy = a["content"]
        if tag in self.inline:
            self._in = tag
            self.inline[tag].append("")
        for name in ("src", "srcset", "data", "action", "formaction"):
            if name in a:
                self.loads.append((tag, name, a[name]))
        if tag == "link" or (tag == "a" and "//" in a.get("href", "")):
            self.loads.append((tag, "href", a.get("href")))
        if tag == "button" and "bar" in a.get("class", "").split():
            self._bar = [a["data-finding"], int(a["data-count"]), ""]
        if tag == "span" and self._bar is not None and a.get("class") == "count":
            self._in = "count"
        if tag == "tbody" and "data-findings" in a:
            self.rows.append(a)

    def handle_endtag(self, tag):
        if tag in self.inline or (tag == "span" and self._in == "count"):
            self._in = None
        if tag == "button" and self._bar is not None:
            self.bars.append(tuple(self._bar))
            self._bar = None

    def handle_data(self, data):
        if self._in in self.inline:
            self.inline[self._in][-1] += data
        elif self._in == "count":
            self._bar[2] += data


def csp_source(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def key(finding):
    """A finding as the class's page names it: its id, and its part after a slash where the id
    does not say it already."""
    part = finding.get("part", "")
    return finding["id"] + ("/" + part if part and part != finding["id"] else "")


def parts(program):
    return sorted({f["part"] for f in program["findings"]})


class Learners(Grader):
    """Each learner of the fixture, named after its mistake, is graded to that mistake."""

    @classmethod
    def setUpClass(cls):
        cls.files = {}
        with tempfile.TemporaryDirectory() as out:
            paths = {kind: os.path.join(out, "report." + kind)
                     for kind in ("json", "csv", "xml", "html")}
            grader = Grader()
            cls.terminal = grader.grade("--class", "--json", paths["json"], "--csv", paths["csv"],
                                        "--junit", paths["xml"], "--html", paths["html"],
                                        "--feedback", os.path.join(out, "feedback"),
                                        str(HERE / "learners"), status=1).stdout
            for kind, path in paths.items():
                cls.files[kind] = pathlib.Path(path).read_text()
            cls.feedback = {f.name: f.read_text() for f in pathlib.Path(out, "feedback").iterdir()}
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

    def test_summary(self):
        # Counted again here from each program's verdict and findings.
        programs = self.report["programs"]
        summary = self.report["summary"]
        verdicts = [p["verdict"] for p in programs]
        self.assertEqual(summary["programs"], len(programs))
        self.assertEqual((summary["exact"], summary["not_exact"], summary["not_graded"]),
                         (verdicts.count("exact"), verdicts.count("not-exact"), []))
        having = {}
        for p in programs:
            for f in p["findings"]:
                having.setdefault(f["id"], []).append(p["name"])
        self.assertEqual({f["id"]: f["names"] for f in summary["findings"]}, having)
        counts = [f["programs"] for f in summary["findings"]]
        self.assertEqual(counts, sorted(counts, reverse=True), "the most common first")
        self.assertEqual([f["programs"] for f in summary["findings"]],
                         [len(f["names"]) for f in summary["findings"]])
        first = {f["id"]: f.get("input") for f in summary["findings"]}
        self.assertEqual(first["float-arithmetic"], "547")
        self.assertEqual(first["texts"], "0.25")
        self.assertEqual(first["sign-of-fm-only"], "-4")

    def test_summary_ends_the_terminal_report(self):
        lines = self.terminal.splitlines()
        at = next(i for i, line in enumerate(lines) if line.startswith("class: "))
        self.assertEqual(lines[at], "class: 13 programs: 2 exact, 11 not exact, 0 not graded")
        self.assertEqual(len(lines) - at - 2, len(self.report["summary"]["findings"]))
        self.assertRegex(lines[at + 2], r"^ +2 \(15%\) +float-arithmetic \(arithmetic\) +first at 547: .*"
                         r"float-arithmetic\.c, .*texts-and-float-arithmetic\.c$")

    def test_page(self):
        page = Page(self.files["html"])
        self.assertEqual(page.lang, "en")
        self.assertEqual(page.loads, [], "the page loads nothing")
        # Only its own style sheet and script, each allowed by its hash.
        self.assertEqual((len(page.inline["style"]), len(page.inline["script"])), (1, 1))
        policy = dict(d.strip().split(" ", 1) for d in page.policy.split(";"))
        self.assertEqual(policy["default-src"], "'none'")
        self.assertEqual(policy["style-src"], csp_source(page.inline["style"][0]))
        self.assertEqual(policy["script-src"], csp_source(page.inline["script"][0]))
        # A bar per finding of the summary, with its count, and every program a row.
        summary = self.report["summary"]
        self.assertEqual([(b[0], b[1]) for b in page.bars],
                         [(key(f), f["programs"]) for f in summary["findings"]])
        for finding, count, shown in page.bars:
            self.assertTrue(shown.startswith(f"{count} program"), (finding, shown))
        self.assertEqual([r["data-name"] for r in page.rows], [p["name"] for p in self.report["programs"]])
        for row, program in zip(page.rows, self.report["programs"]):
            self.assertEqual(row["data-findings"].split(), [key(f) for f in program["findings"]])

    def test_feedback(self):
        # A file for each program, named after it, with every input and the first lines that differ.
        self.assertEqual(sorted(self.feedback),
                         sorted(pathlib.Path(p["name"]).name + ".txt" for p in self.report["programs"]))
        text = self.feedback["float-arithmetic.c.txt"]
        for expected in ["float-arithmetic (arithmetic): x*x rounded to float",
                         "first shows at 547, step 23: index.html#547@23",
                         "input 0.25: exact", "input 547: not exact",
                         "line 25, expected: «·xl·xr·23.388031·23.388098⏎»",
                         "line 25, got:      «·xl·xr·23.387966·23.388031⏎»",
                         "on the page: index.html#547@23", "input -4: exact"]:
            self.assertIn(expected, text)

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

    def test_class_line_says_each_finding_once(self):
        # Two text slips in one program: the class's line names "texts" once, with the count.
        source = (HERE / "learners" / "exact-plain.c").read_text()
        source = source.replace('" xl xr %f', '"xl xr %f').replace('" wortel = ', '"wortel = ')
        with tempfile.TemporaryDirectory() as out:
            (pathlib.Path(out) / "twice.c").write_text(source)
            line = self.grade("--class", out, status=1).stdout.splitlines()[0]
        self.assertRegex(line, r"twice\.c +0/5 +texts \(2\)$")


class MixedClass(Grader):
    """A class as teachers hand it in (tests/grade/mixed): C, C++, Python, an executable script,
    Octave, a Python file that does not run, and a note that is no program."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.folder = pathlib.Path(self.tmp.name) / "klas"
        shutil.copytree(HERE / "mixed", self.folder)
        (self.folder / "dewi").chmod(0o755)
        (self.folder / ".DS_Store").write_bytes(b"\0\0\0\1Bud1")  # a folder copied from a Mac

    def programs(self, data):
        return {pathlib.Path(p["name"]).name: p for p in data["programs"]}

    def test_each_file_by_its_kind(self):
        result = self.grade("--class", "--json", "-", str(self.folder), status=2)
        data = json.loads(result.stdout)  # the report alone on standard output
        jsonschema.validate(data, SCHEMA)
        programs = self.programs(data)
        self.assertEqual(programs["anna.c"]["verdict"], "exact")
        self.assertEqual(ids(programs["bram.cpp"]), ["wortel-last-xm"])
        self.assertIn("c++", programs["bram.cpp"]["compile"]["command"])
        for name in ("chris.py", "dewi"):
            self.assertEqual(ids(programs[name]), ["double-variables"], name)
        self.assertEqual(programs["chris.py"]["command"][0], "python3")
        self.assertEqual(programs["eva.py"]["verdict"], "not-exact")
        self.assertEqual(programs["notes.txt"]["verdict"], "not-graded")
        self.assertIn("--with COMMAND", programs["notes.txt"]["findings"][0]["detail"])
        if not shutil.which("octave"):
            self.assertIn("needs octave", programs["fenna.m"]["findings"][0]["detail"])
        # The terminal's report went to standard error, the summary last.
        self.assertIn("bram.cpp", result.stderr)
        self.assertIn("class: 7 programs: 1 exact, 4 not exact, 2 not graded", result.stderr)
        self.assertIn("  not graded: " + str(self.folder / "notes.txt"), result.stderr)

    def test_with_for_the_other_files(self):
        # --with runs the files of no kind known; the sources are still compiled.
        data = json.loads(self.grade("--class", "--with", "python3", "--json", "-",
                                     str(self.folder), status=2).stdout)
        programs = self.programs(data)
        self.assertEqual(programs["notes.txt"]["command"][0], "python3")
        self.assertNotEqual(programs["notes.txt"]["verdict"], "not-graded")
        self.assertEqual(programs["anna.c"]["verdict"], "exact")
        self.assertEqual(ids(programs["bram.cpp"]), ["wortel-last-xm"])

    def test_standard_error_in_every_report(self):
        anna = str(self.folder / "anna.c")
        eva = str(self.folder / "eva.py")
        data = json.loads(self.grade("--json", "-", "--only", "--input", "2", anna, status=0).stdout)
        self.assertEqual(data["programs"][0]["runs"][0]["standard_error"], "debug: wortelsq = 2.000000\n")
        terminal = self.grade("--only", "--input", "2", eva, status=1).stdout
        self.assertIn("standard error, on every input:", terminal)
        self.assertIn("SyntaxError", terminal)
        junit = ET.fromstring(self.grade("--junit", "-", "--only", "--input", "2", eva, status=1).stdout)
        self.assertIn("SyntaxError", junit.find(".//testcase/system-err").text)
        rows = list(csv.DictReader(io.StringIO(
            self.grade("--class", "--csv", "-", anna, eva, status=1).stdout)))
        self.assertEqual(rows[0]["standard_error"], "debug: wortelsq = 0.250000")
        self.assertIn("SyntaxError", rows[1]["standard_error"])
        results = json.loads(self.grade("--gradescope", "-", "--only", "--input", "2", eva, status=1).stdout)
        self.assertIn("SyntaxError", results["tests"][0]["output"])
        with tempfile.TemporaryDirectory() as out:
            self.grade("--class", "--feedback", out, "--html", os.path.join(out, "class.html"),
                       anna, eva, status=1)
            self.assertIn("SyntaxError", (pathlib.Path(out) / "eva.py.txt").read_text())
            self.assertIn("debug: wortelsq = ", (pathlib.Path(out) / "class.html").read_text())

    def test_each_report_alone_on_standard_output(self):
        anna = str(self.folder / "anna.c")
        readers = {"--json": json.loads, "--csv": lambda t: list(csv.reader(io.StringIO(t))),
                   "--junit": ET.fromstring, "--html": Page, "--gradescope": json.loads}
        for option, read in readers.items():
            with self.subTest(option):
                result = self.grade(option, "-", "--only", "--input", "2", anna, status=0)
                read(result.stdout)
                self.assertTrue(result.stdout.startswith(("{", "program,", "<?xml", "<!DOCTYPE")))
                self.assertIn("verdict: exact", result.stderr)

    def test_feedback_named_apart(self):
        # Two programs of the same name in two folders: each file named by its path.
        other = pathlib.Path(self.tmp.name) / "other"
        other.mkdir()
        shutil.copy(self.folder / "anna.c", other / "anna.c")
        out = pathlib.Path(self.tmp.name) / "feedback"
        self.grade("--class", "--lang", "nl", "--feedback", str(out), str(self.folder / "anna.c"),
                   str(other / "anna.c"), status=0)
        files = sorted(f.name for f in out.iterdir())
        self.assertEqual(len(files), 2)
        self.assertTrue(all(f.endswith("_anna.c.txt") for f in files), files)
        self.assertIn("invoer 547: exact", (out / files[0]).read_text())

    def test_dutch_page(self):
        page = Page(self.grade("--class", "--lang", "nl", "--html", "-", str(self.folder / "anna.c"),
                               str(self.folder / "bram.cpp"), status=1).stdout)
        self.assertEqual(page.lang, "nl")
        self.assertEqual(page.bars, [("wortel-last-xm/result", 1, "1 programma, 50%")])


class Programs(Grader):
    def test_why_bubblewrap_cannot_confine(self):
        # A bwrap that cannot make its namespaces: the report says its own words once, or that
        # it said nothing.
        for says, shown in [("bwrap: No permissions to create a new namespace",
                              "(bwrap cannot confine here: bwrap: No permissions to create a new namespace)"),
                            ("", "(bwrap cannot confine here: bwrap ended before the runs, saying nothing)")]:
            with self.subTest(says=says), tempfile.TemporaryDirectory() as tools:
                fake = pathlib.Path(tools) / "bwrap"
                fake.write_text(f"#!/bin/sh\necho '{says}' >&2\nexit 1\n" if says else "#!/bin/sh\nexit 1\n")
                fake.chmod(0o755)
                path = tools + os.pathsep + os.environ["PATH"]
                with unittest.mock.patch.dict(os.environ, {"PATH": path}):
                    result = self.grade(*WORTEL_LIMITS, WORTEL, status=0)
                self.assertIn("runs: UNCONFINED " + shown + ": only the limits apply", result.stdout)

    def test_named_by_the_file_graded(self):
        for python in ("python3", shutil.which("python3")):
            result = self.grade(python, str(HERE / "learner.py"), status=1)
            self.assertEqual(result.stdout.splitlines()[0], "wortel-grade: " + str(HERE / "learner.py"))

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
        refused = entry.get("refused_by_some_compilers")
        if refused and program["verdict"] == "not-graded":
            # A compiler that makes the learner's warning an error (GCC 14 makes a return with
            # a value in a void function one) refuses the program: not graded, saying why.
            self.assertEqual(ids(program), ["not-graded"], name)
            errors = [line for line in program["compile"]["output"].splitlines()
                      if "error" in line and refused in line]
            self.assertTrue(errors, (name, program["compile"]["output"]))
            return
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
    ("errors", "texts"),  # floods its standard error: its start is kept, and it ends at once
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

    def test_standard_error_kept_short_and_safe(self):
        data = self.json_of("--no-bwrap", *HOSTILE_LIMITS, "--only", "--input", "2",
                            str(HERE / "hostile" / "errors.c"), status=1)
        run = data["programs"][0]["runs"][0]
        self.assertTrue(run["standard_error_cut"])
        self.assertLessEqual(len(run["standard_error"].encode()), 2048)
        self.assertNotIn("time-limit", [f["id"] for f in run["findings"]])
        # On the terminal its escape sequences are shown, not sent.
        terminal = self.grade("--no-bwrap", *HOSTILE_LIMITS, "--only", "--input", "2",
                              str(HERE / "hostile" / "errors.c"), status=1).stdout
        self.assertIn("\\x1b]0;title\\x07 \\x9b starts here", terminal)
        self.assertNotIn("\x1b", terminal)
        self.assertNotIn("\x9b", terminal)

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
    def test_runs_in_one_sandbox_start_alike(self):
        # With one job, a program's runs are made one after the other in one sandbox.
        data = self.json_of("--jobs", "1", "--only", "--input", "2", "--input", "3",
                            str(HERE / "hostile" / "remember.c"), status=1)
        for run in data["programs"][0]["runs"]:
            self.assertNotIn("found\u00b7", " ".join(f["detail"] for f in run["findings"]))

    @unittest.skipUnless(bubblewrap_works(), "bubblewrap is not installed or cannot confine here")
    def test_in_bubblewrap(self):
        data = self.json_of(*WORTEL_LIMITS, "--only", "--input", "2", WORTEL, status=0)
        self.assertTrue(data["confined"], data["confinement"])
        self.check()


# Programs that start processes or threads without end, and one with 30 processes that sleep,
# each graded only under an outer limit of the test's own around the grader and all it starts,
# so that a grader that fails to cap them cannot take this shared machine down: as root, a
# control group of OUTER_TASKS; as a user, RLIMIT_NPROC of OUTER_TASKS more than the user has
# (for a user id of the test's own, which no other process has: the limit counts these alone).
# The grader's cap by default, under which the 30 stay, and a smaller one that they reach.
PROCESS_CAP = 64
SMALL_CAP = 20
OUTER_TASKS = 300
PROCESS_CLASS = [("forkbomb", "process-limit"), ("threads", "process-limit"),
                 ("children", "time-limit")]
PROCESS_LIMITS = ["--time-limit", "1", "--cpu-limit", "1", "--memory-limit", "64",
                  "--output-limit", "65536", "--only", "--input", "2"]

# Runs a command with RLIMIT_NPROC of N (prlimit, of util-linux), or in the control group
# whose cgroup.procs is PROCS.
def with_nproc(n):
    return ["prlimit", "--nproc=%d:%d" % (n, n), "--"]


def in_group(procs):
    return ["sh", "-c", 'echo $$ >"$0" && exec "$@"', procs]


def user_tasks(uid):
    """The tasks (threads) of every process whose real user is `uid`: what RLIMIT_NPROC
    counts."""
    tasks = 0
    for proc in pathlib.Path("/proc").iterdir():
        try:
            status = (proc / "status").read_text()
        except OSError:
            continue
        fields = dict(line.split(":", 1) for line in status.splitlines() if ":" in line)
        if int(fields["Uid"].split()[0]) == uid:
            tasks += int(fields["Threads"])
    return tasks


def control_group_folders():
    """Where the grader makes its control groups, as it finds them (cgroup v2 first): beside
    this process's own group in v2, below it in v1's pids hierarchy."""
    paths = {}
    for line in pathlib.Path("/proc/self/cgroup").read_text().splitlines():
        hierarchy, controllers, path = line.split(":", 2)
        if hierarchy == "0" and not controllers:
            paths["cgroup2"] = path
        elif "pids" in controllers.split(","):
            paths["cgroup"] = path
    folders = []
    for line in pathlib.Path("/proc/self/mountinfo").read_text().splitlines():
        left, right = line.split(" - ", 1)
        root, point = left.split()[3:5]
        kind, _, options = right.split()[:3]
        path = paths.get(kind)
        if path is None or not path.startswith(root) or (kind == "cgroup" and
                                                          "pids" not in options.split(",")):
            continue
        own = os.path.normpath(point + "/" + path[len(root):])
        if kind == "cgroup2" and own != point:
            own = os.path.dirname(own)
        folders.insert(0 if kind == "cgroup2" else len(folders), (own, kind == "cgroup2"))
    return folders


class OuterGroup:
    """A control group of the test's own with a pids limit of `tasks`, made where the grader
    makes its groups, so that the grader's are inside it: the grader joins `procs` (in v2, a
    group of its own below, since a v2 group with processes of its own has no controllers for
    the groups below it). `path` is None where the test may make none."""

    def __init__(self, tasks):
        self.path = self.procs = None
        for folder, v2 in control_group_folders():
            path = os.path.join(folder, "wortel-grade-test.%d" % os.getpid())
            try:
                os.mkdir(path)
            except OSError:
                continue
            try:
                pathlib.Path(path, "pids.max").write_text(str(tasks))
                leaf = path
                if v2:
                    pathlib.Path(path, "cgroup.subtree_control").write_text("+pids")
                    try:  # where there is one, so that the grader's groups have it too
                        pathlib.Path(path, "cgroup.subtree_control").write_text("+memory")
                    except OSError:
                        pass
                    leaf = os.path.join(path, "grader")
                    os.mkdir(leaf)
                self.path, self.procs = path, os.path.join(leaf, "cgroup.procs")
                return
            except OSError:
                self.remove(path)

    def left(self):
        """The groups that the grader left in it, and the processes."""
        groups = sorted(entry.name for entry in os.scandir(self.path)
                        if entry.is_dir() and entry.name != "grader")
        procs = [pathlib.Path(folder, "cgroup.procs").read_text().split()
                 for folder, _, _ in os.walk(self.path)]
        return groups, sum(procs, [])

    def peak(self):
        """The most tasks it held at once, where the kernel says (pids.peak), else None."""
        peak = pathlib.Path(self.path, "pids.peak")
        return int(peak.read_text()) if peak.exists() else None

    @staticmethod
    def remove(path):
        """Kills what is still in the group and in its groups, and removes them."""
        for folder, _, _ in os.walk(path, topdown=False):
            for pid in pathlib.Path(folder, "cgroup.procs").read_text().split():
                try:
                    os.kill(int(pid), signal.SIGKILL)
                except ProcessLookupError:
                    pass
            for _ in range(100):  # the killed may take a moment to leave it
                try:
                    os.rmdir(folder)
                    break
                except OSError:
                    time.sleep(0.01)


class PeakSampler(threading.Thread):
    """The most tasks seen at once of each program that lies under `folder`, sampled until
    stop()."""

    def __init__(self, folder):
        super().__init__()
        self.folder, self.peaks, self.done = folder, {}, threading.Event()

    def run(self):
        while not self.done.is_set():
            tasks = {}
            for proc in os.listdir("/proc"):
                try:
                    exe = os.readlink("/proc/%s/exe" % proc)
                    if exe.startswith(self.folder):
                        tasks[exe] = tasks.get(exe, 0) + len(os.listdir("/proc/%s/task" % proc))
                except (OSError, ValueError):
                    continue
            for exe, count in tasks.items():
                self.peaks[exe] = max(self.peaks.get(exe, 0), count)

    def stop(self):
        self.done.set()
        self.join()


def unprivileged_user():
    """A user id that no process has (as root), or this user's own."""
    if os.geteuid() != 0:
        return os.geteuid()
    uid = 0x7f000000 + os.getpid() % 0x100000
    while user_tasks(uid):
        uid += 1
    return uid


def user_namespace_works(uid):
    """Whether `uid` may make a user namespace here (how the grader caps its runs)."""
    as_user = dict(user=uid, group=uid, extra_groups=[]) if uid != os.geteuid() else {}
    return subprocess.run(["unshare", "--user", "--map-current-user", "true"],
                          capture_output=True, check=False, **as_user).returncode == 0


class Processes(unittest.TestCase):
    """Runaway processes and threads held to the cap, whoever grades them: root and a user,
    in bubblewrap and without."""

    def bounded(self, who, confinement, names, cap=None):
        """Grades the hostile programs `names` as a class, as `who` ("root" or "user") under
        the test's outer limit; returns the JSON report's programs by name, the report, and
        the peak of each program's tasks. Checks that nothing of them is left."""
        with tempfile.TemporaryDirectory() as tmp:
            work, bin_ = os.path.join(tmp, "work"), os.path.join(tmp, "bin")
            os.mkdir(work)
            os.mkdir(bin_)
            # The build may lie where another user cannot reach: the grader copied.
            grader = shutil.copy2(GRADER, bin_)
            sources = [shutil.copy(HERE / "hostile" / (name + ".c"), tmp) for name in names]
            report = os.path.join(tmp, "report.json")
            command = [grader, "--class", "--json", report, "--jobs", str(len(names)),
                       *PROCESS_LIMITS, *confinement, *sources]
            if cap is not None:
                command[2:2] = ["--process-limit", str(cap)]
            as_user = {}
            group = None
            if who == "root":
                group = OuterGroup(OUTER_TASKS)
                if group.path is None:
                    self.skipTest("no control group can be made here: root's fork bomb needs "
                                  "one as the test's outer limit")
                command = [*in_group(group.procs), *command]
            else:
                uid = unprivileged_user()
                if not user_namespace_works(uid):
                    self.skipTest("no user namespace can be made here")
                if uid != os.geteuid():
                    for folder, _, files in os.walk(tmp):
                        for path in [folder, *(os.path.join(folder, f) for f in files)]:
                            os.chown(path, uid, uid)
                    as_user = dict(user=uid, group=uid, extra_groups=[])
                command = [*with_nproc(user_tasks(uid) + OUTER_TASKS), *command]
            env = dict(os.environ, TMPDIR=work, LANG="C.UTF-8", HOME=tmp)
            sampler = PeakSampler(work + "/")
            sampler.start()
            try:
                result = subprocess.run(command, capture_output=True, text=True, env=env,
                                        cwd=tmp, timeout=GRADER_TIMEOUT, check=False,
                                        **as_user)
            finally:
                sampler.stop()
                if group is not None:
                    (groups_left, procs_left), peak = group.left(), group.peak()
                    OuterGroup.remove(group.path)
            self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
            time.sleep(0.05)  # a killed process may take a moment to be gone from /proc
            left = leftovers(work)
            for pid, _ in left:
                os.kill(pid, signal.SIGKILL)
            self.assertEqual(left, [], "processes left running")
            self.assertEqual(os.listdir(work), [], "the grader left files behind")
            if group is not None:
                self.assertEqual(groups_left, [], "control groups left behind")
                self.assertEqual(procs_left, [], "processes left in the test's group")
                if peak is not None:
                    # The grader, its thread for each job, and each job's guard and sandbox
                    # (bubblewrap, its init and the guard inside).
                    own = 1 + len(names) * 5
                    self.assertLessEqual(peak, own + len(names) * (cap or PROCESS_CAP))
            data = json.loads(pathlib.Path(report).read_text())
        jsonschema.validate(data, SCHEMA)
        programs = {pathlib.Path(p["name"]).stem: p for p in data["programs"]}
        peaks = {pathlib.Path(exe).name: peak for exe, peak in sampler.peaks.items()}
        # The class's programs are compiled as program-0, program-1, ... in their order.
        by_name = {name: peaks.get("program-%d" % i, 0) for i, name in enumerate(names)}
        return programs, data, by_name

    def check(self, who, *confinement):
        if confinement == () and not bubblewrap_works():
            self.skipTest("bubblewrap is not installed or cannot confine here")
        names = [name for name, _ in PROCESS_CLASS]
        programs, data, peaks = self.bounded(who, confinement, names)
        self.assertIn("at most %d processes and threads a run" % PROCESS_CAP,
                      data["confinement"])
        for name, finding in PROCESS_CLASS:
            with self.subTest(name, who=who, confinement=confinement):
                run = programs[name]["runs"][0]
                found = {f["id"]: f["detail"] for f in run["findings"]}
                self.assertIn(finding, found)
                self.assertLessEqual(peaks[name], PROCESS_CAP)
                if finding == "process-limit":
                    self.assertNotIn("time-limit", found)
                    self.assertIn("reached %d processes and threads" % PROCESS_CAP,
                                  found[finding])
                else:
                    self.assertNotIn("process-limit", found)
        # The 30 sleeping children reach a smaller cap.
        programs, _, peaks = self.bounded(who, confinement, ["children"], cap=SMALL_CAP)
        found = {f["id"]: f["detail"] for f in programs["children"]["runs"][0]["findings"]}
        self.assertIn("reached %d processes and threads" % SMALL_CAP, found["process-limit"])
        self.assertLessEqual(peaks["children"], SMALL_CAP)

    @unittest.skipUnless(os.geteuid() == 0, "not root")
    def test_root_memory_as_a_whole(self):
        # Where a control group holds a run's memory as a whole (cgroup v2's memory controller):
        # eight processes within the cap each but over it together.
        with tempfile.NamedTemporaryFile("r", suffix=".json") as report:
            subprocess.run([GRADER, "--no-bwrap", "--json", report.name, *WORTEL_LIMITS,
                            "--only", "--input", "2", WORTEL], capture_output=True,
                           timeout=GRADER_TIMEOUT, check=False)
            if "memory as a whole" not in json.load(report)["confinement"]:
                self.skipTest("no control group holds a run's memory here")
        for confinement in [(), ("--no-bwrap",)]:
            with self.subTest(confinement=confinement):
                programs, data, _ = self.bounded("root", confinement, ["memory_children"])
                self.assertIn("memory as a whole", data["confinement"])
                self.assertIn("memory-limit", ids(programs["memory_children"]["runs"][0]))

    @unittest.skipUnless(os.geteuid() == 0, "not root")
    def test_root_in_bubblewrap(self):
        self.check("root")

    @unittest.skipUnless(os.geteuid() == 0, "not root")
    def test_root_unconfined(self):
        self.check("root", "--no-bwrap")

    def test_user_in_bubblewrap(self):
        self.check("user")

    def test_user_unconfined(self):
        self.check("user", "--no-bwrap")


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
                (["--json", "-", "--csv", "-", WORTEL], "only one report"),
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
