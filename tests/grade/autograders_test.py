"""The courses' autograders (autograders/), their shell steps run with this build's
wortel-grade in place of the one their install step puts on the PATH:

- Gradescope: run_autograder in a root of its own (bubblewrap: /autograder as Gradescope lays
  it out, the system's /usr read-only), for a C source, a Python file, a source that does not
  compile and nothing at all; results.json read back where Gradescope reads it. Its setup.sh
  installs packages and is run for real in a Debian chroot by tools/try-gradescope.
- GitHub Actions (as GitHub Classroom runs it): the workflow read as YAML, its Classroom tests
  for the inputs the grader runs and its reporter naming each, and every shell step but the
  install run in a learner's repository, the job summary and the JUnit report read back.
- GitLab CI: the job read as YAML, its script run, the JUnit report it publishes read back.

    autograders_test.py WORTEL_GRADE [unittest options]
"""
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

import yaml

HERE = pathlib.Path(__file__).resolve().parent
SOURCE = HERE.parent.parent
AUTOGRADERS = SOURCE / "autograders"
GRADER = None
# A step grades one program on four inputs: under a second here, under the sanitizers a few.
STEP_TIMEOUT = 60
INPUTS = [line.split()[0] for line in (SOURCE / "grade" / "separating.txt").read_text().splitlines()
          if line and not line.startswith("#")]


def bubblewrap_works():
    if not shutil.which("bwrap"):
        return False
    probe = subprocess.run(["bwrap", "--ro-bind", "/", "/", "--dev", "/dev", "true"],
                           capture_output=True, timeout=STEP_TIMEOUT, check=False)
    return probe.returncode == 0


def shell(script, cwd, env):
    """Runs a step's script as the CI systems do: bash, stopping at the first command that
    fails (GitHub's default shell, and GitLab's for each line)."""
    return subprocess.run(["bash", "-e", "-c", script], cwd=cwd, env=env, capture_output=True,
                          text=True, timeout=STEP_TIMEOUT, check=False)


def learner_repository(tmp, learner):
    """A learner's repository: their program as the CI's WORTEL_PROGRAM names it, and a PATH
    on which wortel-grade is this build's."""
    repo = pathlib.Path(tmp) / "repo"
    repo.mkdir()
    shutil.copy(learner, repo / "wortel.c")
    bin_dir = pathlib.Path(tmp) / "bin"
    bin_dir.mkdir()
    (bin_dir / "wortel-grade").symlink_to(GRADER)
    env = dict(os.environ, PATH=f"{bin_dir}:{os.environ['PATH']}", LANG="C.UTF-8", TMPDIR=tmp)
    return repo, env


@unittest.skipUnless(bubblewrap_works(), "bubblewrap is not installed or cannot make a root here")
class Gradescope(unittest.TestCase):
    def run_autograder(self, *submission):
        """Hands in the files, runs run_autograder as Gradescope does, returns results.json."""
        with tempfile.TemporaryDirectory() as tmp:
            root = pathlib.Path(tmp) / "autograder"
            (root / "submission").mkdir(parents=True)
            (root / "results").mkdir()
            shutil.copytree(AUTOGRADERS / "gradescope", root / "source")
            shutil.copy(root / "source" / "run_autograder", root / "run_autograder")
            for name, text in submission:
                (root / "submission" / name).write_text(text)
            grader = pathlib.Path(GRADER).resolve()
            # A root of its own: Gradescope's absolute paths, the system read-only, the grader
            # where setup.sh would have installed it (on the PATH).
            layout = ["--ro-bind", "/usr", "/usr", "--ro-bind", "/etc", "/etc",
                      "--symlink", "usr/bin", "/bin", "--symlink", "usr/lib", "/lib",
                      "--symlink", "usr/lib64", "/lib64", "--symlink", "usr/sbin", "/sbin",
                      "--proc", "/proc", "--dev", "/dev", "--tmpfs", "/tmp",
                      "--ro-bind", str(grader.parent), "/opt/wortel",
                      "--bind", str(root), "/autograder", "--chdir", "/autograder"]
            run = subprocess.run(
                ["bwrap", *layout, "--setenv", "PATH", "/opt/wortel:/usr/bin:/bin",
                 "/autograder/run_autograder"],
                capture_output=True, text=True, timeout=STEP_TIMEOUT, check=False,
                env={"LANG": "C.UTF-8"})
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            results = root / "results" / "results.json"
            self.assertTrue(results.exists(), "no results.json where Gradescope reads it\n" +
                            run.stdout + run.stderr)
            return json.loads(results.read_text())

    def test_a_c_source(self):
        data = self.run_autograder(("wortel.c", (HERE / "learners" / "float-arithmetic.c").read_text()),
                                   ("README.md", "my answer\n"))
        self.assertEqual((data["score"], data["max_score"]), (len(INPUTS) - 1, len(INPUTS)))
        self.assertEqual([t["name"] for t in data["tests"]], [f"input {i}" for i in INPUTS])
        self.assertIn("float-arithmetic", data["output"])

    def test_a_python_file(self):
        data = self.run_autograder(("antwoord.py", (HERE / "learner.py").read_text()))
        self.assertIn("double-variables", data["output"])
        self.assertEqual(data["score"], sum(t["score"] for t in data["tests"]))

    def test_a_source_that_does_not_compile(self):
        data = self.run_autograder(("wortel.c", "int main(void) { return }\n"))
        self.assertEqual(data["score"], 0)
        self.assertIn("does not compile", data["output"])

    def test_nothing_handed_in(self):
        data = self.run_autograder()
        self.assertEqual(data["score"], 0)
        self.assertIn("Nothing to grade", data["output"])


class GitHub(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        path = AUTOGRADERS / "github-classroom" / ".github" / "workflows" / "wortel.yml"
        cls.workflow = yaml.safe_load(path.read_text())
        cls.steps = cls.workflow["jobs"]["grade"]["steps"]

    def test_classroom_tests_and_reporter(self):
        self.assertIn("push", self.workflow["on"])
        tests = [s for s in self.steps if "autograding-command-grader" in s.get("uses", "")]
        # One test for each input the grader runs, each worth a point, each in the reporter.
        self.assertEqual([s["with"]["test-name"] for s in tests], [f"input {i}" for i in INPUTS])
        self.assertTrue(all(s["with"]["max-score"] == 1 for s in tests))
        reporter = next(s for s in self.steps if "autograding-grading-reporter" in s.get("uses", ""))
        ids = [s["id"] for s in tests]
        self.assertEqual(reporter["with"]["runners"].split(","), ids)
        self.assertEqual(sorted(reporter["env"]),
                         sorted(f"{i.upper()}_RESULTS" for i in ids))
        for i in ids:
            self.assertEqual(reporter["env"][f"{i.upper()}_RESULTS"], f"${{{{steps.{i}.outputs.result}}}}")

    def test_steps_in_a_learners_repository(self):
        with tempfile.TemporaryDirectory() as tmp:
            repo, env = learner_repository(tmp, HERE / "learners" / "float-arithmetic.c")
            summary = pathlib.Path(tmp) / "summary.md"
            env.update(self.workflow["env"], GITHUB_STEP_SUMMARY=str(summary))
            passed = {}
            for step in self.steps:
                if "autograding-command-grader" in step.get("uses", ""):
                    run = shell(step["with"]["command"], repo, env)
                    passed[step["with"]["test-name"]] = run.returncode == 0
                elif "run" in step and step["name"] != "Install wortel-grade":
                    run = shell(step["run"], repo, env)
                    self.assertEqual(run.returncode, 1, run.stdout + run.stderr)  # not exact
            self.assertEqual(passed, {f"input {i}": i != "547" for i in INPUTS})
            self.assertIn("float-arithmetic", summary.read_text())
            suites = ET.parse(repo / "wortel-report.xml").getroot()
            self.assertEqual(suites.get("failures"), "1")
            upload = next(s for s in self.steps if "upload-artifact" in s.get("uses", ""))
            for kept in upload["with"]["path"].split():
                self.assertTrue((repo / kept).exists(), kept)


class GitLab(unittest.TestCase):
    def test_job_in_a_learners_repository(self):
        config = yaml.safe_load((AUTOGRADERS / "gitlab" / ".gitlab-ci.yml").read_text())
        job = config["wortel-grade"]
        junit = job["artifacts"]["reports"]["junit"]
        self.assertEqual(job["artifacts"]["when"], "always")
        for learner, status in [("exact-plain.c", 0), ("sign-test-strict.c", 1)]:
            with self.subTest(learner), tempfile.TemporaryDirectory() as tmp:
                repo, env = learner_repository(tmp, HERE / "learners" / learner)
                env.update(job["variables"])
                run = shell("\n".join(job["script"]), repo, env)
                self.assertEqual(run.returncode, status, run.stdout + run.stderr)
                suites = ET.parse(repo / junit).getroot()
                self.assertEqual(len(suites.findall(".//testcase")), len(INPUTS))
                for kept in job["artifacts"]["paths"]:
                    self.assertTrue((repo / kept).exists(), kept)


if __name__ == "__main__":
    GRADER = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0], *sys.argv[2:]], verbosity=2)
